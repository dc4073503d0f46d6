/*
 * Tests for the text helpers the calculation uses: counting and finding digits, replacing a
 * character outside bracketed remarks, and splitting while keeping empty pieces.
 */
#include "engine/calc/textrules.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(TextRules, CountFirstDigitAndDigits) {
    EXPECT_EQ(countOf(u"a*b*c", u"*"), 2);
    EXPECT_EQ(countOf(u"aaaa", u"aa"), 2); // removal does not overlap
    EXPECT_EQ(countOf(u"abc", u""), 0);
    EXPECT_EQ(firstDigit(u"X12"), 2);
    EXPECT_EQ(firstDigit(u"XY"), -1);
    EXPECT_TRUE(digitsFrom(u"X12", 2));
    EXPECT_FALSE(digitsFrom(u"X1a", 2));
    // A start past the end leaves no character to fail, so the result is true.
    EXPECT_TRUE(digitsFrom(u"X", 5));
    EXPECT_TRUE(endsWithDigit(u"A1"));
    EXPECT_FALSE(endsWithDigit(u"A"));
    EXPECT_FALSE(endsWithDigit(u""));
}

TEST(TextRules, ReplaceOutsideRemarks) {
    EXPECT_EQ(replaceOutsideRemarks(u"2*3[a*b]*4", u'*', u"×"), QStringLiteral("2×3[a*b]×4"));
    EXPECT_EQ(replaceOutsideRemarks(u"1/2", u'/', u"÷"), QStringLiteral("1÷2"));
    // Counted from the end: a "]" without "[" after it hides what precedes it.
    EXPECT_EQ(replaceOutsideRemarks(u"2*3]*4", u'*', u"×"), QStringLiteral("2*3]×4"));
}

TEST(TextRules, SplitKeepsEmptyPieces) {
    EXPECT_EQ(splitAt(QStringLiteral("a\\\\c"), u'\\'),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")}));
    EXPECT_EQ(splitAt(QStringLiteral("||"), u'|').size(), 3);
    // Splitting an empty string still yields one empty piece.
    EXPECT_EQ(splitAt(QString(), u'|').size(), 1);
}
