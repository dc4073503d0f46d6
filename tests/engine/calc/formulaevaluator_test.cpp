/*
 * Tests FormulaEvaluator, which parses a formula with setFormula and binds variable names to
 * positions with setVariables or a shared VariableIndex. It then evaluates against a vector of
 * long double values, returning nullopt when parsing or the arithmetic fails. A parse error sets
 * hasError, errorMessage and errorPosition and leaves no expression; a later setFormula clears
 * them. The formula is stored lower-cased, functions work in degrees, and results keep long double
 * precision.
 */
#include "engine/calc/formulaevaluator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quantor;

namespace {

struct Case {
    const char16_t* formula;
    std::optional<long double> expected; // nullopt: fails
    const char16_t* message = nullptr;   // parse error message, when there is one
};

// Variables a = 2, b = -3, x1 = 0.5, c = 0.
const QStringList Names{QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("b"),
                        QStringLiteral("X1"), QStringLiteral("c")};
// Matched to Names by position, so the name "0" sits at index 0 with value 0.
const std::vector<long double> Values{0, 2, -3, 0.5, 0};

// Sets the formula, then the names, then evaluates with Values. The caller reuses one evaluator,
// so each call replaces the previous formula.
std::optional<long double> eval(FormulaEvaluator& calc, const QString& formula) {
    calc.setFormula(formula);
    calc.setVariables(Names);
    return calc.evaluate(Values);
}

} // namespace

TEST(FormulaEvaluator, Cases) {
    // Worked signs: -2^2 is 4 because the minus belongs to the number token 2 before the power.
    // -a^2 is -4 because the minus negates the term a^2 = 4. Powers group left, so 2^3^2 is
    // (2^3)^2 = 64.
    const Case cases[] = {
        // Signs: a negative number token, a negated term, no sign after an operator.
        {u"-2*3", -6},
        {u"-2^2", 4},
        {u"-a^2", -4},
        {u"+3", 3},
        {u"2+-3", std::nullopt, u"公式错误"},
        {u"2+(-3)", -1},
        {u"-(2+1)*2", -6},
        {u"(-2)*3", -6},
        {u"--2", std::nullopt, u"公式错误"},
        {u"- 2", -2},
        // Powers: left-associative, one number or variable as exponent.
        {u"2^3^2", 64},
        {u"2^(-1)", 0.5},
        {u"2^-1", std::nullopt, u"公式错误"},
        {u"2^(1+1)", std::nullopt, u"公式错误"},
        {u"(-8)^(1/3)", std::nullopt, u"公式错误"},
        {u"2^a", 4},
        {u"2^(b)", 0.125},
        {u"3*2^2", 12},
        {u"0^0", 1},
        {u"0^0.5", 0},
        {u"0^(-1)", std::nullopt},
        {u"(-8)^0.5", std::nullopt},
        {u"4^0.5", 2},
        // Structure.
        {u"2(3)", std::nullopt, u"公式错误"},
        {u"(1+2)*3", 9},
        {u"((1+2)", std::nullopt},
        {u"1+2)", std::nullopt},
        {u"()", std::nullopt, u"公式错误"},
        {u"", std::nullopt, u"公式错误"},
        {u"1 + 2 * 3", 7},
        {u"8/4/2", 1},
        {u"7-2-1", 4},
        // Functions, in degrees.
        {u"sin(30)", 0.5L},
        {u"SIN(30)", 0.5L},
        {u"sin30", std::nullopt, u"公式错误"},
        {u"cos(60)", 0.5L},
        {u"tan(45)", 1},
        {u"ctg(45)", 1},
        {u"ctg(0)", std::nullopt},
        {u"arcsin(0.5)", 30},
        {u"arccos(0.5)", 60},
        {u"arctg(1)", 45},
        {u"arctan(1)", 45},
        {u"arcctg(1)", 45},
        {u"arcsin(2)", std::nullopt},
        {u"log(100)", std::log(100.0L)},
        {u"ln(0)", std::nullopt},
        {u"ln(-1)", std::nullopt},
        {u"exp(0)", 1},
        {u"exp(100000)", std::nullopt},
        {u"exp(-100000)", 0},
        {u"int(-2.7)", -2},
        {u"int(2.7)", 2},
        {u"sgn(0)", 0},
        {u"sign(-4)", -1},
        {u"abs(b)", 3},
        {u"sqrt(16)", 4},
        {u"sqrt(-1)", std::nullopt},
        {u"sqr(3)", 9},
        {u"sh(0)", 0},
        {u"ch(0)", 1},
        {u"th(0)", 0},
        {u"cth(0)", std::nullopt},
        {u"sech(0)", 1},
        {u"sec(60)", 2},
        {u"cosec(30)", 2},
        {u"sin(-30)", -0.5L},
        {u"sqrt(sqr(3)+sqr(4))", 5},
        // Numbers.
        {u"1.5e-2", 0.015L},
        {u"1.5E2", 150},
        {u"2e+3", 2000},
        {u"1.e2", std::nullopt, u"错误的号码？"},
        {u"1e", std::nullopt, u"错误的号码？"},
        {u"1.", std::nullopt, u"错误的号码？"},
        {u"1e99999", std::nullopt},
        {u"1e-99999", 0},
        {u".5", std::nullopt, u"公式错误"},
        // Variables: case ignored, first position, unknown names fail.
        {u"a*x1", 1},
        {u"A+B", -1},
        {u"x1*4", 2},
        {u"zz+1", std::nullopt, u"公式错误"},
        {u"_+1", std::nullopt, u"公式错误"},
        // Failures while evaluating.
        {u"1/0", std::nullopt},
        {u"1/c", std::nullopt},
        {u"0/0", std::nullopt},
        {u"1e4000*1e4000", std::nullopt},
        {u"1e-4000*1e-4000", 0},
        {u"2米", std::nullopt, u"公式错误"},
        {u"2×3", std::nullopt, u"公式错误"},
    };
    // One evaluator serves all cases. A case without a message checks only the result, so
    // evaluation failures such as 1/0 or 0^(-1) leave the message unchecked.
    FormulaEvaluator calc;
    for (const Case& c : cases) {
        const QString formula = QString::fromUtf16(c.formula);
        SCOPED_TRACE(formula.toStdString());
        const auto got = eval(calc, formula);
        if (c.expected) {
            ASSERT_TRUE(got.has_value());
            // Results are compared as doubles within 1e-12. log(100) must equal std::log, the
            // natural logarithm, and int(-2.7) gives -2, cutting toward zero.
            EXPECT_NEAR(double(*got), double(*c.expected), 1e-12);
        } else {
            EXPECT_FALSE(got.has_value());
        }
        // When a parse error is expected, the evaluator must also report hasError and keep no
        // parsed expression.
        if (c.message) {
            EXPECT_TRUE(calc.hasError());
            EXPECT_EQ(calc.errorMessage(), QString::fromUtf16(c.message));
            EXPECT_FALSE(calc.hasExpression());
        }
    }
}

