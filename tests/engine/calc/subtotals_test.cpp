/*
 * Tests for subtotal rows. A SUB row turns the block below it into a table of item names and
 * summed quantities, kept in its formula cell. A SUJ row adds up the unnamed part rows beneath it.
 * The tests also cover inserting such rows with insertSubtotalRows and lifting every SUB table
 * into the summary sheet with buildSummary. Each test loads tab-separated rows through
 * CalcFixture, then settles or recalculates before it reads the cells.
 */
#include "tests/engine/calc/calcfixture.h"

#include "engine/calc/summary.h"
#include "engine/editing/sheetcommands.h"

using namespace quantor;
using namespace quantor::detailcol;

using Subtotals = CalcFixture;

TEST_F(Subtotals, SubTableByName) {
    // The "**" row closes the block, so the 管道 row under it (9) is left out: 管道 = 3 + 4.5 = 7.5.
    load("\t\t\t\tSUB\n\t\t管道\tm\t3\n\t\t阀门\t个\t2\n\t\t管道\tm\t4.5\n**\t\t一层\n\t\t管道\tm\t9\n");
    settle(); // the SUB row sees its block at the second pass
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n管道=7.5\r\n阀门=2"));
    // The unit cell follows the table line for line, with its first line empty to face the "SUB"
    // line.
    EXPECT_EQ(at(Unit, 1), u8("\r\nm\r\n个"));
    EXPECT_EQ(at(Code, 1), u8("∑"));
    EXPECT_EQ(at(Location, 1), u8("按名称汇总"));
    EXPECT_EQ(sub(1), u8(""));
    EXPECT_EQ(qty(1), u8(""));
    EXPECT_GT(doc.detail.rowHeight(1), doc.detail.defaultRowHeight());

    // A multiplier on the SUB row scales every entry: 7.5 × 2 = 15 and 2 × 2 = 4.
    type(Multiplier, 1, "2");
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n管道=15\r\n阀门=4"));
}

TEST_F(Subtotals, SubDirectlyAboveSubAndCaseInsensitiveNames) {
    // The upper SUB row gets an empty table because another SUB row follows at once; Pipe and PIPE
    // merge under the first spelling (1 + 2 = 3), and the blank-named row is not listed.
    load("\t\t\t\tSUB\n\t\t\t\tSUB\n\t\tPipe\t\t1\n\t\tPIPE\t\t2\n\t\t \t\t5\n");
    settle();
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n"));
    EXPECT_EQ(at(Formula, 2), u8("SUB\r\nPipe=3"));
}

TEST_F(Subtotals, ABlockOfManyNamesGroupsThemAllInOrder) {
    QByteArray rows = "\t\t\t\tSUB\n\t\t  first\tm\t1\n";
    QString expected = u8("SUB\r\nfirst=1"); // the table is trimmed
    for (int i = 0; i < 40; ++i) {
        rows += "\t\tname" + QByteArray::number(i) + "\tm\t" + QByteArray::number(i + 1) + "\n";
        // NAME5 adds 10 to name5 and Name39 adds 0.5 to name39, so those lines read name5=16 and
        // name39=40.5.
        const double value = i + 1 + (i == 5 ? 10 : 0) + (i == 39 ? 0.5 : 0);
        expected += u8("\r\nname%1=%2").arg(i).arg(value);
    }
    // Repeats in other letter cases, past the names a short block holds.
    rows += "\t\tNAME5\tm\t10\n\t\tName39\tm\t0.5\n";
    load(rows.constData());
    settle();
    EXPECT_EQ(at(Formula, 1), expected);
}

TEST_F(Subtotals, SujSumsUnnamedPartsSkippingAsides) {
    // SUJ on row 1 takes 1.2 + 0.8 = 2, passing over the "&" row (9) and stopping at the named 弯头
    // row; row 6 divides 50 by its 100m unit to get 0.5.
    load("\t\t风管\t\tSUJ\n\t\t\t\t1.2\n&\t\t\t\t9\n\t\t\t\t0.8\n\t\t弯头\t\t5\n"
         "\t\t风管\t100m\t2*SUJ\n\t\t\t\t50\n");
    settle();
    EXPECT_EQ(sub(1), u8("2"));
    EXPECT_EQ(at(Location, 1), u8("∑"));
    EXPECT_EQ(at(Formula, 1), u8("SUJ[统筹小计]"));
    EXPECT_EQ(sub(6), u8("50")); // the 2* is dropped
    EXPECT_EQ(qty(6), u8("0.5"));
}

TEST_F(Subtotals, InsertSubRowIsEvaluatedByTheNotification) {
    load("\t\t管道\tm\t3\n\t\t管道\tm\t4\n");
    calc.fullRecalculation();
    doc.detail.setCurrentCell(Formula, 1);
    // No full recalculation follows the insertion, yet the new SUB row already holds 3 + 4 = 7,
    // and the old row 1 has moved to row 2.
    insertSubtotalRows(doc.detail, nullptr, QStringLiteral("SUB"));
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n管道=7"));
    EXPECT_EQ(at(Name, 2), u8("管道"));
    doc.detail.setSelection({CellRange{Formula, 1, Formula, 2}});
    // With two rows selected, the SUB table moves down two rows to row 3; the SUJ row takes row 1
    // and row 2 is left with an empty formula.
    insertSubtotalRows(doc.detail, nullptr, QStringLiteral("SUJ"));
    EXPECT_EQ(at(Formula, 1), u8("SUJ[统筹小计]"));
    EXPECT_EQ(at(Formula, 2), u8(""));
    EXPECT_EQ(at(Formula, 3), u8("SUB\r\n管道=7"));
}

TEST_F(Subtotals, ExtractionLiftsEveryTable) {
    load("\t\t给水\t\tSUB\n\t\t管道\tm\t3\n\t\t阀门\t个\t2\n"
         "\t\t排水\t\tSUB\n\t\t管道\t10m\t5\n");
    settle();
    // Each SUB row becomes a "*" heading named after its own row, followed by its entries; the 10m
    // entry's 5 becomes 0.5.
    buildSummary(doc, SummaryMode::SubTables, SummarySort::None);
    const char* expected[][4] = {
        {"*", "给水", "", ""}, {"", "管道", "m", "3"}, {"", "阀门", "个", "2"},
        {"*", "排水", "", ""}, {"", "管道", "10m", "0.5"},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sum(summarycol::Code, i + 1), u8(expected[i][0])) << i;
        EXPECT_EQ(sum(summarycol::Name, i + 1), u8(expected[i][1])) << i;
        EXPECT_EQ(sum(summarycol::Unit, i + 1), u8(expected[i][2])) << i;
        EXPECT_EQ(sum(summarycol::Quantity, i + 1), u8(expected[i][3])) << i;
    }
    EXPECT_EQ(doc.summary.rowCount(), 1 + 5 + 10);
    EXPECT_TRUE(doc.summary.note(0, 1).isEmpty()); // no source-row list
}
