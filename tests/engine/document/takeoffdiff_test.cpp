#include "engine/document/takeoffdiff.h"

#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/fileformat/rowsfile.h"
#include "engine/sheet/sheet.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// Two detail sheets read from rows-file text.
struct TwoTakeOffs {
    Document before, after;
    TwoTakeOffs(const QByteArray& a, const QByteArray& b) {
        rowsfile::read(a, before.detail);
        rowsfile::read(b, after.detail);
    }
    TakeoffDiff diff() const { return diffTakeoffs(before.detail, after.detail); }
};

// "kind before after" per differing row, e.g. "changed 2 3".
QStringList rowsOf(const TakeoffDiff& d) {
    const char* kinds[] = {"added", "removed", "changed"};
    QStringList out;
    for (const RowDifference& r : d.rows)
        out.append(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(kinds[int(r.kind)])).arg(r.rowBefore).arg(r.rowAfter));
    return out;
}

} // namespace

TEST(TakeoffDiff, RowsAlignedAndPaired) {
    struct Case {
        const char* before;
        const char* after;
        QStringList rows;
    };
    const Case cases[] = {
        {"\t\t管道\tm\t1\n", "\t\t管道\tm\t1\n", {}},
        // A row added above shifts the rest without changing them.
        {"\t\t管道\tm\t1\n\t\t阀门\t个\t2\n", "\t\t弯头\t个\t5\n\t\t管道\tm\t1\n\t\t阀门\t个\t2\n",
         {QStringLiteral("added 0 1")}},
        // Removed and added in one place: a row of the same code and name
        // pairs as changed, the others stay removed and added.
        {"\t\t管道\tm\t1\n\t\t阀门\t个\t2\n\t\t三通\t个\t1\n",
         "\t\t阀门\t个\t3\n\t\t四通\t个\t1\n\t\t三通\t个\t1\n",
         {QStringLiteral("removed 1 0"), QStringLiteral("changed 2 1"), QStringLiteral("added 0 2")}},
    };
    for (const Case& c : cases) {
        const TakeoffDiff d = TwoTakeOffs(c.before, c.after).diff();
        EXPECT_EQ(rowsOf(d), c.rows) << c.after;
        EXPECT_EQ(d.equal(), c.rows.isEmpty()) << c.after;
    }
}

TEST(TakeoffDiff, ChangedColumnsAndItemTotals) {
    const TakeoffDiff d =
        TwoTakeOffs("*\t\t给水\n8-1\t一层\t管道\tm\t2\t\t2\t2\n8-1\t二层\t管道\tm\t3\t\t3\t3\n",
                    "*\t\t给水\n8-1\t一层\t管道\tm\t2\t\t2\t2\n8-1\t二层\t管道\tm\t4*2\t2\t16\t16\n")
            .diff();
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].columns, (std::vector<int>{detailcol::Formula, detailcol::Multiplier}));
    EXPECT_EQ(d.rows[0].before, QStringList({QStringLiteral("3"), QString()}));
    EXPECT_EQ(d.rows[0].after, QStringList({QStringLiteral("4*2"), QStringLiteral("2")}));
    ASSERT_EQ(d.items.size(), 1u); // the heading is no item
    EXPECT_EQ(double(d.items[0].before), 5.0);
    EXPECT_EQ(double(d.items[0].after), 18.0);
    EXPECT_EQ(diffSummaryLine(d), QStringLiteral("1 行不同，1 项工程量不同"));

    // A SUB table and a SUJ location written by the calculation are
    // results, not edits.
    TwoTakeOffs sub("\t\t小计\t\tSUB\n\t\t管道\tm\t1\n\t\t合计\t\tSUJ\n\t\t管道\tm\t1\n",
                    "\t\t小计\t\tSUB\n\t\t管道\tm\t1\n\t\t合计\t\tSUJ\n\t\t管道\tm\t1\n");
    Sheet& calculated = sub.after.detail;
    calculated.setText(detailcol::Code, 1, QStringLiteral("∑"));
    calculated.setText(detailcol::Location, 1, QStringLiteral("按名称汇总"));
    calculated.setText(detailcol::Unit, 1, QStringLiteral("\r\nm"));
    calculated.setText(detailcol::Formula, 1, QStringLiteral("SUB\r\n管道=1"));
    calculated.setText(detailcol::Location, 3, QStringLiteral("∑"));
    EXPECT_TRUE(sub.diff().equal());
    calculated.setText(detailcol::Formula, 1, QStringLiteral("sub\r\n管道=1"));
    EXPECT_EQ(rowsOf(sub.diff()), QStringList({QStringLiteral("changed 1 1")}));
}

// Two unrelated take-offs: past the edit limit the rows pair by place, and
// every row is still accounted for.
TEST(TakeoffDiff, UnrelatedTakeOffs) {
    QByteArray before, after;
    for (int i = 0; i < 2500; ++i) {
        before += QStringLiteral("\t\t甲%1\tm\t1\n").arg(i).toUtf8();
        after += QStringLiteral("\t\t乙%1\tm\t1\n").arg(i).toUtf8();
    }
    after += "\t\t丙\tm\t1\n";
    const TakeoffDiff d = TwoTakeOffs(before, after).diff();
    EXPECT_EQ(d.rows.size(), 5001u);
    EXPECT_EQ(d.changedItems(), 5001);
}
