/*
 * Tests the bracket weight calculator across its three inputs: pipe runs, pipe sets with
 * horizontal and vertical lengths over a storey height, and cable tray supports by width. Each
 * result comes from a support count times a support length times a per-metre steel weight. Results
 * are compared as the text weightText prints, to three decimals, or numerically within a
 * tolerance. Every case makes a fresh BracketCalculator, except the test showing that the
 * per-metre weight of one call carries into the next. The last test checks the shape of the pipe
 * and tray size tables the calculator reads.
 */
#include "engine/calculators/bracketcalculator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quantor;
using namespace quantor::brackets;

namespace {

// The literals are UTF-8 source text, so fromUtf8 is needed for the Chinese steel names to compare
// equal to the calculator's QStrings.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

// Worked case: 20 m of DN50 gives 5 supports of 1.614 m on an angle of 2.422 kg/m. 1.614 × 2.422 =
// 3.909108 kg per support, and × 5 = 19.54554, printed as "19.546"; one support alone prints
// "3.909".
TEST(BracketCalculator, PipeRunWorkedExampleAndItsVariants) {
    const struct {
        const char* what;
        const char* diameter;
        const char* steel;
        const char* length;
        const char* h;
        ArmForm arm;
        const char* weight;
    } cases[] = {
        // n = 5, support 1.614 m, 5 × 1.614 × 2.422
        {"worked example", "DN50", "角钢∠40×4", "20", "0.6", ArmForm::Double, "19.546"},
        {"shorter than the spacing: one support", "DN50", "角钢∠40×4", "3", "0.6", ArmForm::Double,
         "3.909"},
        {"single arm: 0.6+0.0285+0.06", "DN50", "角钢∠40×4", "3", "0.6", ArmForm::Single, "1.668"},
        {"text distance falls back to 0.6", "DN50", "角钢∠40×4", "20", "abc", ArmForm::Double,
         "19.546"},
        {"empty length: one support", "DN40", "角钢∠30×3", "", "0.6", ArmForm::Single, "0.937"},
        {"negative length: none", "DN40", "角钢∠30×3", "-20", "0.6", ArmForm::Single, "0"},
    };
    // Each case gets its own calculator so that a per-metre weight left by an earlier case cannot
    // leak in; the WeightPerMetre test shows that this carry-over happens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BracketCalculator calc;
        const long double kg =
            calc.pipeRun({u8(c.diameter), u8(c.steel), u8(c.length), u8(c.h), c.arm});
        // weightText rounds, so the check is an exact string compare and not a float compare.
        EXPECT_EQ(BracketCalculator::weightText(kg), u8(c.weight));
    }
    // 57 is the outer diameter whose half, 0.0285 m, is the middle term of the single-arm case
    // above.
    EXPECT_NEAR(double(BracketCalculator::supportLength(ArmForm::Double, 57, 0.6)), 1.614, 1e-12);
}

// With no steel named, pipeRun reuses the per-metre weight the calculator holds. A new calculator
// holds none, so the first run weighs 0.
TEST(BracketCalculator, WeightPerMetreIsLeftByTheLastCalculation) {
    BracketCalculator calc;
    EXPECT_EQ(calc.pipeRun({u8("DN50"), QString(), u8("20"), u8("0.6"), ArmForm::Double}), 0);
    calc.pipeSet({}, u8("0.6"), u8("3.3"));
    // The set page went through to DN150's 50×5 angle.
    EXPECT_DOUBLE_EQ(double(calc.weightPerMetre()), 3.77);
    // Same run as the worked example, now at 3.77 kg/m: 5 × 1.614 × 3.77 = 30.4239, printed as
    // "30.424".
    EXPECT_EQ(BracketCalculator::weightText(
                  calc.pipeRun({u8("DN50"), QString(), u8("20"), u8("0.6"), ArmForm::Double})),
              u8("30.424"));
}