TEST(FormulaEvaluator, ResultsAreExtendedPrecision) {
    FormulaEvaluator calc;
    calc.setFormula(QStringLiteral("1/3"));
    // EXPECT_EQ rather than a tolerance: the result must equal the long double division exactly.
    EXPECT_EQ(*calc.evaluate(), 1.0L / 3.0L);
    calc.setFormula(QStringLiteral("0.1+0.2"));
    EXPECT_EQ(*calc.evaluate(), 0.1L + 0.2L);
    // 2^53 + 1 is exact in 80 bits, not in a double.
    calc.setFormula(QStringLiteral("9007199254740992+1-9007199254740992"));
    EXPECT_EQ(*calc.evaluate(), 1.0L);
}

TEST(FormulaEvaluator, FormulaIsStoredLowerCaseAndStartsAsZero) {
    FormulaEvaluator calc;
    // A new evaluator holds the formula "0" and evaluates it without any variables.
    EXPECT_EQ(calc.formula(), QStringLiteral("0"));
    EXPECT_EQ(*calc.evaluate(), 0);
    calc.setFormula(QStringLiteral("SQRT(A)"));
    // Lower-casing applies to function names and variable names alike.
    EXPECT_EQ(calc.formula(), QStringLiteral("sqrt(a)"));
}

TEST(FormulaEvaluator, RebindsNamesWhenVariablesChange) {
    FormulaEvaluator calc;
    calc.setFormula(QStringLiteral("b*2"));
    calc.setVariables(QStringList{QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("b")});
    const std::vector<long double> v1{0, 1, 5};
    // With b at index 2 the result is 5 * 2 = 10. After the second list b is at index 1, so the
    // same formula gives 7 * 2 = 14.
    EXPECT_EQ(*calc.evaluate(v1), 10);
    calc.setVariables(QStringList{QStringLiteral("0"), QStringLiteral("b")});
    const std::vector<long double> v2{0, 7};
    EXPECT_EQ(*calc.evaluate(v2), 14);
    // A list too short for the bound index fails instead of reading past it.
    const std::vector<long double> shortValues{0};
    // b is still bound to index 1, which a one-element list lacks.
    EXPECT_FALSE(calc.evaluate(shortValues).has_value());
}

TEST(FormulaEvaluator, SharedIndexTakesTheFirstDefinition) {
    auto index = std::make_shared<const VariableIndex>(
        QStringList{QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("a"),
                    QStringLiteral("管道")});
    // Lookup ignores case and returns the first of the duplicate spellings: index 1, not 2.
    EXPECT_EQ(index->indexOf(u"a"), 1);
    EXPECT_EQ(index->indexOf(u"b"), -1);
    FormulaEvaluator calc;
    const std::vector<long double> values{0, 3, 4, 5};
    // Both a and A read index 1, so the sum is 3 + 3 = 6; the 4 at index 2 is never used.
    EXPECT_EQ(*calc.evaluate(QStringLiteral("a+A"), index, values), 6);
}

TEST(FormulaEvaluator, ParseErrorLeavesObjectUsable) {
    FormulaEvaluator calc;
    calc.setFormula(QStringLiteral("2+*3"));
    EXPECT_TRUE(calc.hasError());
    // The reported position of the error in "2+*3" is greater than zero.
    EXPECT_GT(calc.errorPosition(), 0);
    calc.setFormula(QStringLiteral("2+3"));
    EXPECT_FALSE(calc.hasError());
    // The failed parse leaves nothing behind that stops the next formula.
    EXPECT_EQ(*calc.evaluate(), 5);
}

TEST(FormulaEvaluator, DeepNestingDoesNotOverflowItsStack) {
    QString f;
    for (int i = 0; i < 2000; ++i)
        f += QStringLiteral("(1+");
    f += u'1';
    for (int i = 0; i < 2000; ++i)
        f += u')';
    FormulaEvaluator calc;
    calc.setFormula(f);
    // 2000 levels, each adding 1, around a final 1 give 2000 + 1 = 2001.
    EXPECT_EQ(*calc.evaluate(), 2001);
}
