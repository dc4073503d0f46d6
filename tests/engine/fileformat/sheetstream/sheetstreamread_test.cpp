// What the sheet stream reader takes from streams written by this program,
// by older versions, and from damaged data.
#include "tests/engine/fileformat/sheetstream/streambytes.h"

#include "engine/app/scriptedmessages.h"
#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/sheet/numberformatregistry.h"
#include "engine/sheet/sheet.h"

#include <gtest/gtest.h>

using namespace quantor;
using namespace streamtest;

namespace {


// Writes a text cell in the newest header layout: a 32-bit row and column, then the style, the
// kind and the shared-string index. 1 is the first text written by strings.
QByteArray labelSst(quint32 row, quint32 col, quint32 index, quint16 style = 0, quint16 kind = 0) {
    return record(0x00FD, Bytes().u32(row).u32(col).u16(style).u16(kind).u32(index));
}

// One 0x200F record per text, in order. Equal texts are merged on reading, so the indices may
// shift.
QByteArray strings(std::initializer_list<const char16_t*> texts) {
    QByteArray out;
    for (const char16_t* t : texts)
        out += record(0x200F, Bytes().wide(QString::fromUtf16(t)));
    return out;
}

} // namespace

TEST(SheetStreamRead, OlderWorksheetVersionsHaveShorterCellHeaders) {
    struct Case {
        quint16 version;
        QByteArray label; // a text cell at row 1, column 2, shared string 1, kind 1 when held
        quint16 kind;
    };
    // 0x0600 has 16-bit row and column, 0x0700 widens them to 32 bits, and only 0x0800 adds the
    // 16-bit kind. So the older rows expect kind 0.
    const Case cases[] = {
        {0x0600, record(0x00FD, Bytes().u16(1).u16(2).u16(0).u32(1)), 0},
        {0x0700, record(0x00FD, Bytes().u32(1).u32(2).u16(0).u32(1)), 0},
        {0x0800, record(0x00FD, Bytes().u32(1).u32(2).u16(0).u16(1).u32(1)), 1},
    };
    for (const Case& c : cases) {
        const QByteArray stream = globals(strings({u"文字"})) +
                                  worksheet(3, 4, c.label, c.version) + terminator();
        Sheet s;
        ASSERT_TRUE(SheetStream::loadSheet(s, stream).ok) << c.version;
        // Sheet::text takes the column first, so row 1, column 2 is text(2, 1).
        EXPECT_EQ(s.text(2, 1), QStringLiteral("文字")) << c.version;
        EXPECT_EQ(s.cellKind(2, 1), c.kind) << c.version;
    }
    // Version 0 is below 0x0700 too.
    const QByteArray stream = globals(strings({u"文字"})) +
                              worksheet(3, 4, cases[0].label, 0) + terminator();
    Sheet s;
    ASSERT_TRUE(SheetStream::loadSheet(s, stream).ok);
    EXPECT_EQ(s.text(2, 1), QStringLiteral("文字"));
}

