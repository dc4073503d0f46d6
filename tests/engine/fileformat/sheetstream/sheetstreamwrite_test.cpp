// The bytes the sheet stream writer produces.
#include "tests/engine/fileformat/sheetstream/streambytes.h"

#include "engine/document/columns.h"
#include "engine/document/sheetsetup.h"
#include "engine/fileformat/sheetstream/cellrecords.h"
#include "engine/fileformat/sheetstream/globalsrecords.h"
#include "engine/fileformat/sheetstream/layoutrecords.h"
#include "engine/fileformat/sheetstream/recordwriter.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/fileformat/sheetstream/textrecords.h"
#include "engine/sheet/sheet.h"

#include <gtest/gtest.h>

#include <array>

using namespace quantor;
using namespace streamtest;

namespace {

QByteArray defaultStyleRecord() {
    Bytes b;
    b.u16(0).u16(0);
    for (int i = 0; i < 10; ++i)
        b.u32(0);
    b.zeros(10).u8(0).u8(1).u32(0).u32(0).u32(0x1FFFFFFF).u32(0xFF000008).zeros(3).u8(0).u16(0).u16(0);
    return b;
}

QByteArray rowRecord(quint16 row, quint16 cols, quint16 twips) {
    return record(0x0208, Bytes().u16(row).u16(0).u16(cols).u16(twips).u16(0).u16(0).u16(0x0180)
                              .u16(0).u16(0).u16(0));
}

std::vector<QString> sharedStrings(const QByteArray& stream) {
    std::vector<QString> out;
    for (const auto& r : recordsWithId(stream, TZcShareStringRecord::Id))
        out.push_back(TZcShareStringRecord(r).text());
    return out;
}

} // namespace

// The expected stream is a globals substream, then a worksheet substream, then the four-byte
// terminator. Sheet(3, 2) is three columns by two rows, so its dimension record holds 1, rows-1 =
// 1, 1 and cols-1 = 2, the same layout that worksheet() builds.
TEST(SheetStreamWrite, EmptySheetIsExactlyTheRecordsAlwaysWritten) {
    Sheet s(3, 2);
    // A zero word and three single bytes come first. The last of these bytes is the name's length
    // in characters, which is 8 here, and the name's UTF-16 units follow it.
    Bytes sheetName;
    sheetName.u32(0).u8(0).u8(0).u8(8);
    for (QChar c : QStringLiteral("EjunGrid"))
        sheetName.u16(c.unicode());
    Bytes margins;
    for (int i = 0; i < 6; ++i)
        margins.f64(12.7);
    margins.u8(1);
    Bytes range;
    range.u8(1).i32(1).i32(-1).i32(1).i32(-1).zeros(32);
    const QByteArray pageSetup =
        Bytes().u16(9).u16(100).i32(1).zeros(4).u16(0x0002).u16(8).f64(210).f64(297).i32(0).i32(0).u16(8);

    // The globals part here differs from globals(): more records come before the record that holds
    // the empty shared string.
    const QByteArray expected =
        bof(5) + record(0x0031, Bytes().i32(0).u8(0).u8(0).u8(134).u8(0).zeros(64)) +
        record(0x00E0, defaultStyleRecord()) + record(0x0085, sheetName) +
        record(0x041E, Bytes().u16(0).u16(0)) + record(0x200F, Bytes().u16(0)) + eof() +
        bof(16) + record(0x2031, Bytes().u16(0)) +
        record(0x0200, Bytes().u32(1).u32(1).u16(1).u16(2).u16(0)) +
        record(0x2028, Bytes().u32(0)) + record(0x2005, margins) + record(0x200A, range) +
        record(0x2009, pageSetup) + rowRecord(0, 3, 285) + rowRecord(1, 3, 285) +
        record(0x00E5, Bytes().u16(0)) + eof() + terminator();
    // Both sides are compared as spaced hex, so a failure shows the first differing byte in
    // readable form.
    EXPECT_EQ(SheetStream::saveSheet(s).toHex(' '), expected.toHex(' '));
}

