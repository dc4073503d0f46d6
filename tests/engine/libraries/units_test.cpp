/*
 * Pins both fixed unit lists: their size, their first, third and last entries, that nothing
 * repeats, and where 工日 and 套 sit.
 */
#include "engine/libraries/units.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace quantor;

TEST(UnitsTest, FixedListsInTheirOrder) {
    struct Case {
        const QStringList& list;
        qsizetype count;
        const char* third;
        const char* last;
    } cases[] = {{unitsList(), 54, "m3", "株"}, {materialUnitsList(), 49, "m3", "棵"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.size(), c.count);
        EXPECT_EQ(c.list.first(), QStringLiteral("m"));
        EXPECT_EQ(c.list[2], QString::fromUtf8(c.third));
        EXPECT_EQ(c.list.last(), QString::fromUtf8(c.last));
        // A repeated unit would make the set smaller than the list.
        EXPECT_EQ(QSet<QString>(c.list.begin(), c.list.end()).size(), c.count); // no repeats
    }
    EXPECT_EQ(unitsList().indexOf(QString::fromUtf8("工日")), 24);
    EXPECT_EQ(materialUnitsList().indexOf(QString::fromUtf8("套")), 15);
}
