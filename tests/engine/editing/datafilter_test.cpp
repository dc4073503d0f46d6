/*
 * Checks the data filter. choices gives showAll() followed by the distinct texts of a column.
 * apply hides each row from 1 on that fails any condition, and showAllRows shows them again.
 */
#include "tests/engine/editing/editingfixture.h"

#include "engine/editing/datafilter.h"

using namespace quantor;

class DataFilter : public ToolsFixture {
protected:
    // Lists the hidden rows among 1 to last, in order.
    QList<int> hiddenRows(int last) const {
        QList<int> rows;
        for (int r = 1; r <= last; ++r)
            if (doc.detail.isRowHidden(r))
                rows.append(r);
        return rows;
    }
};

TEST_F(DataFilter, HidesRowsThatDoNotMatchEveryCondition) {
    load("*\t\t给水系统\n\t\t管道\tm\t10\n\t\t阀门\t个\t2\n\t\t管道\tm \t5\n\t\t管件\tm\t1\n");
    // Texts that differ only by a trailing space stay separate choices.
    EXPECT_EQ(datafilter::choices(doc.detail, detailcol::Unit),
              (QStringList{datafilter::showAll(), u8("m"), u8("m "), u8("个")}));

    using C = datafilter::Condition;
    // Rows 6 and 7 are empty, so they hide under any real condition. A condition whose value is
    // showAll() drops out, and an empty condition list hides nothing.
    const struct {
        QList<C> conditions;
        QList<int> hidden;
    } cases[] = {
        {{C{detailcol::Unit, u8("m")}}, {1, 3, 4, 6, 7}}, // exact text; heading rows too
        {{C{detailcol::Unit, u8("m")}, C{detailcol::Name, u8("管件")}}, {1, 2, 3, 4, 6, 7}},
        {{C{detailcol::Unit, u8("m")}, C{detailcol::Name, datafilter::showAll()}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        datafilter::showAllRows(doc.detail);
        datafilter::apply(doc.detail, c.conditions);
        EXPECT_EQ(hiddenRows(7), c.hidden);
    }
    datafilter::showAllRows(doc.detail);
    EXPECT_TRUE(hiddenRows(doc.detail.rowCount() - 1).isEmpty());
    // Hidden rows still count.
    datafilter::apply(doc.detail, {C{detailcol::Unit, u8("个")}});
    // The filter hides row 2, yet the recalculation still evaluates it to 10.
    calc.fullRecalculation();
    EXPECT_EQ(qty(2), u8("10"));
}
