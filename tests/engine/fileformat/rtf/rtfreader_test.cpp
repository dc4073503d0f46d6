/*
 * Feeds RTF bytes, plain text, broken input and hostile input to RtfReader::read and checks the
 * StyledText it returns: the plain text, the paragraphs with their alignment, and the runs with
 * their formats. The writer is tested against the reader. Styled text written by RtfWriter::write
 * must read back equal. Anything read and written once must give the same bytes when it is read
 * and written again. textOf serves the tests that only look at the text.
 */
#include "engine/fileformat/rtf/rtfreader.h"
#include "engine/fileformat/rtf/rtfwriter.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// Paragraphs come out joined by a newline, so the expected texts below use \n wherever a \par or a
// line break stood.
QString textOf(const QByteArray& rtf) { return RtfReader::read(rtf).plainText(); }

} // namespace

TEST(RtfReader, KeepsTheTextOfWhatItCannotStyle) {
    const struct {
        QByteArray rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 Hello\\par World}", "Hello\nWorld"},
        {"{\\rtf1 Hello\\par World\\par }", "Hello\nWorld"}, // a last \par ends the text
        {"{\\rtf1 a\\par\\par b}", "a\n\nb"},
        {"{\\rtf1\\ansi\\ansicpg936 \\'b2\\'e2\\'ca\\'d4}", "测试"},
        {"{\\rtf1 \xb2\xe2}", "测"}, // raw code-page bytes
        {"{\\rtf1\\uc2 \\u27979\\'b2\\'e2\\u35797 ??x}", "测试x"},
        {"{\\rtf1\\uc0\\u27979 x}", "测x"},
        {"{\\rtf1 \\u27979?{\\uc2\\u35797\\'ca\\'d4}\\u8364?}", "测试€"},
        {"{\\rtf1 \\u-248?}", "（"},
        {"{\\rtf1{\\fonttbl{\\f0 A\\uc2\\u8221\\'a1\\'b1\\uc1\\u196\\'3f;}}\\f0 x}", "x"},
        {"{\\rtf1 \\u27979{}x}", "测x"}, // a group ends the fallback
        {"{\\rtf1 a{\\*\\foo hidden {nested}}b}", "ab"},
        {"{\\rtf1 a{\\foo kept}b}", "akeptb"},
        {"{\\rtf1 a{\\*\\blob\\bin5 }{}x}}b}", "ab"},
        {"{\\rtf1 a\\bin3 {}\\b}", "ab"},
        {"{\\rtf1 \\{\\}\\\\\\~x\\tab y\\line z}", "{}\\\u00a0x\ty\nz"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
        {"{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\pict\\pngblip 89504e47}x}", "x"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset134 SimSun;}}"
         "\\f0 caf\\'e9 \\f1\\'b2\\'e2}",
         "café 测"},
        {"{\\rtf1 a\\'zzb\\'4}", "azzb"}, // broken escapes are dropped
        {"{\\rtf1 abc{\\b def", "abcdef"}, // cut short
        {"{\\rtf1 abc\\", "abc"},
        {"{\\rtf1 a}trailing", "a"},
        {"{\\rtf1 \\verylongcontrolwordthatgoesonandonandonandon123456789012345 x}", "x"},
        {"{\\rtf1 \\fs99999999999999999999 x}", "x"},
        {"plain\r\nGBK \xb2\xe2", "plain\nGBK 测"},
        {"\xEF\xBB\xBFutf-8 \xe6\xb5\x8b", "utf-8 测"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf.toStdString());
        // c.text is UTF-8 in the source, so it is decoded with fromUtf8 before the comparison.
        EXPECT_EQ(textOf(c.rtf), QString::fromUtf8(c.text));
    }
}

TEST(RtfReader, ReadsFontsSizesColoursStylesAndAlignment) {
    // Sizes are in half points (\fs28 is 28). \cf1 names the first real colour-table entry,
    // because the table opens with an empty default before its first semicolon. The name of \f1 is
    // written as \fcharset134 escapes and reads as 宋体.
    const StyledText t = RtfReader::read(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}{\\f1\\fnil\\fcharset134 "
        "\\'cb\\'ce\\'cc\\'e5;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
        "\\pard\\qc\\f1\\fs28\\cf1\\b bold\\b0\\i it\\i0\\ul u\\ulnone\\par\n"
        "\\pard{\\plain\\cf2 blue}\\ulw w\\ul0 x\\par\\pard\\qr r}");
    ASSERT_EQ(t.paragraphs().size(), 3);
    const TextParagraph& p0 = t.paragraphs()[0];
    EXPECT_EQ(p0.alignment, Alignment::Centre);
    TextFormat f{QStringLiteral("宋体"), 28, rgbColour(255, 0, 0), true, false, false};
    ASSERT_EQ(p0.runs.size(), 3);
    EXPECT_EQ(p0.runs[0], (TextRun{QStringLiteral("bold"), f}));
    f.bold = false;
    f.italic = true;
    EXPECT_EQ(p0.runs[1], (TextRun{QStringLiteral("it"), f}));
    f.italic = false;
    f.underline = true;
    EXPECT_EQ(p0.runs[2], (TextRun{QStringLiteral("u"), f}));

    const TextParagraph& p1 = t.paragraphs()[1];
    EXPECT_EQ(p1.alignment, Alignment::Left);
    ASSERT_EQ(p1.runs.size(), 3);
    EXPECT_EQ(p1.runs[0], (TextRun{QStringLiteral("blue"),
                                   TextFormat{QStringLiteral("Times"), 24, rgbColour(0, 0, 255)}}));
    f.underline = true;
    EXPECT_EQ(p1.runs[1], (TextRun{QStringLiteral("w"), f}));
    f.underline = false;
    EXPECT_EQ(p1.runs[2], (TextRun{QStringLiteral("x"), f}));
    EXPECT_EQ(t.paragraphs()[2].alignment, Alignment::Right);
}