TEST(SheetStreamRead, ShortRowAndPageSetupRecords) {
    // Heights are in twips: 600 × 96 / 1440 gives 40 pixels. Row 1 holds 16 bytes, so its outline
    // level and flags read as zero. Row 2 holds 20 bytes, and its last two fields are the outline
    // 0xFFFF and the flags 3.
    const QByteArray rows =
        record(0x0208, Bytes().u16(1).u16(0).u16(3).u16(600).u16(0).u16(0).u16(0x0180).u16(0)) +
        record(0x0208, Bytes().u16(2).u16(0).u16(3).u16(0x8000 | 300).u16(0).u16(0).u16(0x0180)
                           .u16(0).u16(0xFFFF).u16(3));
    const QByteArray firstPageUnset =
        record(0x2009, Bytes().u16(9).u16(80).i32(5).zeros(4).u16(0x0002).u16(0x10 | 0x8)
                           .f64(200).f64(300).i32(7).i32(8).u16(4));
    Sheet s;
    ASSERT_TRUE(SheetStream::loadSheet(s, globals() + worksheet(3, 3, rows + firstPageUnset) +
                                              terminator())
                    .ok);
    EXPECT_EQ(s.rowHeight(1), 40);
    EXPECT_EQ(s.rowOutline(1), 0);
    EXPECT_EQ(s.rowFlags(1), 0);
    EXPECT_EQ(s.rowHeight(2), 20); // bit 15 ignored
    EXPECT_EQ(s.rowOutline(2), 0); // 0xFFFF is level 0
    EXPECT_EQ(s.rowFlags(2), 3);
    const PageSetup& ps = s.pageSetup();
    EXPECT_EQ(ps.firstPageNumber, 1);
    EXPECT_EQ(ps.zoom, 80);
    EXPECT_TRUE(ps.printGridLines && ps.printGridBorders);
    EXPECT_EQ(ps.pageColCount, 8);

    const QByteArray firstPageSet =
        record(0x2009, Bytes().u16(9).u16(80).i32(5).zeros(4).u16(0x0080));
    // Loading into the same sheet again replaces its page setup with what this shorter record
    // holds.
    ASSERT_TRUE(SheetStream::loadSheet(s, globals() + worksheet(3, 3, firstPageSet) +
                                              terminator())
                    .ok);
    EXPECT_EQ(s.pageSetup().firstPageNumber, 5);
    EXPECT_FALSE(s.pageSetup().portrait);
    // Everything from offset 14 on reads as zero.
    EXPECT_FALSE(s.pageSetup().printGridLines);
    EXPECT_EQ(s.pageSetup().paperWidthMM, 0.0);
    EXPECT_EQ(s.pageSetup().gridLineTwips, 0);
}

TEST(SheetStreamRead, StreamThatStopsInTheMiddle) {
    Sheet source(3, 41);
    for (int r = 1; r <= 40; ++r)
        source.setText(1, r, QStringLiteral("行%1").arg(r));
    const QByteArray stream = SheetStream::saveSheet(source);
    // Cut inside the cell records, in the middle of a record.
    const qsizetype cut = stream.indexOf(labelSst(30, 1, 30).left(10));
    ASSERT_GT(cut, 0);

    Sheet s;
    ScriptedMessages sink;
    const SheetReadResult r = SheetStream::loadSheet(s, stream.left(cut + 7), &sink);
    EXPECT_FALSE(r.ok);
    // The failure is shown once through the sink and also returned in the result.
    EXPECT_EQ(sink.texts(), QStringList{filemessages::readRecordFailed()});
    EXPECT_EQ(r.message, filemessages::readRecordFailed());
    // What was read before the cut stays: the 41 rows of the worksheet header and every cell up to
    // row 29.
    EXPECT_EQ(s.rowCount(), 41);
    EXPECT_EQ(s.text(1, 29), QStringLiteral("行29"));
    EXPECT_TRUE(s.text(1, 31).isEmpty());
}

TEST(SheetStreamRead, RecordsTooShortToAddressACell) {
    // Each of these ids gets a body of three bytes, u16 and u8, which is less than a row and a
    // column. For 0x00FD the message reads 0xfd, in lowercase hex with no padding.
    for (quint16 id : {quint16(0x00FD), quint16(0x0201), quint16(0x2002), quint16(0x2004),
                       quint16(0x2010), quint16(0x200C)}) {
        const QByteArray stream =
            globals(strings({u"a"})) +
            worksheet(3, 3, labelSst(1, 1, 1) + record(id, Bytes().u16(1).u8(1))) + terminator();
        Sheet s;
        ScriptedMessages sink;
        EXPECT_FALSE(SheetStream::loadSheet(s, stream, &sink).ok);
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("0x%1 记录无效").arg(id, 0, 16)});
        EXPECT_EQ(s.text(1, 1), QStringLiteral("a")); // read before the failure
    }
    // Four bytes are enough; the missing fields read as zero.
    const QByteArray stream = globals(strings({u"a"})) +
                              worksheet(3, 3, labelSst(1, 1, 1) + record(0x00FD, Bytes().u32(2))) +
                              terminator();
    Sheet s;
    // u32(2) is row 2. The column, the style, the kind and the index read as 0, so the cell is
    // column 0 holding the empty text 0.
    EXPECT_TRUE(SheetStream::loadSheet(s, stream).ok);
    EXPECT_EQ(s.text(0, 2), QString());
}

