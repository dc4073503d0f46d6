/*
 * Checks the cellformat functions that change a Sheet's styles, row heights, column captions,
 * visibility and zoom through a SheetHistory. Each real change must be exactly one undo step, a
 * change that alters nothing records no step, and only the part of a style that a change names may
 * move. FormatFixture gives every test a fresh 11-column, 12-row sheet with one fixed row and
 * column, and select makes a single range the current selection that the functions act on. Sheet
 * methods take the column first and the row second throughout.
 */
#include "engine/editing/sheethistory.h"
#include "engine/output/format/cellformat.h"
#include "engine/sheet/sheet.h"
#include "engine/sheet/shownstyle.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// The history wraps the sheet, so every change made through cellformat can be undone; column 3,
// row 2 holds a text so that styling can be checked not to touch it.
struct FormatFixture {
    Sheet sheet{11, 12};
    SheetHistory history{sheet};
    FormatFixture() {
        sheet.setFixedRows(1);
        sheet.setFixedColumns(1);
        sheet.setText(3, 2, QStringLiteral("管道"));
    }
    // The current cell goes to the range's left and top corner; ranges are left, top, right,
    // bottom.
    void select(CellRange r) {
        sheet.setCurrentCell(r.left, r.top);
        sheet.setSelection({r});
    }
};

// ORing the bit makes a second application to a bold cell give the same style, which is how the
// no-step cases are built.
void makeBold(CellStyle& s) { s.font.styleBits |= fontstyle::Bold; }

// The default height is 22 and rows 3 to 7 are selected. "25" sets 25; "19" and an empty text
// change nothing and record no step; "abc" and "12.5" both set 19 and record one step. Row 8, just
// below the selection, always stays 22.
TEST(CellFormat, RowHeightTexts) {
    struct Case {
        const char16_t* text;
        bool changes;
        int height;
    };
    const Case cases[] = {
        {u"25", true, 25}, {u"19", false, 0}, {u"", false, 0}, {u"abc", true, 19}, {u"12.5", true, 19},
    };
    for (const Case& c : cases) {
        FormatFixture f;
        f.sheet.setDefaultRowHeight(22);
        f.select({1, 3, 2, 7});
        EXPECT_EQ(cellformat::setRowHeights(f.history, QString::fromUtf16(c.text)), c.changes);
        EXPECT_EQ(f.history.undoCount(), c.changes ? 1 : 0);
        for (int row = 3; row <= 7; ++row)
            EXPECT_EQ(f.sheet.rowHeight(row), c.changes ? c.height : 22);
        EXPECT_EQ(f.sheet.rowHeight(8), 22);
    }
}

// Two ranges: columns 1 to 3 of row 2, and column 5 from row 6 to 9. Column 4, row 2 lies between
// them and must stay plain, and undo must bring both ranges back to style id 0 in a single step.
TEST(CellFormat, SeveralRangesAreOneStepThatUndoesWithoutTouchingTexts) {
    FormatFixture f;
    f.sheet.setText(4, 2, QStringLiteral("阀门"));
    f.sheet.setSelection({{1, 2, 3, 2}, {5, 6, 5, 9}});
    cellformat::applyToSelection(f.history, setmask::Font, makeBold);
    EXPECT_EQ(f.history.undoCount(), 1);
    EXPECT_TRUE(f.sheet.cellStyle(3, 2).font.styleBits & fontstyle::Bold);
    EXPECT_TRUE(f.sheet.cellStyle(5, 9).font.styleBits & fontstyle::Bold);
    EXPECT_FALSE(f.sheet.cellStyle(4, 2).font.styleBits & fontstyle::Bold);
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.sheet.cellStyleId(3, 2), 0u);
    EXPECT_EQ(f.sheet.cellStyleId(5, 9), 0u);
    EXPECT_EQ(f.sheet.text(4, 2), QStringLiteral("阀门"));
    ASSERT_TRUE(f.history.redo());
    EXPECT_TRUE(f.sheet.cellStyle(5, 9).font.styleBits & fontstyle::Bold);
    EXPECT_EQ(f.sheet.text(4, 2), QStringLiteral("阀门"));

    // A change that changes nothing is no step.
    f.sheet.setSelection({{1, 2, 3, 2}});
    cellformat::applyToSelection(f.history, setmask::Font, makeBold);
    EXPECT_EQ(f.history.undoCount(), 1);
}

