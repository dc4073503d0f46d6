/*
 * Fills a document with a wide range of sheet content: texts, notes, comments, hints, colours,
 * cell, row and column styles, sizes, merges, named and field cells and a full page setup. Besides
 * the sheets it sets the pattern text, the overview record and raw notes bytes. Round-trip tests
 * fill a document, write and reload it, then check each sheet with expectSameSheet and the other
 * fields directly. Every function is inline, so several test files can include the header.
 */
#pragma once

// A document with every kind of content the program can produce, and a
// comparison of two sheets over everything a sheet stream stores.

#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/sheetsetup.h"
#include "engine/sheet/numberformatregistry.h"
#include "engine/sheet/sheet.h"

#include <gtest/gtest.h>

namespace doctest {

using namespace quantor;

// Builds a QString from a UTF-16 literal, so Chinese test texts keep their exact characters.
inline QString u(const char16_t* s) { return QString::fromUtf16(s); }

inline void fillDetail(Sheet& d) {
    setupDetailSheet(d, 30);
    d.setFontColour(0x00400000);
    d.setText(1, 1, u(u"*"));
    d.setText(3, 1, u(u"给水系统"));
    d.setBackground(1, 1, 0x00FFFF00);
    // Rows 2 to 11 repeat one line with values taken from r. For r = 2, column 5 gets "2.5*2[外墙]",
    // column 7 gets 2*2+1 = 5 and column 8 gets 4*2+2 = 10.
    for (int r = 2; r < 12; ++r) {
        d.setText(1, r, QStringLiteral("8-%1").arg(80 + r));
        d.setText(2, r, u(u"一层 1~3轴"));
        d.setText(3, r, u(u"镀锌钢管 DN25"));
        d.setText(4, r, u(u"m"));
        d.setText(5, r, QStringLiteral("%1.5*2[外墙]").arg(r));
        d.setText(6, r, QStringLiteral("2"));
        d.setNote(6, r, QStringLiteral("2"));
        d.setText(7, r, QStringLiteral("%1").arg(2 * r + 1));
        d.setBackground(7, r, 0x0000FFFF);
        d.setText(8, r, QStringLiteral("%1").arg(4 * r + 2));
        d.setBackground(8, r, 0x0000FFFF);
    }
    d.setText(9, 3, u(u"L1"));
    d.setBackground(9, 3, 0x0000FF00);
    d.setComment(3, 4, u(u"按图纸 S-03"));
    d.setNote(3, 4, u(u"隐藏的注"));
    d.setHint(2, 5, u(u"提示"));
    d.setText(7, 6, u(u"公式错误"));
    d.setBackground(7, 6, colours::Red);

    // Starts from the cell's current style and then sets nearly every field, so the round trip
    // exercises each one.
    CellStyle bold = d.cellStyle(3, 7);
    bold.font = FontSpec::fromPoints(u(u"黑体"), 12);
    bold.font.styleBits = fontstyle::Bold | fontstyle::Underline;
    bold.fontColour = colours::Red;
    bold.hAlign = HAlign::Right;
    bold.vAlign = VAlign::Bottom;
    bold.options = cellopt::WrapText | cellopt::Locked;
    bold.borderColours[0] = 0x00112233;
    bold.borderLines[0] = 1;
    bold.borderLines[3] = 2;
    bold.numberFormat = 2;
    bold.extra = 77;
    bold.imageAlign = 4;
    bold.setMask = setmask::Font | setmask::Border | setmask::Alignment;
    d.setCellStyle(3, 7, bold);
    // A second style that differs in number format, found through the registry, and in font name,
    // so two distinct styles coexist.
    CellStyle own = bold;
    own.numberFormat = NumberFormatRegistry::indexOf(u(u"0.000\"米\""));
    own.font.name = u(u"楷体");
    d.setCellStyle(4, 8, own);

    d.setRowHeight(4, 44, true);
    d.setRowFlags(9, rowflag::PageBreak);
    CellStyle rowLook;
    rowLook.background = 0x00E0E0E0;
    rowLook.setMask = setmask::Background;
    // A row style is set through the index that internStyle returns for the style.
    d.setRowStyle(10, d.internStyle(rowLook));

    d.setColumnWidth(5, 300);
    d.setColumnHidden(10, true);
    // Starts from the column's current style so only the font changes.
    CellStyle colLook = d.style(d.columnStyle(4));
    colLook.font = FontSpec::fromPoints(u(u"仿宋"), 9);
    d.setColumnStyle(4, d.internStyle(colLook));
    d.setColumnName(3, u(u"名称列"));
    d.setColumnNote(4, u(u"单位"));
    d.setColumnFormula(8, u(u"F7*F6"));
    d.setColumnFieldName(9, u(u"var"));
    d.setFrozen(2, 3);
    d.setSheetNote(u(u"明细"));
    d.setMergedRanges({CellRange{2, 1, 4, 1}});
    d.setNamedCells({NamedCell{3, 2, u(u"首行")}});
    d.setFieldCells({NamedCell{5, 2, u(u"formula")}});

    PageSetup& ps = d.pageSetup();
    ps.margins = {10, 11, 12, 13, 5, 6, false, true};
    ReportTitle title;
    title.caption = u(u"工程量计算书");
    title.height = 40;
    title.printOnAllPages = true;
    title.font = FontSpec::fromPoints(u(u"黑体"), 16);
    title.fontColour = 0x00000080;
    title.align = HAlign::Left;
    ps.titles = {title};
    PageBandItem header;
    header.caption = u(u"第 &p 页");
    header.row = 1;
    header.col = 2;
    header.height = 20;
    header.style.font = FontSpec::fromPoints(u(u"宋体"), 9);
    header.style.hAlign = HAlign::Right;
    // The footer copies the header and changes three fields. The footer list holds two items, so
    // both count and order are compared.
    PageBandItem footer = header;
    footer.caption = u(u"编制人：");
    footer.printOnAllPages = false;
    footer.style.hAlign = HAlign::Left;
    ps.headers = {header};
    ps.footers = {footer, header};
    ps.range.printAll = false;
    ps.range.topTitleRowInFirstPage = true;
    ps.range.topTitleRow = 0;
    ps.range.topTitleRowCount = 1;
    ps.range.rowCount = 20;
    ps.paperSize = 8;
    ps.zoom = 90;
    ps.firstPageNumber = 3;
    ps.portrait = false;
    ps.monochrome = true;
    ps.furtherSwitches = 0x1010;
    ps.fitGridToPageWidth = true;
    ps.printGridBorders = true;
    ps.paperWidthMM = 297;
    ps.paperHeightMM = 420;
    ps.pageRowCount = 40;
    ps.gridLineTwips = 12;
}

inline void fillEverything(Document& doc) {
    fillDetail(doc.detail);
    Sheet& s = doc.summary;
    setupSummarySheet(s);
    s.setNote(0, 0, QStringLiteral("1"));
    s.setNote(1, 0, QStringLiteral("0"));
    s.setText(1, 1, u(u"*"));
    s.setText(2, 1, u(u"给水系统"));
    s.setText(1, 2, QStringLiteral("8-82"));
    s.setText(2, 2, u(u"镀锌钢管 DN25"));
    s.setText(3, 2, u(u"m"));
    s.setText(4, 2, u(u"SUM{镀锌钢管 DN25}"));
    s.setText(5, 2, QStringLiteral("120.5"));
    // A note holding bare CR characters; any line-end conversion in the stream would change it.
    s.setNote(0, 2, QStringLiteral("2\r3\r4"));
    doc.patternText = QStringLiteral("0.##");
    doc.overviewRecord = u(u"综合楼|甲方|乙方|设计院|1200|24|框架|张三|李四|2024-05-01");
    // The notes are raw bytes with an embedded zero byte and a 0xFF byte. They must be stored as
    // bytes, with no text conversion and no stop at the zero.
    doc.notes = QByteArray("{\\rtf1\\ansi\\ansicpg936 \\'b9\\'a4\\'b3\\'cc}") +
                QByteArray(1, '\0') + QByteArray("tail\xff");
}

// Everything a sheet stream carries, compared.
inline void expectSameSheet(const Sheet& a, const Sheet& b) {
    // ASSERT on the dimensions returns from the function on a mismatch, so the loops below never
    // index past the smaller sheet.
    ASSERT_EQ(a.rowCount(), b.rowCount());
    ASSERT_EQ(a.columnCount(), b.columnCount());
    EXPECT_EQ(a.fixedRows(), b.fixedRows());
    EXPECT_EQ(a.fixedColumns(), b.fixedColumns());
    EXPECT_EQ(a.frozenRow(), b.frozenRow());
    EXPECT_EQ(a.frozenColumn(), b.frozenColumn());
    EXPECT_EQ(a.fontColour(), b.fontColour());
    EXPECT_EQ(a.sheetNote(), b.sheetNote());
    EXPECT_TRUE(a.pageSetup() == b.pageSetup());
    EXPECT_EQ(a.mergedRanges(), b.mergedRanges());
    EXPECT_EQ(a.namedCells(), b.namedCells());
    EXPECT_EQ(a.fieldCells(), b.fieldCells());
    for (int c = 0; c < a.columnCount(); ++c) {
        const Column& x = a.column(c);
        const Column& y = b.column(c);
        EXPECT_EQ(x.width, y.width) << c;
        EXPECT_EQ(x.hidden, y.hidden) << c;
        // Styles are compared by content through each sheet's own table. The check holds even if
        // the two sheets number their styles differently.
        EXPECT_TRUE(a.style(x.style) == b.style(y.style)) << c;
        EXPECT_EQ(x.defaultKind, y.defaultKind) << c;
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.note, y.note);
        EXPECT_EQ(x.formula, y.formula);
        EXPECT_EQ(x.fieldName, y.fieldName);
    }
    for (int r = 0; r < a.rowCount(); ++r) {
        EXPECT_EQ(a.rowHeight(r), b.rowHeight(r)) << r;
        EXPECT_EQ(a.rowFlags(r), b.rowFlags(r)) << r;
        EXPECT_TRUE(a.style(a.rowStyle(r)) == b.style(b.rowStyle(r))) << r;
        for (int c = 0; c < a.columnCount(); ++c) {
            EXPECT_EQ(a.text(c, r), b.text(c, r)) << c << ',' << r;
            EXPECT_EQ(a.note(c, r), b.note(c, r)) << c << ',' << r;
            EXPECT_EQ(a.comment(c, r), b.comment(c, r)) << c << ',' << r;
            EXPECT_EQ(a.hint(c, r), b.hint(c, r)) << c << ',' << r;
            EXPECT_TRUE(a.cellStyle(c, r) == b.cellStyle(c, r)) << c << ',' << r;
            EXPECT_EQ(a.effectiveCellKind(c, r), b.effectiveCellKind(c, r)) << c << ',' << r;
        }
    }
}

} // namespace doctest