TEST(SheetStreamRead, UnknownRecordsAndChartSubstreamsArePassedOver) {
    const QByteArray chart = bof(32) + record(0x1002, Bytes().u32(7)) + eof();
    // An unknown record before the globals, one inside them, a chart substream (bof 32), and two
    // records inside the worksheet must all be skipped without a message.
    const QByteArray stream = record(0x7777, QByteArray(5, 'x')) +
                              globals(strings({u"a"}) + record(0x7778, QByteArray(300, 'y'))) +
                              chart +
                              worksheet(3, 3, record(0x7779, QByteArray(3, 'z')) +
                                                  record(0x2001, QByteArray(2, 'z')) +
                                                  labelSst(1, 2, 1)) +
                              terminator();
    Sheet s;
    ScriptedMessages sink;
    ASSERT_TRUE(SheetStream::loadSheet(s, stream, &sink).ok);
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_EQ(s.text(2, 1), QStringLiteral("a"));
}

TEST(SheetStreamRead, FailuresOfTheStreamAsAWhole) {
    ScriptedMessages sink;
    Sheet s;
    // A substream of an unknown kind.
    EXPECT_FALSE(SheetStream::loadSheet(s, globals() + bof(7) + terminator(), &sink).ok);
    EXPECT_EQ(sink.texts(), QStringList{filemessages::readRecordFailed()});
    // No worksheet: nothing to apply, nothing shown by the reader.
    sink.shown.clear();
    s.setRowCount(5);
    const SheetReadResult r = SheetStream::loadSheet(s, globals() + terminator(), &sink);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, filemessages::noWorksheet());
    EXPECT_TRUE(sink.texts().isEmpty());
    // The failed read still empties the sheet: the 5 rows set before are gone.
    EXPECT_EQ(s.rowCount(), 0);
    // Nothing at all.
    EXPECT_FALSE(SheetStream::loadSheet(s, QByteArray()).ok);
}

TEST(SheetStreamRead, ValueRecordsBecomeTexts) {
    // Mantissa 0xC0000000 in the high word with exponent 0x3FFF is 1.5, the same bytes as in the
    // ext80 test.
    Bytes one; // 1.5 as ext80
    one.u32(0).u32(0xC0000000).u16(0x3FFF);
    // A number, an integer, a boolean and an inline text, then two formulas. The first has result
    // kind 2 and shared string 1, padded by six zeros. The second has kind 1 and the ext80 value.
    // Both keep their formula text after the result.
    const QByteArray cells =
        record(0x0203, Bytes().u32(1).u32(1).u16(0).u16(0).raw(one)) +
        record(0x0002, Bytes().u32(1).u32(2).u16(0).u16(0).i32(-42)) +
        record(0x2032, Bytes().u32(1).u32(3).u16(0).u16(0).u8(1)) +
        record(0x0204, Bytes().u32(2).u32(1).u16(0).u16(0).wide(QStringLiteral("内联"))) +
        record(0x0006, Bytes().u32(2).u32(2).u16(0).u16(0).u16(2).u32(1).zeros(6)
                           .wide(QStringLiteral("A1&B1"))) +
        record(0x0006, Bytes().u32(2).u32(3).u16(0).u16(0).u16(1).raw(one)
                           .wide(QStringLiteral("1+0.5")));
    Sheet s;
    ASSERT_TRUE(SheetStream::loadSheet(s, globals(strings({u"结果"})) + worksheet(3, 4, cells) +
                                              terminator())
                    .ok);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("1.5"));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("-42"));
    EXPECT_EQ(s.text(3, 1), QStringLiteral("TRUE"));
    EXPECT_EQ(s.text(1, 2), QStringLiteral("内联"));
    EXPECT_EQ(s.text(2, 2), QStringLiteral("结果"));
    EXPECT_EQ(s.text(3, 2), QStringLiteral("1.5"));
}

