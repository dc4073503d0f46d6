/*
 * Tests for building the summary sheet from the detail rows, in three modes: whole project, by
 * system and by code, with optional sorting. The tests also cover reverse lookup from a summary
 * row back to its detail rows, batch renaming through the summary, the selection sum and what
 * showing the summary page does. A summary row's column-0 note lists its source detail rows
 * separated by "\r". Reverse lookup and batch renaming read that list first.
 */
#include "tests/engine/calc/calcfixture.h"

#include "engine/calc/summary.h"

using namespace quantor;
using namespace quantor::detailcol;

using Summary = CalcFixture;

namespace {
// Shared rows: one item before any "*" heading, two systems, and a system with no items at the
// end.
const char* Systems = "\t\t前置\t\t1\n*\t\t给水系统\n\t\t管道\tm\t10\n\t\t阀门\t个\t2\n"
                      "*\t\t排水系统\n\t\t管道\tm\t5\n*\t\t空系统\n";
}

TEST_F(Summary, WholeProjectAndBySystem) {
    load(Systems);
    calc.fullRecalculation();
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
    // The header plus 前置, 管道 and 阀门; 管道 merges rows 3 and 6 (10 + 5 = 15), and its note lists both
    // rows.
    ASSERT_EQ(doc.summary.rowCount(), 4);
    EXPECT_EQ(sum(summarycol::Name, 1), u8("前置"));
    EXPECT_EQ(sum(summarycol::Name, 2), u8("管道"));
    EXPECT_EQ(sum(summarycol::Quantity, 2), u8("15"));
    EXPECT_EQ(doc.summary.note(0, 2), u8("3\r6"));
    EXPECT_EQ(sum(summarycol::Name, 3), u8("阀门"));
    EXPECT_EQ(doc.summary.note(0, 0), u8("0"));
    EXPECT_TRUE(doc.summary.isColumnHidden(summarycol::Formula));

    // 前置 sits above the first heading and is left out, while the empty system keeps its heading:
    // six lines plus the header.
    buildSummary(doc, SummaryMode::BySystem, SummarySort::None);
    const char* lines[][3] = {{"*", "给水系统", ""}, {"", "管道", "10"}, {"", "阀门", "2"},
                              {"*", "排水系统", ""}, {"", "管道", "5"},  {"*", "空系统", ""}};
    ASSERT_EQ(doc.summary.rowCount(), 7);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sum(summarycol::Code, i + 1), u8(lines[i][0])) << i;
        EXPECT_EQ(sum(summarycol::Name, i + 1), u8(lines[i][1])) << i;
        EXPECT_EQ(sum(summarycol::Quantity, i + 1), u8(lines[i][2])) << i;
    }
    // The header row's column-0 note differs by mode: "0" for the whole project, "1" here.
    EXPECT_EQ(doc.summary.note(0, 0), u8("1"));
}

TEST_F(Summary, AmountsAddAsTheyStandWithThreeDecimals) {
    doc.patternText = QStringLiteral("0.#####");
    // The 100m row's 100 counts as 1 in the merged 管道 line, which keeps the first row's unit "m".
    load("\t\t管道\tm\t1.23456\n\t\t管道\t100m\t100\n\t\t阀门\t个\t1.23456\n");
    calc.fullRecalculation();
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
    EXPECT_EQ(sum(summarycol::Unit, 1), u8("m"));
    EXPECT_EQ(sum(summarycol::Quantity, 1), u8("2.235")); // 1.23456 + 1
    EXPECT_EQ(sum(summarycol::Quantity, 2), u8("1.23456")); // one row: as displayed
}

TEST_F(Summary, ByCodeAndSorting) {
    // The two 1-234 rows merge under the first row's name: 1 + 3 = 4. The row with no code is left
    // out, so there are three lines plus the header.
    load("1-234\t\t乙\t\t1\n2-1\t\t甲\t\t2\n1-234\t\t丙\t\t3\n&\t\t丁\t\t4\n\t\t戊\t\t5\n");
    calc.fullRecalculation();
    buildSummary(doc, SummaryMode::ByCode, SummarySort::None);
    ASSERT_EQ(doc.summary.rowCount(), 4);
    EXPECT_EQ(sum(summarycol::Name, 1), u8("乙"));
    EXPECT_EQ(sum(summarycol::Quantity, 1), u8("4"));
    EXPECT_EQ(sum(summarycol::Code, 3), u8("&"));
    buildSummary(doc, SummaryMode::ByCode, SummarySort::ByCode);
    // Sorting by code puts "&" ahead of "1-234".
    EXPECT_EQ(sum(summarycol::Code, 1), u8("&"));
    EXPECT_EQ(sum(summarycol::Code, 2), u8("1-234"));
    EXPECT_EQ(doc.summary.note(1, 0), u8("2"));
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::ByName);
    // Pinyin order: 丙 bing, 丁 ding, 甲 jia, 戊 wu, 乙 yi.
    EXPECT_EQ(sum(summarycol::Name, 1), u8("丙"));
    EXPECT_EQ(sum(summarycol::Name, 5), u8("乙"));
}

