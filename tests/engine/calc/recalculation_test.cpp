/*
 * Tests how CalcEngine keeps detail rows up to date. A typed edit recalculates the rows that read
 * the changed variable, following chains, SUM ranges and SUB rows. fullRecalculation reworks every
 * row, reformats with the document pattern and lists cyclic rows. In the rows text, the fifth tab
 * field holds the formula and the ninth the variable name the row defines.
 */
#include "tests/engine/calc/calcfixture.h"

using namespace quantor;
using namespace quantor::detailcol;

using Recalculation = CalcFixture;

TEST_F(Recalculation, EditUpdatesRowsUsingTheVariable) {
    // Row 1 computes B*2 from row 2, which defines B as 5, giving 10; after 7 is typed into row 2
    // it gives 14.
    load("\t\ta\t\tB*2\t\t\t\tA\n\t\tb\t\t5\t\t\t\tB\n");
    settle();
    EXPECT_EQ(sub(1), u8("10"));
    type(Formula, 2, "7");
    EXPECT_EQ(sub(1), u8("14"));
}

TEST_F(Recalculation, WithoutRealTimeOnlyTheEditedRowChanges) {
    load("\t\ta\t\tB*2\n\t\tb\t\tC+1\t\t\t\tB\n\t\tc\t\t5\t\t\t\tC\n");
    settle();
    EXPECT_EQ(sub(1), u8("12"));
    // With real-time calculation turned off through calc.settings(), an edit updates only its own
    // row.
    calc.settings().realTimeCalc = false;
    type(Formula, 3, "7");
    EXPECT_EQ(sub(3), u8("7"));
    EXPECT_EQ(sub(2), u8("6"));
    EXPECT_EQ(sub(1), u8("12"));
    calc.fullRecalculation(); // one pass settles the chain
    EXPECT_EQ(sub(2), u8("8"));
    EXPECT_EQ(sub(1), u8("16"));
}

TEST_F(Recalculation, ChainsFollowToTheEnd) {
    load("\t\ta\t\t2\t\t\t\tA\n\t\tb\t\tA*2\t\t\t\tB\n\t\tc\t\tB*2\n");
    settle();
    EXPECT_EQ(sub(3), u8("8"));
    // Typing 3 into row 1 reaches two levels: B = 3 * 2 = 6, then row 3 = 6 * 2 = 12.
    type(Formula, 1, "3");
    EXPECT_EQ(sub(2), u8("6"));
    EXPECT_EQ(sub(3), u8("12"));
}

TEST_F(Recalculation, SubRowsAboveFollowBelowDoNot) {
    load("\t\t\t\tSUB\n\t\t管道\tm\t3\n\t\t\t\tSUB\n\t\t管道\tm\t4\n");
    settle();
    // Row 1 shows row 2's 10. Row 4's later 6 reaches only the SUB row at row 3, and row 1 keeps
    // 10.
    type(Formula, 2, "10");
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n管道=10"));
    type(Formula, 4, "6");
    EXPECT_EQ(at(Formula, 3), u8("SUB\r\n管道=6"));
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n管道=10"));
}

TEST_F(Recalculation, SumRowsFollowAMatchingVariable) {
    load("\t\ts\t\tSUM(X)\n\t\ta\t\t2\t\t\t\tX1\n\t\tr\t\tSUM(X1:2)\n\t\tb\t\t3\t\t\t\tX2\n");
    settle();
    // SUM(X) adds X1 and X2, 2 + 3 = 5. SUM(X1:2) also covers X1 to X2, so both rows read 10 once
    // X1 is 7.
    EXPECT_EQ(sub(1), u8("5"));
    type(Formula, 2, "7");
    EXPECT_EQ(sub(1), u8("10"));
    EXPECT_EQ(sub(3), u8("10"));
}

// A sum follows a change of what its rows read, and a row that sums itself
// is named once.
TEST_F(Recalculation, SumsFollowThroughTheRowsTheyTake) {
    load("\t\ta\t\t2\t\t\t\tB1\n\t\tb\t\tB1*3\t\t\t\tA1\n\t\tc\t\tSUM(A)\n"
         "\t\td\t\tSUM(A)*2\n\t\te\t\tSUM(C)\t\t\t\tC1\n");
    settle();
    EXPECT_EQ(sub(3), u8("6"));
    type(Formula, 1, "5");
    EXPECT_EQ(sub(2), u8("15"));
    EXPECT_EQ(sub(3), u8("15"));
    EXPECT_EQ(sub(4), u8("30"));
    // The edit's recalculation reports no cycle. A full pass names row 5, which defines C1 and
    // sums C, exactly once.
    EXPECT_EQ(calc.cyclicRows(), std::vector<int>{});
    calc.fullRecalculation();
    EXPECT_EQ(calc.cyclicRows(), std::vector<int>{5});
}

TEST_F(Recalculation, PatternChangeReformatsInOnePass) {
    load("\t\ta\t\t1/3\n\t\tb\t\t2/3\t2\n");
    // The default pattern shows 1/3 as 0.333.
    calc.fullRecalculation();
    EXPECT_EQ(sub(1), u8("0.333"));
    doc.patternText = QStringLiteral("0.#");
    calc.fullRecalculation();
    EXPECT_EQ(sub(1), u8("0.3"));
    EXPECT_EQ(sub(2), u8("0.7"));
    // 1.4 is 0.7 times the row's 2, which only the rounded subtotal gives; 2/3 times 2 would show
    // 1.3.
    EXPECT_EQ(qty(2), u8("1.4"));
}

TEST_F(Recalculation, InvalidFormulaDoesNotStopThePass) {
    load("\t\ta\t\t2+*3\n\t\tb\t\t4\n");
    calc.fullRecalculation();
    EXPECT_EQ(sub(1), u8("公式错误"));
    EXPECT_EQ(sub(2), u8("4"));
    // A parse error is shown in the subtotal and is not sent to host.formulaFailed. The pass still
    // finishes, clears both busy flags and reports progress.
    EXPECT_TRUE(host.failures.empty());
    EXPECT_FALSE(calc.isRecalculating());
    EXPECT_FALSE(doc.detail.isUpdating());
    EXPECT_GT(host.progressCalls, 0);
}

TEST_F(Recalculation, RowsWithoutFormulaKeepTheirValues) {
    load("\t\ta\t\t\t\t5\t5\n");
    calc.fullRecalculation();
    // Values already in the row are kept when its formula field is empty.
    EXPECT_EQ(sub(1), u8("5"));
    EXPECT_EQ(qty(1), u8("5"));
}

TEST_F(Recalculation, SubRowsAboveSeeChangesMadeWithoutEvaluation) {
    // A renamed item does not evaluate anything; the next edit below the
    // SUB row must still show the new name in its table.
    load("\t\t\t\tSUB\n\t\t管道\tm\t3\n**\n\t\t阀门\tm\t1\n");
    settle();
    type(Formula, 4, "2");
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n管道=3"));
    type(Name, 2, "钢管");
    type(Formula, 4, "5");
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n钢管=3"));
    doc.patternText = QStringLiteral("0.#");
    type(Multiplier, 2, "1.25");
    type(Formula, 4, "6");
    // 3 * 1.25 = 3.75 shows as 3.8 under the 0.# pattern, so the multiplier change reached the SUB
    // table too.
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n钢管=3.8"));
}