// A body shorter than 65535 bytes takes a two-word header of id and length. From 65535 bytes up,
// the length word is 0xFFFF and a four-byte length follows it. For example, 70000 = 0x11170 is
// written as 70 11 01 00.
TEST(SheetStreamWrite, RecordLengthForms) {
    struct Case {
        qsizetype size;
        QByteArray header;
    };
    for (const Case& c : {Case{0, QByteArray::fromHex("34120000")},
                          Case{65534, QByteArray::fromHex("3412feff")},
                          Case{65535, QByteArray::fromHex("3412ffffffff0000")},
                          Case{70000, QByteArray::fromHex("3412ffff70110100")}}) {
        QByteArray out;
        RecordWriter(&out).write(TZcDataRecord(0x1234, QByteArray(c.size, 'x')));
        EXPECT_EQ(out.left(c.header.size()).toHex(), c.header.toHex()) << c.size;
        // The total size must equal the header plus the body, which shows that neither form pads
        // the record.
        ASSERT_EQ(out.size(), c.header.size() + c.size);
        // Reading the bytes back with records() checks that the reader accepts both header forms.
        const auto back = records(out);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].body().size(), c.size);
    }
}

// Shared strings are numbered in the order they are first met. Index 0 is the empty string and the
// sheet note comes next. Cell texts follow in row-major order, so "b" at row 1, column 1 comes
// before "a" at row 1, column 2. Cell notes are kept out of the shared strings.
TEST(SheetStreamWrite, SharedStringsInFirstMetOrderNotesInline) {
    Sheet s(4, 3);
    s.setSheetNote(QStringLiteral("表注"));
    s.setText(1, 1, QStringLiteral("b"));
    s.setText(2, 1, QStringLiteral("a"));
    s.setText(1, 2, QStringLiteral("b"));
    s.setNote(3, 2, QStringLiteral("a"));
    s.setNote(2, 2, QStringLiteral("仅注"));
    s.setComment(2, 2, QStringLiteral("批注"));
    const QByteArray stream = SheetStream::saveSheet(s);

    EXPECT_EQ(sharedStrings(stream), (std::vector<QString>{QString(), QStringLiteral("表注"),
                                                            QStringLiteral("b"), QStringLiteral("a")}));
    std::vector<std::array<quint32, 3>> labels;
    for (const auto& r : recordsWithId(stream, TZcLabelSSTRecord::Id)) {
        // The record is read with the same 0x0A00 version that the writer's BOF records carry by
        // default.
        const TZcLabelSSTRecord l(TZcCellRecord(r, 0x0A00));
        labels.push_back({l.row(), l.col(), l.stringIndex()});
    }
    // Each entry is row, column, string index. The calls above pass column first, so setText(2, 1)
    // shows up here as {1, 2, 3}.
    EXPECT_EQ(labels, (std::vector<std::array<quint32, 3>>{{1, 1, 2}, {1, 2, 3}, {2, 1, 2}}));
    const auto tags = recordsWithId(stream, TZcTagRecord::Id);
    ASSERT_EQ(tags.size(), 2u);
    // Each tag body is the row, then the column, then the note as a length-prefixed UTF-16 string.
    // The note "a" is written inline even though "a" is already shared string 3. Tags come in
    // row-major order.
    EXPECT_EQ(tags[0].body(), Bytes().u32(2).u32(2).wide(QStringLiteral("仅注")).b);
    EXPECT_EQ(tags[1].body(), Bytes().u32(2).u32(3).wide(QStringLiteral("a")).b);
    // The note and the comment of one cell are separate records; the cells
    // with only a note or comment get no cell record.
    EXPECT_EQ(recordsWithId(stream, TZcPostilRecord::Id).size(), 1u);
    EXPECT_EQ(recordsWithId(stream, TZcBlankRecord::Id).size(), 0u);
}

// Adjacent columns share one record only when both their width and their hidden flag are equal. A
// column left at the default width breaks a run unless it is hidden.
TEST(SheetStreamWrite, ColumnInfoRunsOfAdjacentEqualColumns) {
    struct Case {
        std::vector<std::pair<int, int>> widths; // column, pixels
        std::vector<int> hidden;
        std::vector<std::array<int, 2>> runs;
    };
    const Case cases[] = {
        {{{2, 100}, {5, 100}}, {}, {{2, 2}, {5, 5}}}, // 3 and 4 at the default width
        {{{2, 100}, {3, 100}, {4, 100}}, {}, {{2, 4}}},
        {{{2, 100}, {3, 120}}, {}, {{2, 2}, {3, 3}}},
        {{{2, 100}, {3, 100}}, {3}, {{2, 2}, {3, 3}}},
        {{}, {4}, {{4, 4}}}, // hidden at the default width: still entered
    };
    for (const Case& c : cases) {
        Sheet s(7, 1);
        for (auto [col, w] : c.widths)
            s.setColumnWidth(col, w);
        for (int col : c.hidden)
            s.setColumnHidden(col, true);
        std::vector<std::array<int, 2>> runs;
        for (const auto& r : recordsWithId(SheetStream::saveSheet(s), TZcColInfoRecord::Id)) {
            const TZcColInfoRecord ci(r);
            runs.push_back({ci.first(), ci.last()});
        }
        EXPECT_EQ(runs, c.runs);
    }
    Sheet s(7, 1);
    s.setColumnWidth(2, 100);
    const TZcColInfoRecord ci(recordsWithId(SheetStream::saveSheet(s), TZcColInfoRecord::Id)[0]);
    // A width of 100 pixels is stored as 1500 at saveSheet's default resolution. The first and
    // last column are both 2, and the remaining words are zero.
    EXPECT_EQ(ci.body(), Bytes().u16(2).u16(2).u16(1500).u16(0).u16(0).u16(0).b);
}