TEST(BracketCalculator, PipeSet) {
    BracketCalculator calc;
    // One entry per pipe size, in table order, so index 0 is DN15 and index 5 is DN50 (pipeSizes
    // has 11 entries).
    QList<BracketCalculator::Lengths> rows(11);
    // DN15 single arm on 30×3: 0.6+0.01+0.06 = 0.67 m per support.
    rows[0] = {u8("6"), u8("7")}; // 3 horizontal + 2×2 vertical (H 3.3)
    // DN50 double arm on 40×4: the worked example's 1.614 m.
    rows[5] = {u8("20"), u8("3")}; // 5 horizontal, vertical shorter than a storey: none
    // DN15: 3 + 4 = 7 supports × 0.67 m × 1.373 = 6.43931. DN50: 19.54554. The sum is 25.98485 kg.
    const long double expected = 7 * 0.67L * 1.373L + 5 * 1.614L * 2.422L;
    EXPECT_NEAR(double(calc.pipeSet(rows, u8("0.6"), u8("3.3"))), double(expected), 1e-9);

    // A storey height of 0 or text counts no vertical supports.
    const long double horizontalOnly = 3 * 0.67L * 1.373L + 5 * 1.614L * 2.422L;
    // With no storey height the 7 m vertical length adds nothing, so DN15 keeps only its 3
    // horizontal supports.
    EXPECT_NEAR(double(calc.pipeSet(rows, u8("0.6"), u8("0"))), double(horizontalOnly), 1e-9);
    EXPECT_NEAR(double(calc.pipeSet(rows, u8("0.6"), u8("层高"))), double(horizontalOnly), 1e-9);
}

// Hanger case: 10 m gives 10/2 + 1 = 6 supports of (0.3 × 1.373 + 0.65 × 2 × 0.222) = 0.7005 kg,
// which is 4.203 kg in all.
TEST(BracketCalculator, Trays) {
    using T = BracketCalculator::TraySupport;
    const struct {
        const char* what;
        T type;
        QList<BracketCalculator::TrayRow> rows;
        double kg;
    } cases[] = {
        // 100 mm: (0.1+0.2)×1.373 + (0.6+0.05)×2×0.222 per support, 10/2+1 = 6 supports
        {"hanger",
         T::RodHanger,
         {{u8("100"), u8("10"), u8("100")}},
         (0.3 * 1.373 + 0.65 * 2 * 0.222) * 6},
        {"angle steel, both ways",
         T::AngleSteel,
         {{u8("300"), u8("4"), u8("3")}},
         (0.3 + 0.1 + (0.65 * 2 + 0.2)) * 2.422 * 3 + (0.3 + 0.1 + 0.4) * 2.422 * 2},
        // 250 is not in the table: the 400 row's sections stay in use.
        {"width outside the table",
         T::RodHanger,
         {{u8("400"), QString(), QString()}, {u8("250"), u8("1"), QString()}},
         (0.25 + 0.2) * 2.422 + 0.65 * 2 * 0.395},
        {"text width counts as 100",
         T::RodHanger,
         {{u8("宽"), u8("1"), QString()}},
         0.3 * 1.373 + 0.65 * 2 * 0.222},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BracketCalculator calc;
        // Each case checks the total returned for all its rows, within 1e-9.
        EXPECT_NEAR(double(calc.trays(c.rows, u8("0.6"), c.type)), c.kg, 1e-9);
    }
}

// Lengths of 1e308 overflow the product; weightText shows the too-large text instead of inf or
// nan, and a NaN passed in directly gets the same text.
TEST(BracketCalculator, AbsurdInputNeverShowsNaN) {
    BracketCalculator calc;
    const long double kg =
        calc.pipeRun({u8("DN50"), u8("角钢∠40×4"), u8("1e308"), u8("1e308"), ArmForm::Double});
    EXPECT_EQ(BracketCalculator::weightText(kg), u8("数值过大"));
    EXPECT_EQ(BracketCalculator::weightText(std::nanl("")), u8("数值过大"));
}

// Outer diameters must rise strictly and spacings must not fall, and every angle and rod name must
// resolve through kgPerMetre to a positive weight.
TEST(BracketCalculator, TablesHaveTheirShape) {
    ASSERT_EQ(pipeSizes().size(), 11u);
    for (size_t i = 1; i < pipeSizes().size(); ++i) {
        EXPECT_LT(pipeSizes()[i - 1].outerDiameter, pipeSizes()[i].outerDiameter);
        EXPECT_LE(pipeSizes()[i - 1].spacing, pipeSizes()[i].spacing);
    }
    for (const PipeSize& p : pipeSizes())
        EXPECT_GT(kgPerMetre(QStringView(p.angleSteel)), 0)
            << QString::fromUtf16(p.name).toStdString();
    for (const TraySize& t : traySizes()) {
        EXPECT_GT(kgPerMetre(QStringView(t.angleSteel)), 0);
        EXPECT_GT(kgPerMetre(QStringView(t.rod)), 0);
    }
    // An exact EQ on doubles holds because kgPerMetre returns the stored constant, which the
    // handbook's 63×63×6 row also shows as 5.721.
    EXPECT_EQ(kgPerMetre(u8("角钢∠63×6")), 5.721);
    EXPECT_EQ(kgPerMetre(u8("通丝螺杆12mm")), 0.888);
}