TEST(SheetStreamRead, SharedStringsAreFoundOrAdded) {
    // An equal text read twice takes one index, so later indices shift.
    const QByteArray stream =
        globals(strings({u"a", u"a", u"b"})) +
        worksheet(3, 4, labelSst(1, 1, 1) + labelSst(1, 2, 2) + labelSst(1, 3, 3)) + terminator();
    Sheet s;
    ASSERT_TRUE(SheetStream::loadSheet(s, stream).ok);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("a"));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("b"));
    // Index 3 lies past the two distinct texts a and b.
    EXPECT_EQ(s.text(3, 1), QString()); // outside the table
}

TEST(SheetStreamRead, NumberFormatsBuiltInByIndexOthersByText) {
    // A style record whose second field is the number format. The cells below use styles 1 to 3,
    // which are the xf(3), xf(50) and xf(60) records after style 0.
    auto xf = [](quint16 format) {
        Bytes b;
        b.u16(0).u16(format).zeros(40).zeros(10).u8(0).u8(1).u32(0).u32(0).u32(0x1FFFFFFF)
            .u32(0xFF000008).zeros(3).u8(1).u16(0).u16(0);
        return record(0x00E0, b);
    };
    const QString own = QStringLiteral("0.0000\"吨\"");
    const QByteArray formats = record(0x041E, Bytes().u16(3).wide(QStringLiteral("别的"))) +
                               record(0x041E, Bytes().u16(50).wide(own));
    const QByteArray stream = globals(xf(0) + xf(3) + xf(50) + xf(60) + formats) +
                              worksheet(3, 4, record(0x0201, Bytes().u32(1).u32(1).u16(1).u16(0)) +
                                                  record(0x0201, Bytes().u32(1).u32(2).u16(2).u16(0)) +
                                                  record(0x0201, Bytes().u32(1).u32(3).u16(3).u16(0))) +
                              terminator();
    Sheet s;
    ASSERT_TRUE(SheetStream::loadSheet(s, stream).ok);
    // 3 is built in, so the cell keeps index 3 and the text 别的 that the stream gives it is not
    // used.
    EXPECT_EQ(s.cellStyle(1, 1).numberFormat, 3);
    const quint16 local = s.cellStyle(2, 1).numberFormat;
    // 50 is not built in, so its text is registered and the cell gets an index at or above
    // BuiltInCount whose text is the one from the stream.
    EXPECT_GE(local, NumberFormatRegistry::BuiltInCount);
    EXPECT_EQ(NumberFormatRegistry::text(local), own);
    EXPECT_EQ(s.cellStyle(3, 1).numberFormat, 0); // no format record: the general format
}

