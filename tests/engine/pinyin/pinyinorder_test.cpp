/*
 * Checks pinyinLess, which orders Chinese names by pinyin and codes by their numbers, and
 * pinyinRanks, which gives each text its place in that order with equal texts sharing one rank.
 */
#include "engine/pinyin/pinyinorder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quantor;

namespace {

// stable_sort keeps texts that compare equal in their input order, so each expected list has one
// possible answer.
QStringList sorted(QStringList list) {
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return pinyinLess(a, b); });
    return list;
}

QStringList split(const char* s) { return QString::fromUtf8(s).split(u' '); }

} // namespace

TEST(PinyinOrderTest, NamesInPinyinCodesByTheirNumbers) {
    struct Case {
        const char* input;
        const char* expected;
    } const cases[] = {
        {"管道 阀门", "阀门 管道"},                    // fa before guan
        {"闸阀 截止阀 止回阀 蝶阀", "蝶阀 截止阀 闸阀 止回阀"},
        {"8-230 10-150 8-91", "8-91 8-230 10-150"},
        {"8-9 8-10 8-1", "8-1 8-9 8-10"},
        {"PPR管 钢管 DN25", "钢管 DN25 PPR管"},         // Han before Latin, as the platform orders Chinese
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(split(c.input)), split(c.expected)) << c.input;
}

TEST(PinyinOrderTest, RanksFollowTheOrderAndShareTies) {
    const std::vector<QString> texts = {QString::fromUtf8("管道"), QString::fromUtf8("阀门"),
                                        QString::fromUtf8("管道"), QStringLiteral("8-9")};
    // Ranks count from 0 in sorted order: 8-9 sorts first, 阀门 (fa) next, and both 管道 share rank 2,
    // with no rank 3.
    EXPECT_EQ(pinyinRanks(texts), (std::vector<int>{2, 1, 2, 0}));
}
