/*
 * Checks row classification by the whole text of the code column, and the background colours that
 * follow from it on the detail, summary and printed pages. It also checks which detail cells may
 * be edited, how many rows a sheet grows by near its end, and the parsing and formatting of colour
 * texts.
 */
#include "engine/document/rowkind.h"
#include "engine/sheet/colour.h"

#include <gtest/gtest.h>

using namespace quantor;

// Marks must match the whole text: a trailing space or a fourth star makes an ordinary item.
TEST(RowKind, MarksAreWholeTexts) {
    EXPECT_EQ(rowKindOf(u"*"), RowKind::Chapter);
    EXPECT_EQ(rowKindOf(u"**"), RowKind::Section);
    EXPECT_EQ(rowKindOf(u"***"), RowKind::Subsection);
    EXPECT_EQ(rowKindOf(u"∑"), RowKind::Sub);
    EXPECT_EQ(rowKindOf(u"&"), RowKind::Aside);
    EXPECT_EQ(rowKindOf(u"* "), RowKind::Item);
    EXPECT_EQ(rowKindOf(u"****"), RowKind::Item);
    EXPECT_EQ(rowKindOf(u"1-234"), RowKind::Item);
    EXPECT_EQ(rowKindOf(u""), RowKind::Item);
    EXPECT_TRUE(isHeading(RowKind::Subsection));
    EXPECT_FALSE(isHeading(RowKind::Sub));
}

TEST(RowKind, DetailBackground) {
    const ColourSettings c;
    const Colour stored = 0x00123456;
    // On the detail page a ∑ in the location column colours a row as a subtotal even over a
    // heading mark, but not in column 0. Items and the & mark keep the stored colour.
    const struct {
        int col;
        const char16_t* mark;
        const char16_t* location;
        Colour expected;
    } cases[] = {
        {3, u"*", u"", c.chapter},   {3, u"**", u"", c.j2},    {3, u"***", u"", c.j3},
        {3, u"∑", u"", c.sub},       {3, u"* ", u"", stored},  {3, u"", u"", stored},
        {3, u"**", u"∑", c.sub},     {3, u"", u"∑", c.sub},    {0, u"*", u"∑", stored},
        {1, u"&", u"", stored},
    };
    for (const auto& k : cases)
        EXPECT_EQ(detailBackground(stored, k.col, k.mark, k.location, c), k.expected)
            << k.col << " " << QString::fromUtf16(k.mark).toStdString();
}

// The summary colours only the one-star mark, and never in column 0. With printing colours off
// every cell gets the window colour. With them on, chapter, section and ∑ get their colours, a
// subsection keeps the stored colour, and an unmarked cell in column 8 gets the window colour.
TEST(RowKind, SummaryAndPrintBackground) {
    ColourSettings c;
    c.chapter = 0x00010203;
    EXPECT_EQ(summaryBackground(5, 2, u"*", c), c.chapter);
    EXPECT_EQ(summaryBackground(5, 0, u"*", c), 5u);
    EXPECT_EQ(summaryBackground(5, 2, u"**", c), 5u);
    EXPECT_EQ(printBackground(5, 3, u"*", false, c), colours::Window);
    EXPECT_EQ(printBackground(5, 3, u"*", true, c), c.chapter);
    EXPECT_EQ(printBackground(5, 3, u"**", true, c), colours::InfoBackground);
    EXPECT_EQ(printBackground(5, 3, u"***", true, c), 5u);
    EXPECT_EQ(printBackground(5, 8, u"", true, c), colours::Window);
    EXPECT_EQ(printBackground(5, 8, u"∑", true, c), c.sub);
}

// With 1001 rows, an edit at row 961 or later adds 30 rows and row 960 adds none, so the trigger
// is within 40 rows of the end. Evaluation reaching row 971 adds 30 and row 970 adds none, a
// margin of 30.
TEST(RowKind, EditingAndGrowth) {
    EXPECT_FALSE(detailMayEdit(7, 1));
    EXPECT_FALSE(detailMayEdit(8, 1));
    EXPECT_FALSE(detailMayEdit(3, 0));
    EXPECT_FALSE(detailMayEdit(0, 3));
    EXPECT_TRUE(detailMayEdit(5, 1));
    EXPECT_EQ(growthAfterCellChange(1001, 980), 30); // 1031 rows afterwards
    EXPECT_EQ(growthAfterCellChange(1001, 960), 0);
    EXPECT_EQ(growthAfterCellChange(1001, 961), 30);
    EXPECT_EQ(growthAfterEvaluation(1001, 971), 30);
    EXPECT_EQ(growthAfterEvaluation(1001, 970), 0);
}

// A $ text is up to eight hex digits in either case, and $1FFFFFFF gives colours::None. Plain
// digits read as decimal. A bare $, nine digits, words and the empty text give no value.
// Formatting writes a $ and eight upper-case digits.
TEST(Colour, ParseAndFormat) {
    EXPECT_EQ(parseColour(u"$0000FF00"), 0x0000FF00u);
    EXPECT_EQ(parseColour(u"$000f93ff"), 0x000F93FFu);
    EXPECT_EQ(parseColour(u"$1FFFFFFF"), colours::None);
    EXPECT_EQ(parseColour(u"255"), 255u);
    EXPECT_FALSE(parseColour(u"$").has_value());
    EXPECT_FALSE(parseColour(u"$123456789").has_value());
    EXPECT_FALSE(parseColour(u"red").has_value());
    EXPECT_FALSE(parseColour(u"").has_value());
    EXPECT_EQ(formatColour(0x0000FF00), QStringLiteral("$0000FF00"));
    EXPECT_EQ(formatColour(colours::Window), QStringLiteral("$FF000005"));
    const ColourSettings d;
    EXPECT_EQ(d.explan, colours::Red);
    EXPECT_EQ(colourRed(d.j3), 0xFF);
    EXPECT_EQ(colourBlue(d.j3), 0x0F);
}