// Column 4 from row 1 to the last row is the whole column below the fixed row; with
// Reach::FontName the change lands on the column's style, while row 3's style keeps an empty name.
TEST(CellFormat, WholeColumnsAndTheWholeSheetReachTheirStyles) {
    FormatFixture f;
    const int last = f.sheet.rowCount() - 1;
    f.sheet.setSelection({{4, 1, 4, last}});
    const auto setName = [](CellStyle& s) { s.font.name = QStringLiteral("黑体"); };
    cellformat::applyToSelection(f.history, setmask::Font, setName, cellformat::Reach::FontName);
    EXPECT_EQ(f.sheet.style(f.sheet.columnStyle(4)).font.name, QStringLiteral("黑体"));
    EXPECT_EQ(f.sheet.style(f.sheet.rowStyle(3)).font.name, QString());
    // Cells only: the column style stays.
    cellformat::applyToSelection(f.history, setmask::Font, makeBold, cellformat::Reach::Cells);
    EXPECT_FALSE(f.sheet.style(f.sheet.columnStyle(4)).font.styleBits & fontstyle::Bold);

    // Selecting everything from (1, 1) to the last column and row reaches the sheet's default
    // style and each row style; one undo puts the default style id back to 0.
    f.sheet.setSelection({{1, 1, f.sheet.columnCount() - 1, last}});
    cellformat::applyToSelection(f.history, setmask::Font, setName, cellformat::Reach::FontName);
    EXPECT_EQ(f.sheet.style(f.sheet.defaultStyle()).font.name, QStringLiteral("黑体"));
    EXPECT_EQ(f.sheet.style(f.sheet.rowStyle(3)).font.name, QStringLiteral("黑体"));
    f.history.undo();
    EXPECT_EQ(f.sheet.defaultStyle(), 0u);
}

// The sheets' fonts of the options: the default one and a larger one.
const FontSpec SheetFonts[] = {FontSpec::fromPoints(QStringLiteral("宋体"), 10),
                               FontSpec::fromPoints(QStringLiteral("仿宋"), 12)};

// shownStyle resolves which style the cell shows and shownFont turns it into a full FontSpec, so
// the tests compare what is displayed rather than the cell's own stored style.
FontSpec fontShown(const Sheet& sheet, int col, int row) {
    return shownFont(sheet, shownStyle(sheet, col, row));
}

// Each toolbar change runs on a fresh plain cell under both sheet fonts. The expectation starts
// from the sheet's font and the WindowText colour, and the case's lambda edits only the part that
// change names; the background case expects the font and colour unchanged.
TEST(CellFormat, ToolbarChangesOnlyWhatItNamesOfAPlainCell) {
    struct Case {
        const char* what;
        std::function<void(SheetHistory&)> change;
        std::function<void(FontSpec&, Colour&)> expected; // from the sheet's font
    };
    const Case cases[] = {
        {"bold", [](SheetHistory& h) { cellformat::setFontStyle(h, fontstyle::Bold); },
         [](FontSpec& f, Colour&) { f.styleBits = fontstyle::Bold; }},
        {"italic and underline",
         [](SheetHistory& h) { cellformat::setFontStyle(h, fontstyle::Italic | fontstyle::Underline); },
         [](FontSpec& f, Colour&) { f.styleBits = fontstyle::Italic | fontstyle::Underline; }},
        {"name", [](SheetHistory& h) { cellformat::setFontName(h, QStringLiteral("黑体")); },
         [](FontSpec& f, Colour&) { f.name = QStringLiteral("黑体"); }},
        {"size", [](SheetHistory& h) { cellformat::setFontSize(h, 16); },
         [](FontSpec& f, Colour&) { f.height = FontSpec::fromPoints(f.name, 16).height; }},
        {"colour", [](SheetHistory& h) { cellformat::setFontColour(h, colours::Red); },
         [](FontSpec&, Colour& c) { c = colours::Red; }},
        {"background", [](SheetHistory& h) { cellformat::setBackground(h, colours::Yellow); },
         [](FontSpec&, Colour&) {}},
    };
    for (const FontSpec& sheetFont : SheetFonts) {
        for (const Case& c : cases) {
            FormatFixture f;
            f.sheet.setFont(sheetFont);
            f.select({3, 2, 3, 2});
            c.change(f.history);
            FontSpec font = sheetFont;
            Colour colour = colours::WindowText;
            c.expected(font, colour);
            // The failure message names both the case and the sheet font.
            const std::string what = c.what + (QStringLiteral(" on ") + sheetFont.name).toStdString();
            EXPECT_EQ(fontShown(f.sheet, 3, 2), font) << what;
            EXPECT_EQ(shownStyle(f.sheet, 3, 2).fontColour, colour) << what;
            EXPECT_EQ(f.history.undoCount(), 1) << what;
            EXPECT_EQ(f.sheet.cellStyleId(4, 2), 0u) << what; // outside the selection
        }
    }
}