// A view-lock record is written only when the frozen counts differ from 1, 1. Its body stores them
// in the reverse of setFrozen's argument order, so setFrozen(3, 5) is written as 5 then 3.
TEST(SheetStreamWrite, ViewLockOnlyAwayFromTheFixedCounts) {
    Sheet s(6, 10);
    s.setFrozen(1, 1);
    EXPECT_TRUE(recordsWithId(SheetStream::saveSheet(s), TZcViewLockRecord::Id).empty());
    s.setFrozen(3, 5);
    const auto lock = recordsWithId(SheetStream::saveSheet(s), TZcViewLockRecord::Id);
    ASSERT_EQ(lock.size(), 1u);
    EXPECT_EQ(lock[0].body(), Bytes().i32(5).i32(3).b);
}

// A cell gets a record only if it has text or a non-default style. Erasing the text keeps the
// cell's style, and that style alone is enough to produce a blank record.
TEST(SheetStreamWrite, WhichCellsGetARecord) {
    Sheet d;
    setupDetailSheet(d, 5);
    d.setText(2, 1, QStringLiteral("x"));
    d.setBackground(2, 1, 0x00FF00);
    d.setText(2, 1, QString()); // erased, coloured: a blank with a style
    d.setCellKind(detailcol::Formula, 2, cellkind::TextBox); // empty formula cell: nothing
    d.setText(detailcol::Formula, 3, QStringLiteral("2*3"));
    d.setText(3, 4, QStringLiteral("y"));
    d.setText(3, 4, QString()); // erased, no style: nothing

    const QByteArray stream = SheetStream::saveSheet(d);
    const auto blanks = recordsWithId(stream, TZcBlankRecord::Id);
    ASSERT_EQ(blanks.size(), 1u);
    const TZcCellRecord blank(blanks[0], 0x0A00);
    EXPECT_EQ(blank.row(), 1u);
    EXPECT_EQ(blank.col(), 2u);
    EXPECT_NE(blank.styleIndex(), 0);
    const auto& styles = recordsWithId(stream, TZcXFRecord::Id);
    // This asserts the bound before indexing, so a bad style index fails the test instead of
    // reading past the vector.
    ASSERT_GT(styles.size(), blank.styleIndex());
    EXPECT_EQ(TZcXFRecord(styles[blank.styleIndex()]).background(), 0x00FF00u);

    std::vector<std::array<quint32, 3>> labels; // row, column, kind
    for (const auto& r : recordsWithId(stream, TZcLabelSSTRecord::Id)) {
        const TZcCellRecord c(r, 0x0A00);
        // Row 0 is skipped so that only labels from the edited rows are compared.
        if (c.row() > 0)
            labels.push_back({c.row(), c.col(), c.cellKind()});
    }
    // The formula column gives its cells kind 1.
    EXPECT_EQ(labels, (std::vector<std::array<quint32, 3>>{{3, 5, 1}}));
}

