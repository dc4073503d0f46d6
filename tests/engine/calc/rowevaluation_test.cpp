#include "tests/engine/calc/calcfixture.h"

#include "engine/calc/calctexts.h"

using namespace quantor;
using namespace quantor::detailcol;

using RowEvaluation = CalcFixture;

TEST_F(RowEvaluation, FormulaCasesShowSubtotalAndQuantity) {
    const struct {
        const char* unit;
        const char* formula;
        const char* multiplier;
        const char* subtotal;
        const char* quantity;
    } cases[] = {
        {"m", "2*3", "", "6", "6"},
        {"100m", "250", "2", "250", "5"},
        {"10m2", "25", "", "25", "2.5"},
        {"m", "4", "2台", "4", "8"},
        {"m", "4", "3×2", "4", "128"},       // "×" dropped: 32
        {"m", "4", "2*(1", "4", "倍数错误"},
        {"m", "4", ".5", "4", "倍数错误"},
        {"m", "4", "50%", "4", "200"},        // "%" dropped: 50
        {"m", "4", "2 *3", "4", "24"},        // spaces removed from the cell
        {"m", "2*3]x[", "", "公式错误", ""},
        {"m", "[待定]", "", "", ""},
        {"m", "summer*2", "", "公式错误", "SUM中变量非法"},
        {"m", "SUM()", "", "公式错误", "SUM中变量非法"},
        {"m", "SUM(X:5)", "", "公式错误", "SUM中变量非法"},
        {"m", "SUM(X1:a)", "", "公式错误", "SUM中变量非法"},
        {"m", "SUMU(a)", "", "公式错误", ""},
        {"m", "（1+2）×3", "", "9", "9"},
        {"m", "1/0", "", "公式错误", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " | " + c.multiplier);
        Document d;
        CalcEngine e(d);
        d.detail.setText(Unit, 5, u8(c.unit));
        d.detail.setText(Multiplier, 5, u8(c.multiplier));
        d.detail.setText(Formula, 5, u8(c.formula));
        EXPECT_EQ(d.detail.text(Subtotal, 5), u8(c.subtotal));
        EXPECT_EQ(d.detail.text(Quantity, 5), u8(c.quantity));
    }
}

TEST_F(RowEvaluation, DisplayTextReplacesTheTypedFormula) {
    type(Formula, 1, "（1+2）*3[外墙");
    EXPECT_EQ(at(Formula, 1), u8("(1+2)*3[外墙"));
    type(Formula, 2, "suj");
    EXPECT_EQ(at(Formula, 2), u8("SUJ[统筹小计]"));
}

TEST_F(RowEvaluation, VariablesAndTheirDependants) {
    load("\t\t管道\tm\t2*3\t\t\t\tA\n\t\t阀门\t个\tA*2\n");
    calc.fullRecalculation(); // A is evaluated before the row that reads it
    EXPECT_EQ(sub(1), u8("6"));
    EXPECT_EQ(qty(1), u8("6"));
    EXPECT_EQ(sub(2), u8("12"));
    type(Formula, 1, "4");
    EXPECT_EQ(qty(2), u8("8"));
    EXPECT_EQ(doc.detail.background(Subtotal, 1), quantor::ColourSettings{}.amount);
    EXPECT_EQ(doc.detail.background(Quantity, 1), colours::Yellow);
}

TEST_F(RowEvaluation, QuantityComesFromTheDisplayedSubtotal) {
    doc.patternText = QStringLiteral("0.#");
    type(Multiplier, 1, "2");
    type(Formula, 1, "1.25");
    EXPECT_EQ(sub(1), u8("1.3"));
    EXPECT_EQ(qty(1), u8("2.6"));
    EXPECT_EQ(doc.detail.note(Multiplier, 1), u8("2"));
}

TEST_F(RowEvaluation, TopmostDefinitionWinsButSumAddsAll) {
    load("\t\ta\t\t2\t\t\t\tA\n\t\tb\t\t5\t\t\t\tA\n\t\tc\t\tA\n\t\td\t\tSUM(A)\n");
    settle();
    EXPECT_EQ(sub(3), u8("2"));
    EXPECT_EQ(sub(4), u8("7"));
}

