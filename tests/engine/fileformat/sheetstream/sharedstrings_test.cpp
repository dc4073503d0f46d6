/*
 * Checks SharedStrings, the table that gives each distinct text an index. The empty text is index
 * 0, and each new text takes the next index. A text added again gets its first index back, also
 * after the table has grown and after dropLookup, when the next findOrAdd builds the lookup again.
 */
#include "engine/fileformat/sheetstream/sharedstrings.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(SharedStrings, IndicesSurviveTheTableGrowing) {
    SharedStrings s;
    // A null QString and an empty one both map to 0 and add nothing.
    EXPECT_EQ(s.findOrAdd(QString()), 0u);
    EXPECT_EQ(s.findOrAdd(QStringLiteral("")), 0u);
    constexpr int N = 20000;
    for (int i = 1; i <= N; ++i)
        ASSERT_EQ(s.findOrAdd(QString::number(i)), quint32(i));
    for (int i = N; i >= 1; i -= 7)
        ASSERT_EQ(s.findOrAdd(QString::number(i)), quint32(i));
    EXPECT_EQ(s.size(), N + 1);
    EXPECT_EQ(s.get(123), QStringLiteral("123"));
    // An index past the last text gives an empty text, not a failure.
    EXPECT_EQ(s.get(N + 1), QString());
    // Texts that differ only in case or width are different texts.
    EXPECT_NE(s.findOrAdd(QStringLiteral("a")), s.findOrAdd(QStringLiteral("A")));
    EXPECT_NE(s.findOrAdd(QStringLiteral("1")), s.findOrAdd(QStringLiteral("１")));
}

TEST(SharedStrings, LookupBuiltAgainAfterItWasDropped) {
    SharedStrings s;
    s.findOrAdd(QStringLiteral("a"));
    s.findOrAdd(QStringLiteral("b"));
    s.dropLookup();
    EXPECT_EQ(s.get(2), QStringLiteral("b"));
    EXPECT_EQ(s.findOrAdd(QStringLiteral("b")), 2u);
    EXPECT_EQ(s.findOrAdd(QStringLiteral("c")), 3u);
    EXPECT_EQ(s.findOrAdd(QString()), 0u);
}