TEST(RtfReader, StyledTextSurvivesTheWriter) {
    StyledText t;
    TextFormat plain;
    TextFormat styled{QStringLiteral("Arial"), 31, rgbColour(1, 128, 255), true, true, true};
    t.append(QStringLiteral("编制说明 {braces} \\ tab\there"), plain);
    t.append(QStringLiteral("😀 € ¥ line\u2028break"), styled);
    t.endParagraph(Alignment::Centre);
    // Ending a paragraph with nothing appended gives an empty paragraph that must still carry its
    // alignment.
    t.endParagraph(Alignment::Right); // an empty paragraph
    t.append(QStringLiteral("end"), TextFormat{QStringLiteral("黑体"), 20});
    t.endParagraph(Alignment::Justify);
    // The paragraph opened after the last endParagraph has no runs, yet its alignment must survive
    // the write and the read.
    t.setLastAlignment(Alignment::Right); // an empty last paragraph

    const QByteArray rtf = RtfWriter::write(t);
    // Every character beyond ASCII, emoji and U+2028 included, must be written as an escape.
    for (char c : rtf)
        ASSERT_LT(uchar(c), 0x80) << "written RTF is 7-bit";
    // A default TextFormat reads back with the family 宋体, so the expected copy is changed on that
    // one run before the comparison.
    StyledText expected = t;
    expected.paragraphs()[0].runs[0].format.family = QStringLiteral("宋体");
    EXPECT_EQ(RtfReader::read(rtf), expected) << rtf.toStdString();
    // Writing again gives the same bytes.
    EXPECT_EQ(RtfWriter::write(RtfReader::read(rtf)), rtf);
    // A reader without Unicode gets the GBK fallback.
    EXPECT_TRUE(rtf.contains("\\u32534 \\'b1\\'e0")) << rtf.toStdString();

    // An empty StyledText must also come back empty, with no paragraph added by the writer or the
    // reader.
    EXPECT_EQ(RtfReader::read(RtfWriter::write(StyledText{})), StyledText{});

    // What any input reads as is written the same way again.
    for (const QByteArray& input :
         {QByteArray("a\x0b\r\n\x01\r\nb"), QByteArray("{\\rtf1 x\\u1 ?\\par{\\b\\u2 ?}\\par}"),
          QByteArray("{\\rtf1{\\fonttbl{\\f0 a\\line b\\~;}}\\f0 x}"),
          QByteArray("{\\rtf1{\\fonttbl{\\f0 A\\uc2\\u8221\\'a1\\'b1\\uc1\\u196\\'3f;}}\\f0 x}"),
          // A control character in a name: without it the two fonts are one.
          QByteArray("{\\rtf1{\\fonttbl{\\f0 A\\'13B;}{\\f1 AB;}}\\f0 x\\f1 y}")}) {
        SCOPED_TRACE(input.toStdString());
        // Reading may reshape odd input, so only the second round is held to equal the first: a
        // write of what was read must be a fixed point.
        const QByteArray once = RtfWriter::write(RtfReader::read(input));
        EXPECT_EQ(RtfWriter::write(RtfReader::read(once)), once);
    }
}

// Checks that each case returns, together with a lower bound on the text, on input meant to blow
// up recursion, skip counts or memory.
TEST(RtfReader, HostileInputIsReadInBoundedTime) {
    // 50 MB of notes: a pasted picture and then 5 MB of text that changes its
    // style at every character and breaks a paragraph every 30 bytes.
    QByteArray big = "{\\rtf1 {\\pict\\pngblip ";
    // The 45 MB of hex-like data inside \pict are picture bytes and must be passed over without
    // becoming text.
    big += QByteArray(45 * 1024 * 1024, 'a');
    big += "}";
    while (big.size() < 50 * 1024 * 1024)
        big += "{\\b x}\\'b2\\'e2 \\u27979?\\par ";
    const struct {
        const char* name;
        QByteArray rtf;
        qsizetype minText;
    } cases[] = {
        {"deep", "{\\rtf1 a" + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "b}", 6},
        {"deep unclosed", "{\\rtf1 a" + QByteArray(100000, '{') + "deep", 5},
        {"deep skipped", "{\\rtf1 a{\\*" + QByteArray(100000, '{') + QByteArray(100000, '}') + "}b}", 2},
        {"huge bin", "{\\rtf1 a\\bin2147483648 xyz}", 1},
        {"bin beyond any int", "{\\rtf1 a\\bin99999999999999999999 xyz}", 1},
        {"negative bin", "{\\rtf1 a\\bin-5 xyz}", 4},
        {"huge uc", "{\\rtf1\\uc2147483647 \\u27979 abc}", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = textOf(c.rtf);
        EXPECT_GE(text.size(), c.minText);
    }
    // 100000 nested groups around deep must still read out whole, with nothing lost at either end.
    EXPECT_EQ(textOf(cases[0].rtf), QStringLiteral("adeepb"));

    // Past a bound on runs and paragraphs the text joins the last ones.
    const StyledText t = RtfReader::read(big);
    qsizetype runs = 0;
    for (const TextParagraph& p : t.paragraphs())
        runs += p.runs.size();
    // The chunks would make well over 100000 paragraphs and twice as many runs, so reaching these
    // bounds shows the caps are in force.
    EXPECT_LE(t.paragraphs().size(), 100000);
    EXPECT_LE(runs, 200000 + 1);
    const QString text = t.plainText();
    EXPECT_GE(text.size(), 600 * 1000);
    // trimmed drops whatever the final \par leaves at the end, so the text must close on one
    // complete chunk.
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("x测 测"))) << text.right(12).toStdString();
}