TEST_F(RowEvaluation, SumIncludesTheRowsOwnPreviousQuantity) {
    load("\t\ta\t\t2\t\t\t\tA\n\t\tb\t\tSUM(A)\t\t\t\tA1\n");
    calc.fullRecalculation();
    EXPECT_EQ(sub(2), u8("2")); // own quantity was empty
    calc.fullRecalculation();
    EXPECT_EQ(sub(2), u8("4")); // now it counts itself
}

// SUM(X) takes every row whose variable equals X (X ending with a digit) or
// begins with X (otherwise), letter case counting, and whose quantity is not
// empty; the names around X in code-unit order are there to be left out.
TEST_F(RowEvaluation, SumTakesNamesByRuleB) {
    load("\t\ta\t\t1\t\t\t\tA\n"
         "\t\tb\t\t2\t\t\t\tA1\n"
         "\t\tc\t\t4\t\t\t\tA12\n"
         "\t\td\t\t8\t\t\t\tAB\n"
         "\t\te\t\t16\t\t\t\ta1\n"
         "\t\tf\t\t32\t\t\t\tB1\n"
         "\t\tg\t\t64\t\t\t\tA-1\n"
         "\t\th\t\t128\t\t\t\t@A\n"
         "\t\ti\t\t-256\t\t\t\tA~\n"
         "\t\tj\t\t\t\t\t\tA2\n" // no formula: no quantity, not taken
         "\t\tk\t\t512\t\t\t\t管1\n"
         "\t\tl\t\t1024\t\t\t\t管道\n"
         "\t\tm\t\t0.5\t\t\t\tA1\n"
         "\t\tn\t\t3\t2*(1\t\t\tE1\n"); // quantity "倍数错误"
    const int first = 15;
    const struct {
        const char* formula;
        const char* subtotal;
    } cases[] = {
        {"SUM(A)", "-176.5"},         // A A1 A12 AB A-1 A~ and A1 again
        {"SUM(A1)", "2.5"},           // A1 twice, not A12
        {"SUM(A12)", "4"},
        {"SUM(a)", "16"},
        {"SUM(AB)", "8"},
        {"SUM(A2)", "0"},             // defined, but without a quantity
        {"SUM(C)", "0"},              // no such name
        {"SUM(@)", "128"},
        {"SUM(管)", "1536"},
        {"SUM(A)*2", "-353"},
        {"SUM(A1)+SUM(B)", "34.5"},
        {"SUM(B)-SUM(A12)*2", "24"},
        {"SUM(E)", "公式错误"},       // a quantity that is no number
        {"2*SUM(A1)", "5"},
    };
    int row = first;
    for (const auto& c : cases)
        doc.detail.setText(Formula, row++, u8(c.formula));
    settle();
    row = first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(sub(row++), u8(c.subtotal));
    }
    // Both rows that sum A follow a change of one of its rows at once.
    type(Formula, 2, "3");
    EXPECT_EQ(sub(first), u8("-175.5"));
    EXPECT_EQ(sub(first + 9), u8("-351"));
    EXPECT_EQ(sub(first + 1), u8("3.5"));
}

TEST_F(RowEvaluation, SumRangeListsNames) {
    load("\t\ta\t\t1\t\t\t\tX1\n\t\tb\t\t2\t\t\t\tX2\n\t\tc\t\t4\t\t\t\tX3\n"
         "\t\td\t\tSUM(X1:3)\n\t\te\t\tSUM(X3:1)\n\t\tf\t\tSUM(X1:5)\n");
    settle();
    EXPECT_EQ(sub(4), u8("7"));
    EXPECT_EQ(sub(5), u8("4"));
    EXPECT_EQ(sub(6), u8("公式错误")); // X4 and X5 are not defined
    EXPECT_EQ(qty(6), u8(""));
}

TEST_F(RowEvaluation, BlockSumsUpAndDown) {
    // SUMJ stops at the previous SUMJ row; rule A takes L, L1, L23, not LB.
    load("\t\ta\t\t1\t\t\t\tL1\n\t\tb\t\tSUMJ(L)\n\t\tc\t\t2\t\t\t\tL2\n"
         "\t\td\t\t4\t\t\t\tLB\n\t\te\t\t8\t\t\t\tL\n\t\tf\t\tSUMJ(L)\n"
         "\t\tg\t\tSUMJA(L)\n\t\th\t\t16\t\t\t\tL5\n\t\ti\t\tSUMJA(L)\n");
    settle();
    EXPECT_EQ(sub(2), u8("1"));
    EXPECT_EQ(sub(6), u8("10"));
    EXPECT_EQ(sub(7), u8("16"));
}

