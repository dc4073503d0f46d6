#include "engine/editing/sheethistory.h"
#include "engine/output/format/cellformat.h"
#include "engine/sheet/sheet.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

struct FormatFixture {
    Sheet sheet{11, 12};
    SheetHistory history{sheet};
    FormatFixture() {
        sheet.setFixedRows(1);
        sheet.setFixedColumns(1);
        sheet.setText(3, 2, QStringLiteral("管道"));
    }
    void select(CellRange r) {
        sheet.setCurrentCell(r.left, r.top);
        sheet.setSelection({r});
    }
};

void makeBold(CellStyle& s) { s.font.styleBits |= fontstyle::Bold; }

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

TEST(CellFormat, SeveralRangesAreOneStepThatUndoesWithoutTouchingTexts) {
    FormatFixture f;
    f.sheet.setText(4, 2, QStringLiteral("阀门"));
    f.sheet.setSelection({{1, 2, 3, 2}, {5, 6, 5, 9}});
    cellformat::applyToSelection(f.history, makeBold);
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
    cellformat::applyToSelection(f.history, makeBold);
    EXPECT_EQ(f.history.undoCount(), 1);
}

TEST(CellFormat, WholeColumnsAndTheWholeSheetReachTheirStyles) {
    FormatFixture f;
    const int last = f.sheet.rowCount() - 1;
    f.sheet.setSelection({{4, 1, 4, last}});
    const auto setName = [](CellStyle& s) { s.font.name = QStringLiteral("黑体"); };
    cellformat::applyToSelection(f.history, setName, cellformat::Reach::FontName);
    EXPECT_EQ(f.sheet.style(f.sheet.columnStyle(4)).font.name, QStringLiteral("黑体"));
    EXPECT_EQ(f.sheet.style(f.sheet.rowStyle(3)).font.name, QString());
    // Cells only: the column style stays.
    cellformat::applyToSelection(f.history, makeBold, cellformat::Reach::Cells);
    EXPECT_FALSE(f.sheet.style(f.sheet.columnStyle(4)).font.styleBits & fontstyle::Bold);

    f.sheet.setSelection({{1, 1, f.sheet.columnCount() - 1, last}});
    cellformat::applyToSelection(f.history, setName, cellformat::Reach::FontName);
    EXPECT_EQ(f.sheet.style(f.sheet.defaultStyle()).font.name, QStringLiteral("黑体"));
    EXPECT_EQ(f.sheet.style(f.sheet.rowStyle(3)).font.name, QStringLiteral("黑体"));
    f.history.undo();
    EXPECT_EQ(f.sheet.defaultStyle(), 0u);
}

TEST(CellFormat, UnchangedDialogPaintsWhiteAndClearsWrapAndLock) {
    FormatFixture f;
    CellStyle wrapped;
    wrapped.options = cellopt::WrapText | cellopt::Locked;
    f.sheet.setCellStyle(3, 2, wrapped);
    f.select({3, 2, 3, 2});
    cellformat::applyChoice(f.history, CellFormatChoice());
    const CellStyle& s = f.sheet.cellStyle(3, 2);
    EXPECT_EQ(s.font.name, QStringLiteral("宋体"));
    EXPECT_EQ(s.font.points(), 9);
    EXPECT_EQ(s.font.styleBits, 0);
    EXPECT_EQ(s.fontColour, rgbColour(0, 0, 0));
    EXPECT_EQ(s.background, rgbColour(255, 255, 255));
    EXPECT_EQ(s.options & (cellopt::WrapText | cellopt::Locked), 0);
    EXPECT_EQ(s.hAlign, HAlign::General); // "默认" leaves it
}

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

    std::vector<bool> visible(10, true);
    visible[4] = false; // column 5
    cellformat::setColumnsVisible(f.history, visible);
    EXPECT_TRUE(f.sheet.isColumnHidden(5));
    EXPECT_FALSE(cellformat::isColumnShown(f.sheet, 5));
    f.history.undo();
    EXPECT_FALSE(f.sheet.isColumnHidden(5));

    cellformat::setZoom(f.sheet, 4); // ignored
    EXPECT_EQ(f.sheet.zoom(), 100);
    cellformat::setZoom(f.sheet, 120);
    EXPECT_EQ(f.sheet.zoom(), 120);
}

} // namespace