// A style used by two cells yields one XF record and one extra font. Its number format 3 is
// registered with the text "#,##0", next to format 0, which has empty text.
TEST(SheetStreamWrite, StylesFontsAndFormatsAreSharedAndRegistered) {
    Sheet s(4, 4);
    CellStyle bold;
    bold.font = FontSpec::fromPoints(QStringLiteral("黑体"), 12);
    bold.font.styleBits = fontstyle::Bold;
    bold.numberFormat = 3;
    bold.fontColour = colours::Red;
    const StyleId id = s.internStyle(bold);
    s.setText(1, 1, QStringLiteral("a"));
    s.setCellStyle(1, 1, id);
    s.setText(2, 2, QStringLiteral("b"));
    s.setCellStyle(2, 2, id);
    const QByteArray stream = SheetStream::saveSheet(s);

    const auto fonts = recordsWithId(stream, TZcFontRecord::Id);
    ASSERT_EQ(fonts.size(), 2u); // the sheet's own font first, then 黑体 once
    EXPECT_EQ(TZcFontRecord(fonts[1]).font(), bold.font);
    const auto styles = recordsWithId(stream, TZcXFRecord::Id);
    ASSERT_EQ(styles.size(), 2u);
    const TZcXFRecord xf(styles[1]);
    // Font index 1 points at fonts[1], the font checked above.
    EXPECT_EQ(xf.fontIndex(), 1);
    EXPECT_EQ(xf.numberFormat(), 3);
    EXPECT_EQ(xf.fontColour(), colours::Red);
    std::vector<std::pair<quint16, QString>> formats;
    for (const auto& r : recordsWithId(stream, TZcFormatRecord::Id))
        formats.push_back({TZcFormatRecord(r).index(), TZcFormatRecord(r).text()});
    EXPECT_EQ(formats, (std::vector<std::pair<quint16, QString>>{{0, QString()},
                                                                  {3, QStringLiteral("#,##0")}}));
}

TEST(SheetStreamWrite, WithoutFixedRowsAndColumns) {
    Sheet s(4, 3);
    s.setText(0, 0, QStringLiteral("caption"));
    s.setText(0, 1, QStringLiteral("1"));
    s.setText(2, 1, QStringLiteral("x"));
    SheetStream file;
    // Passing false leaves out row 0 and column 0. The texts at column 0 and in row 0 are dropped,
    // and row records start at row 1 with first column 1.
    file.fromSheet(s, SheetStream::SheetName, false);
    const TZcWorkSheet& ws = file.workbook().sheets.at(0);
    // Sheet(4, 3) has three rows, so rows 1 and 2 remain and give two row records.
    ASSERT_EQ(ws.rows.size(), 2u);
    EXPECT_EQ(ws.rows[0].row(), 1);
    EXPECT_EQ(ws.rows[0].u16(2), 1); // first column written
    ASSERT_EQ(ws.cells.size(), 1u);
    EXPECT_EQ(ws.cells[0].col(), 2u);
}

// A row grown past what its record holds (a cell of a few thousand
// characters) and a column as wide: cut to whole pixels that fit, so that
// what loads back saves to the same bytes.
TEST(SheetStreamWrite, RowsAndColumnsTooLargeForTheirRecordsLoadBackAsSaved) {
    // Pixel-to-twip rounding differs with the resolution, so the clamp is checked at each ppi. A
    // row must fit in 0x7FFF twips and a column in 0xFFFF.
    for (int ppi : {96, 120, 144}) {
        Sheet s(4, 4);
        s.setRowHeight(2, 5000);
        s.setColumnWidth(1, 9000);
        const QByteArray saved = SheetStream::saveSheet(s, true, ppi);
        Sheet back;
        ASSERT_TRUE(SheetStream::loadSheet(back, saved, nullptr, ppi).ok);
        EXPECT_EQ(SheetStream::saveSheet(back, true, ppi), saved) << ppi;
        // These two checks together show the clamp keeps the largest pixel count that fits, not
        // just any count that fits.
        EXPECT_LE(pixelsToTwips(back.rowHeight(2), ppi), 0x7FFF);
        EXPECT_GT(pixelsToTwips(back.rowHeight(2) + 1, ppi), 0x7FFF) << "the tallest that fits";
        EXPECT_GT(pixelsToTwips(back.columnWidth(1) + 1, ppi), 0xFFFF) << "the widest that fits";
    }
}

// Only 65536 row records are written. Row 69000's height is lost and loads back as the default,
// while the sheet's row count and the cell text beyond that range still come back.
TEST(SheetStreamWrite, RowsBeyondTheRowRecordRange) {
    Sheet s(3, 70000);
    s.setText(1, 69000, QStringLiteral("far"));
    s.setRowHeight(69000, 40);
    SheetStream file;
    file.fromSheet(s, SheetStream::SheetName, true);
    EXPECT_EQ(file.workbook().sheets[0].rows.size(), 65536u);
    QByteArray stream;
    file.write(stream);

    Sheet back;
    ASSERT_TRUE(SheetStream::loadSheet(back, stream).ok);
    EXPECT_EQ(back.rowCount(), 70000);
    EXPECT_EQ(back.text(1, 69000), QStringLiteral("far"));
    EXPECT_EQ(back.rowHeight(69000), back.defaultRowHeight());
}