TEST(SheetStreamRead, StyleRecordsByGlobalsVersion) {
    struct Case {
        quint16 version;
        quint8 setMask;
        quint16 imageAlign;
    };
    // Below 0x0900 the image alignment of 5 reads as 0, and below 0x0A00 bit 2 is added to the
    // setMask of 16 that the stream holds.
    for (const Case& c : {Case{0x0800, 2 | 16, 0}, Case{0x0900, 2 | 16, 5},
                          Case{0x0A00, 16, 5}}) {
        Bytes style;
        // Font 1, alignment 2, background 0x00FF0000, font colour 0x000000FF, setMask 16 and image
        // alignment 5.
        style.u16(1).u16(0).zeros(40).zeros(10).u8(2).u8(0).u32(0).u32(0).u32(0x00FF0000)
            .u32(0x000000FF).zeros(3).u8(16).u16(5).u16(0);
        const QByteArray fonts =
            record(0x0031, Bytes().i32(0).u8(0).u8(0).u8(134).u8(0).zeros(64)) +
            record(0x0031, Bytes().i32(-16).u8(0).u8(1).u8(134).u8(0).u16(u'宋').u16(u'体').zeros(60));
        const QByteArray stream =
            globals(fonts + record(0x00E0, Bytes().zeros(80)) + record(0x00E0, style), c.version) +
            worksheet(3, 3, record(0x0201, Bytes().u32(1).u32(1).u16(1).u16(0))) + terminator();
        Sheet s;
        ASSERT_TRUE(SheetStream::loadSheet(s, stream).ok);
        const CellStyle& st = s.cellStyle(1, 1);
        EXPECT_EQ(st.setMask, c.setMask) << c.version;
        EXPECT_EQ(st.imageAlign, c.imageAlign) << c.version;
        EXPECT_EQ(st.font.name, QStringLiteral("宋体"));
        EXPECT_EQ(st.font.styleBits, fontstyle::Bold);
        EXPECT_EQ(st.fontColour, colours::Red);
        EXPECT_EQ(st.background, 0x00FF0000u);
        EXPECT_EQ(st.hAlign, HAlign::Center);
    }
}

TEST(SheetStreamRead, SheetKeepsItsFontAndTakesTheColourFromTheStream) {
    Sheet source(3, 2);
    // The stream carries the colour, but the test below shows that the font it carries is not
    // used.
    source.setFontColour(0x00800000);
    const QByteArray stream = SheetStream::saveSheet(source);

    Sheet s;
    const FontSpec font = FontSpec::fromPoints(QStringLiteral("仿宋"), 11);
    s.setFont(font);
    ASSERT_TRUE(SheetStream::loadSheet(s, stream).ok);
    // The font set on s before loading is kept and not replaced by the one in the stream.
    EXPECT_EQ(s.font(), font);
    EXPECT_EQ(s.fontColour(), 0x00800000u);
}

TEST(SheetStreamRead, LoadingReportsNoCellChanges) {
    Sheet source(4, 5);
    source.setText(2, 3, QStringLiteral("x"));
    const QByteArray stream = SheetStream::saveSheet(source);
    Sheet s(4, 5);
    int calls = 0;
    // Counts every change report so that loading can be seen to make none.
    s.setChangeHandler([&](int, int) { ++calls; });
    ASSERT_TRUE(SheetStream::loadSheet(s, stream).ok);
    EXPECT_EQ(calls, 0);
    // Loading must not leave the sheet in its updating state.
    EXPECT_FALSE(s.isUpdating());
    EXPECT_EQ(s.text(2, 3), QStringLiteral("x"));
}

TEST(SheetStreamRoundTrip, HiddenColumnsAndTitlesKeepTheirLook) {
    Sheet source(5, 3);
    // The hidden column must come back both hidden and at its width.
    source.setColumnHidden(3, true); // at the default width
    ReportTitle plain;
    plain.caption = QStringLiteral("计算书");
    plain.align = HAlign::General;
    ReportTitle centred = plain;
    centred.align = HAlign::Center;
    // A General title and a Center title must stay apart through the save.
    source.pageSetup().titles = {plain, centred};

    Sheet back;
    ASSERT_TRUE(SheetStream::loadSheet(back, SheetStream::saveSheet(source)).ok);
    EXPECT_TRUE(back.isColumnHidden(3));
    EXPECT_EQ(back.columnWidth(3), source.columnWidth(3));
    ASSERT_EQ(back.pageSetup().titles.size(), 2);
    EXPECT_EQ(back.pageSetup().titles[0].align, HAlign::General);
    EXPECT_EQ(back.pageSetup().titles[1].align, HAlign::Center);
}