TEST_F(Summary, ReverseLookupByListThenByName) {
    load(Systems);
    calc.fullRecalculation();
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
    // The note "3\r6" gives two detail rows plus a header; column 0 holds the detail row number.
    reverseLookup(doc, 2);
    ASSERT_EQ(doc.reverseLookup.rowCount(), 3);
    EXPECT_EQ(doc.reverseLookup.text(0, 1), u8("3"));
    EXPECT_EQ(doc.reverseLookup.text(Quantity, 2), u8("5"));

    doc.summary.setNote(0, 2, QString());
    doc.detail.setText(Name, 4, u8(" 管道 "));
    // Without a list, names match once trimmed, so " 管道 " joins rows 3 and 6; with an empty
    // summary name only the header remains.
    reverseLookup(doc, 2); // no list: by trimmed name
    EXPECT_EQ(doc.reverseLookup.rowCount(), 4);
    doc.summary.setText(summarycol::Name, 2, QString());
    reverseLookup(doc, 2);
    EXPECT_EQ(doc.reverseLookup.rowCount(), 1);
}

TEST_F(Summary, BatchRenameWritesWithoutEvaluating) {
    load(Systems);
    calc.fullRecalculation();
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
    // Rows 3 and 6 from summary row 2's list are rewritten, and the summary and reverse lookup
    // follow.
    EXPECT_TRUE(batchRename(doc, 2, u8("8-89"), u8("钢管"), u8("100m")));
    EXPECT_EQ(at(Name, 3), u8("钢管"));
    EXPECT_EQ(at(Unit, 6), u8("100m"));
    EXPECT_EQ(qty(3), u8("10")); // not evaluated: the unit counts at the next evaluation
    EXPECT_EQ(sum(summarycol::Name, 2), u8("钢管"));
    EXPECT_EQ(doc.reverseLookup.rowCount(), 3);
    doc.summary.setNote(0, 3, QString());
    // Summary row 3 has lost its list, so the rename fails and detail row 4 keeps its name.
    EXPECT_FALSE(batchRename(doc, 3, u8("x"), u8("y"), u8("z")));
    EXPECT_EQ(at(Name, 4), u8("阀门"));
}

TEST_F(Summary, SelectionSumAndSummaryPage) {
    load("\t\ta\t\t1.5\n\t\tb\t\tx\n\t\tc\t\t2.25\n");
    calc.fullRecalculation();
    // The "x" row's subtotal is no number and is skipped: 1.5 + 2.25 = 3.75.
    EXPECT_EQ(selectionSum(doc.detail, Subtotal, 1, 3, doc.pattern()), u8("求和:3.75"));
    CalcSettings s;
    doc.summary.setRowCount(1);
    // A summary of only its header row asks for the options dialog; after a build, showing the
    // page does nothing unless rebuildSummaryOnShow is set.
    EXPECT_EQ(summaryPageShown(doc, s, nullptr), SummaryPageAction::OpenOptionsDialog);
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
    EXPECT_EQ(summaryPageShown(doc, s, nullptr), SummaryPageAction::Nothing);
    type(Name, 1, "z");
    s.rebuildSummaryOnShow = true;
    EXPECT_EQ(summaryPageShown(doc, s, nullptr), SummaryPageAction::Rebuilt);
    EXPECT_EQ(sum(summarycol::Name, 1), u8("z"));
}

TEST_F(Summary, LongSourceListsKeepWholeRowNumbers) {
    doc.detail.setRowCount(3000);
    for (int r = 1; r < 2000; ++r)
        doc.detail.setText(Name, r, u8("管道"));
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
    const QString list = doc.summary.note(0, 1);
    // The list for 1999 rows is cut to at most groupfield::Id characters but ends on a whole
    // number, so the i-th piece reads i.
    EXPECT_LE(list.size(), groupfield::Id);
    for (const QString& n : list.split(u'\r'))
        EXPECT_EQ(n.toInt(), list.split(u'\r').indexOf(n) + 1);
}