// Column 3 carries a 14-point font, centred alignment and wrapping, while the cells keep no style
// of their own.
TEST(CellFormat, ToolbarKeepsWhatARowOrColumnGivesTheCell) {
    FormatFixture f;
    f.sheet.setFont(SheetFonts[1]);
    CellStyle column;
    column.font = FontSpec::fromPoints(QStringLiteral("黑体"), 14);
    column.hAlign = HAlign::Center;
    column.options = cellopt::WrapText;
    column.setMask = setmask::Font | setmask::Alignment;
    f.sheet.setColumnStyle(3, f.sheet.internStyle(column));
    f.select({3, 2, 3, 3});

    cellformat::setFontStyle(f.history, fontstyle::Bold);
    // Bold lands on top of the column's font name and size, not on the sheet's font.
    FontSpec bold = column.font;
    bold.styleBits = fontstyle::Bold;
    EXPECT_EQ(fontShown(f.sheet, 3, 2), bold);
    // Aligned right, a cell of a wrapping column keeps wrapping.
    cellformat::setHorizontalAlignment(f.history, HAlign::Right);
    EXPECT_EQ(shownStyle(f.sheet, 3, 3).hAlign, HAlign::Right);
    EXPECT_TRUE(shownStyle(f.sheet, 3, 3).wraps());
    // A background keeps the column's alignment.
    f.select({3, 5, 3, 5});
    cellformat::setBackground(f.history, colours::Yellow);
    EXPECT_EQ(shownStyle(f.sheet, 3, 5).hAlign, HAlign::Center);
    EXPECT_EQ(fontShown(f.sheet, 3, 5), column.font);
    // Taking bold off a cell that is not bold changes nothing: no step.
    const int steps = f.history.undoCount();
    cellformat::setFontStyle(f.history, 0);
    EXPECT_EQ(f.history.undoCount(), steps);
    // The cell's own font stays the default FontSpec, so what it shows still comes from the
    // column.
    EXPECT_EQ(f.sheet.cellStyle(3, 5).font, FontSpec{});
}

// The first cell carries an underlined, wrapping, locked, yellow style of its own; the second is
// plain. An unchanged CellFormatChoice must leave both as they were and record no step.
TEST(CellFormat, DialogAppliesOnlyWhatWasChosen) {
    for (const FontSpec& sheetFont : SheetFonts) {
        FormatFixture f;
        f.sheet.setFont(sheetFont);
        CellStyle underlined;
        underlined.font = sheetFont;
        underlined.font.styleBits = fontstyle::Underline;
        underlined.options = cellopt::WrapText | cellopt::Locked;
        underlined.background = colours::Yellow;
        underlined.setMask = setmask::Font | setmask::Alignment | setmask::Background | setmask::Protection;
        f.sheet.setCellStyle(3, 2, underlined);
        f.select({3, 2, 4, 2});

        // Confirmed unchanged: nothing at all.
        cellformat::applyChoice(f.history, CellFormatChoice());
        EXPECT_EQ(f.history.undoCount(), 0);
        EXPECT_EQ(f.sheet.cellStyle(3, 2), underlined);
        EXPECT_EQ(f.sheet.cellStyleId(4, 2), 0u);

        // styleChosen marks which bits the choice sets; bits not chosen keep each cell's own
        // value, so the first cell ends bold and underlined and the second only bold.
        CellFormatChoice bold;
        bold.styleBits = fontstyle::Bold;
        bold.styleChosen = fontstyle::Bold;
        bold.hAlign = HAlign::Right;
        cellformat::applyChoice(f.history, bold);
        FontSpec expected = sheetFont;
        expected.styleBits = fontstyle::Bold | fontstyle::Underline;
        EXPECT_EQ(fontShown(f.sheet, 3, 2), expected) << sheetFont.name.toStdString();
        expected.styleBits = fontstyle::Bold;
        EXPECT_EQ(fontShown(f.sheet, 4, 2), expected) << sheetFont.name.toStdString();
        const CellStyle kept = shownStyle(f.sheet, 3, 2);
        EXPECT_EQ(kept.hAlign, HAlign::Right);
        EXPECT_TRUE(kept.wraps());
        EXPECT_TRUE(kept.options & cellopt::Locked);
        EXPECT_EQ(kept.background, colours::Yellow);
        EXPECT_EQ(shownStyle(f.sheet, 4, 2).background, colours::None);

        // Only the size, wrapping and background are chosen: the font name, the style bits and
        // Locked stay, and this second apply is the second undo step.
        CellFormatChoice other;
        other.fontSize = 14;
        other.wrap = false;
        other.background = rgbColour(255, 255, 255);
        cellformat::applyChoice(f.history, other);
        EXPECT_EQ(fontShown(f.sheet, 3, 2).name, sheetFont.name);
        EXPECT_EQ(fontShown(f.sheet, 3, 2).points(), 14);
        EXPECT_EQ(fontShown(f.sheet, 3, 2).styleBits, fontstyle::Bold | fontstyle::Underline);
        EXPECT_FALSE(shownStyle(f.sheet, 3, 2).wraps());
        EXPECT_TRUE(shownStyle(f.sheet, 3, 2).options & cellopt::Locked);
        EXPECT_EQ(f.history.undoCount(), 2);
    }
}