TEST(SheetStreamRead, CellsAmongOtherRecordsAreReadInPlaceInOrder) {
    const QByteArray tag = record(0x2002, Bytes().u32(1).u32(2).wide(QStringLiteral("注")));
    const QByteArray stream =
        globals(strings({u"a", u"b", u"c"})) +
        worksheet(3, 4,
                  labelSst(1, 1, 1) + tag + record(0x7777, Bytes().u32(9)) + labelSst(1, 2, 2) +
                      labelSst(1, 2, 3) + record(0x0201, Bytes().u32(2).u32(3).u16(0).u16(0))) +
        terminator();
    SheetStream file;
    // file.read keeps the parsed records without touching any sheet. applyTo then writes one
    // worksheet into s.
    ASSERT_TRUE(file.read(stream).ok);
    const CellRecordList& cells = file.workbook().sheets.at(0).cells;
    // Only the four cell records are listed, both labels for row 1, column 2 included. The note
    // and the unknown record are not among them.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1].col(), 2u);
    EXPECT_EQ(cells[3].id(), 0x0201);
    EXPECT_EQ(cells[3].row(), 2u);

    Sheet s;
    ASSERT_TRUE(file.applyTo(s, 0));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("a"));
    // Both labels address row 1, column 2, and they are applied in stream order, so index 3, which
    // is c, is what stays.
    EXPECT_EQ(s.text(2, 1), QStringLiteral("c")); // the later record of a cell wins
    EXPECT_EQ(s.note(2, 1), QStringLiteral("注"));
}

TEST(SheetStreamRead, StylesTheFormatCannotTellApartAreOneStyle) {
    // A style record: font index, alignment, image alignment; all else zero.
    auto xf = [](quint16 font, quint16 imageAlign) {
        Bytes b;
        b.u16(font).u16(0).zeros(40).zeros(10).u8(2).u8(0).u32(0).u32(0).u32(0).u32(0)
            .zeros(3).u8(0).u16(imageAlign).u16(0);
        return record(0x00E0, b);
    };
    // Matches font record 1 field by field: height -16, charset 134, name 宋体.
    const FontSpec song{QStringLiteral("宋体"), -16, 0, 0, 134};
    const QByteArray fonts =
        record(0x0031, Bytes().i32(0).u8(0).u8(0).u8(134).u8(0).zeros(64)) +
        record(0x0031, Bytes().i32(-16).u8(0).u8(0).u8(134).u8(0).u16(u'宋').u16(u'体').zeros(60));
    struct Case {
        const char* what;
        QByteArray first, second;
    };
    // The top bit of the image alignment is not written; a style that names
    // the sheet's own font is written as one that leaves the font to the sheet.
    for (const Case& c : {Case{"image alignment", xf(0, 0x8005), xf(0, 0x0005)},
                          Case{"sheet font", xf(0, 0), xf(1, 0)}}) {
        SCOPED_TRACE(c.what);
        const QByteArray stream =
            globals(fonts + record(0x00E0, Bytes().zeros(80)) + c.first + c.second) +
            worksheet(3, 4, record(0x0201, Bytes().u32(1).u32(1).u16(1).u16(0)) +
                                record(0x0201, Bytes().u32(1).u32(2).u16(2).u16(0))) +
            terminator();
        Sheet s;
        s.setFont(song);
        ASSERT_TRUE(SheetStream::loadSheet(s, stream).ok);
        EXPECT_NE(s.cellStyleId(1, 1), 0u);
        // The two cells, which hold different style records, must end up with the same style, and
        // that style must not be the default 0.
        EXPECT_EQ(s.cellStyleId(1, 1), s.cellStyleId(2, 1));

        // The first save is final: it reads back to the same bytes.
        const QByteArray saved = SheetStream::saveSheet(s);
        Sheet back;
        back.setFont(song);
        ASSERT_TRUE(SheetStream::loadSheet(back, saved).ok);
        EXPECT_EQ(SheetStream::saveSheet(back), saved);
    }
}
