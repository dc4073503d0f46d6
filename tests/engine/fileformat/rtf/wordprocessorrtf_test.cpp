// Notes written by a word processor (fixtures/, made once from the .html
// beside them) read back with their text and styles.
#include "engine/fileformat/rtf/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/sourcefile.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// Reads a fixture from the source tree. If it cannot be opened, the failure is recorded and
// reading goes on with the empty bytes, so the later checks fail instead of stopping the test.
StyledText fixture(const char* name) {
    QFile f(sourceFile("tests/engine/fileformat/rtf/fixtures/") + QString::fromUtf8(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return RtfReader::read(f.readAll());
}

// The run holding `text`, or an empty one.
TextRun runWith(const StyledText& t, const QString& text) {
    // Paragraphs and runs are searched in order, and the first run that contains text wins. A text
    // split across two runs is not found.
    for (const TextParagraph& p : t.paragraphs())
        for (const TextRun& r : p.runs)
            if (r.text.contains(text))
                return r;
    // A non-fatal failure: the default TextRun returned still lets the caller read .format.
    ADD_FAILURE() << text.toStdString();
    return {};
}

} // namespace

TEST(WordProcessorRtf, ChineseNotesKeepTextAndStyles) {
    const StyledText t = fixture("notes.rtf");
    EXPECT_EQ(t.plainText(),
              QStringLiteral("编制说明\n一、工程概况：本工程为给排水及采暖安装工程。\n"
                             "红色文字 plain ASCII & {braces} \\ backslash"));
    ASSERT_EQ(t.paragraphs().size(), 3);
    EXPECT_EQ(t.paragraphs()[0].alignment, Alignment::Centre);
    EXPECT_EQ(t.paragraphs()[1].alignment, Alignment::Left);
    EXPECT_EQ(t.paragraphs()[2].alignment, Alignment::Right);

    const TextFormat title = runWith(t, QStringLiteral("编制说明")).format;
    EXPECT_EQ(title.family, QStringLiteral("SimSun"));
    // 36 half points, an 18-point title.
    EXPECT_EQ(title.halfPoints, 36);
    EXPECT_TRUE(title.bold);
    EXPECT_FALSE(title.italic);

    const TextFormat italic = runWith(t, QStringLiteral("给排水")).format;
    EXPECT_TRUE(italic.italic);
    EXPECT_FALSE(italic.bold);
    EXPECT_EQ(italic.halfPoints, 24);
    EXPECT_TRUE(runWith(t, QStringLiteral("采暖")).format.underline);
    EXPECT_FALSE(runWith(t, QStringLiteral("安装")).format.underline);
    EXPECT_EQ(runWith(t, QStringLiteral("红色")).format.colour, rgbColour(255, 0, 0));
    // Plain text must read as explicit black (0, 0, 0).
    EXPECT_EQ(runWith(t, QStringLiteral("plain")).format.colour, rgbColour(0, 0, 0));
}

TEST(WordProcessorRtf, LatinFontsSizesAndLineBreaks) {
    const StyledText t = fixture("mixed.rtf");
    // Three lines but only two paragraphs, so one of these newlines is a line break inside a
    // paragraph, not a paragraph end.
    EXPECT_EQ(t.plainText(), QStringLiteral("Small Arial big bold italic\n第一行\n"
                                            "第二行 with underline and blue."));
    ASSERT_EQ(t.paragraphs().size(), 2);
    EXPECT_EQ(t.paragraphs()[1].alignment, Alignment::Justify);

    const TextFormat small = runWith(t, QStringLiteral("Small")).format;
    EXPECT_EQ(small.family, QStringLiteral("Arial"));
    // 20 half points is 10 points. For big, 48 is 24 points.
    EXPECT_EQ(small.halfPoints, 20);
    const TextFormat big = runWith(t, QStringLiteral("big")).format;
    EXPECT_EQ(big.family, QStringLiteral("Courier New"));
    EXPECT_EQ(big.halfPoints, 48);
    EXPECT_TRUE(big.bold && big.italic && !big.underline);
    EXPECT_TRUE(runWith(t, QStringLiteral("underline")).format.underline);
    EXPECT_EQ(runWith(t, QStringLiteral("blue")).format.colour, rgbColour(0, 0, 255));
}