// lookOf fills the dialog from what the cell shows: the sheet's 12-point font together with the
// column's alignment and wrapping. Asking at (-1, -1) falls back to the sheet's values.
TEST(CellFormat, TheDialogOpensOnTheCellsLook) {
    FormatFixture f;
    f.sheet.setFont(SheetFonts[1]);
    CellStyle column;
    column.hAlign = HAlign::Center;
    column.options = cellopt::WrapText;
    column.setMask = setmask::Alignment;
    f.sheet.setColumnStyle(3, f.sheet.internStyle(column));
    const CellLook plain = cellformat::lookOf(f.sheet, 3, 2);
    EXPECT_EQ(plain.fontName, QStringLiteral("仿宋"));
    EXPECT_EQ(plain.fontSize, 12);
    EXPECT_EQ(plain.styleBits, 0);
    EXPECT_EQ(plain.hAlign, HAlign::Center);
    EXPECT_TRUE(plain.wrap);
    EXPECT_FALSE(plain.locked);
    EXPECT_EQ(cellformat::lookOf(f.sheet, -1, -1).fontSize, 12); // no cell: the sheet's
}

// Columns 0, 4, 5 and 7 refuse a caption, as does a text of spaces and line breaks, and undo
// restores the caption that was there.
TEST(CellFormat, CaptionsColumnsAndZoom) {
    FormatFixture f;
    f.sheet.setText(2, 0, QStringLiteral("计算部位"));
    for (int col : {0, 4, 5, 7})
        EXPECT_FALSE(cellformat::setColumnCaption(f.history, col, QStringLiteral("新")));
    EXPECT_FALSE(cellformat::setColumnCaption(f.history, 2, QStringLiteral(" \r\n ")));
    EXPECT_TRUE(cellformat::setColumnCaption(f.history, 2, QStringLiteral("部位\r\n说明")));
    EXPECT_EQ(f.sheet.caption(2), QStringLiteral("部位\r\n说明"));
    f.history.undo();
    EXPECT_EQ(f.sheet.caption(2), QStringLiteral("计算部位"));

    // The flags start at column 1, so index i stands for column i + 1.
    std::vector<bool> visible(10, true);
    visible[4] = false; // column 5
    cellformat::setColumnsVisible(f.history, visible);
    EXPECT_TRUE(f.sheet.isColumnHidden(5));
    EXPECT_FALSE(cellformat::isColumnShown(f.sheet, 5));
    f.history.undo();
    EXPECT_FALSE(f.sheet.isColumnHidden(5));

    // Zoom is set on the sheet directly, without the history; 4 leaves it at 100, while 120 is
    // applied.
    cellformat::setZoom(f.sheet, 4); // ignored
    EXPECT_EQ(f.sheet.zoom(), 100);
    cellformat::setZoom(f.sheet, 120);
    EXPECT_EQ(f.sheet.zoom(), 120);
}

} // namespace