TEST_F(RowEvaluation, NeighbourSums) {
    load("\t\ta\t\t1\n\t\tb\t\t2\n\t\tc\t\tSUMU(5)\n\t\td\t\t-3\n\t\te\t\t-1\n"
         "\t\tf\t\t2*SUMU(2)\n\t\tg\t\tSUMD(1)+1\n\t\th\t\t10\n");
    calc.fullRecalculation(); // row 8 is evaluated before the row above it reads it
    EXPECT_EQ(sub(3), u8("3"));        // rows 2 and 1 only
    EXPECT_EQ(sub(6), u8("公式错误")); // 2*-4
    EXPECT_EQ(sub(7), u8("11"));
}

TEST_F(RowEvaluation, HeadingsAndRemarkOnlyFormulas) {
    load("*\t\t给水\t\t2*3\n\t\ta\t\t5\n");
    calc.fullRecalculation();
    EXPECT_EQ(sub(1), u8(""));
    EXPECT_EQ(qty(1), u8(""));
    type(Formula, 2, "[待定]");
    EXPECT_EQ(sub(2), u8(""));
    EXPECT_EQ(qty(2), u8("5")); // the quantity stays
    load("* \t\t给水\t\t2*3\n");
    calc.fullRecalculation();
    EXPECT_EQ(sub(1), u8("6")); // "* " is no mark
}

TEST_F(RowEvaluation, VariableNamesOfDigitsAreRefused) {
    type(Variable, 3, "12");
    EXPECT_EQ(at(Variable, 3), u8(""));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.texts()[0], calctext::DigitsOnlyVariable);
    EXPECT_EQ(doc.detail.currentRow(), 3);
    EXPECT_EQ(doc.detail.currentColumn(), Variable);
    EXPECT_EQ(doc.detail.background(Variable, 3), colours::Window);
    type(Variable, 4, "A12");
    EXPECT_EQ(at(Variable, 4), u8("A12"));
    EXPECT_EQ(doc.detail.background(Variable, 4), ColourSettings{}.variable);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(RowEvaluation, NameBracesAndUnitPropagation) {
    load("\t\t管道\tm\n**\t\t管道\n\t\t管道\n\t\t阀门\n***\t\t管道\n");
    type(Name, 4, "弯头{90度}");
    EXPECT_EQ(at(Name, 4), u8("弯头(90度)"));
    type(Unit, 1, "10m");
    EXPECT_EQ(at(Unit, 2), u8(""));    // section rows are passed over
    EXPECT_EQ(at(Unit, 3), u8("10m"));
    EXPECT_EQ(at(Unit, 5), u8("10m")); // subsection rows are not
}

TEST_F(RowEvaluation, GrowthNearTheEnd) {
    EXPECT_EQ(doc.detail.rowCount(), 1001);
    type(Remark, 980, "x");
    EXPECT_EQ(doc.detail.rowCount(), 1031);
    calc.fullRecalculation(); // a full recalculation never grows the sheet
    EXPECT_EQ(doc.detail.rowCount(), 1031);
}

TEST_F(RowEvaluation, FailuresAskForTheDiagnosisOnlyWhenEdited) {
    type(Formula, 1, "2+*3");
    EXPECT_EQ(host.failures, std::vector<int>{1});
    EXPECT_EQ(doc.detail.background(Subtotal, 1), colours::Red);
    calc.fullRecalculation();
    EXPECT_EQ(host.failures.size(), 1u);
    calc.settings().openDiagnosisOnError = false;
    type(Formula, 2, "2+*3");
    EXPECT_EQ(host.failures.size(), 1u);
}

TEST_F(RowEvaluation, SumRowWithAValueOfItsOwnDoesNotLoop) {
    load("∑\t\t合计\t\t2*3\n");
    type(Formula, 1, "2*3");
    EXPECT_EQ(sub(1), u8("6"));
    type(Multiplier, 1, "2");
    EXPECT_EQ(qty(1), u8("12"));
}
