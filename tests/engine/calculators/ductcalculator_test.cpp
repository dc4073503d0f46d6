/*
 * Tests ductRows, which turns rectangular or round duct inputs into named calculator rows. The
 * first row's formula keeps the length formula and its bracketed remarks, and painting and
 * insulation add one row each when set. Bad input gives an error message and no rows. The tests
 * pin the exact name and formula text, how sizes are read and rounded, and which message wins when
 * several inputs are wrong.
 */
#include "engine/calculators/calculatortexts.h"
#include "engine/calculators/ductcalculator.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// The shared worked example: a 500×320 duct, length 3+4.5 = 7.5, both painted and insulated, with
// no thickness set.
RectangularDuct example() {
    RectangularDuct d;
    d.sideA = u8("500");
    d.sideB = u8("320");
    d.lengthFormula = u8("3+4.5");
    d.painting = d.insulation = true;
    return d;
}

} // namespace

TEST(DuctCalculator, RectangularWorkedExample) {
    const DuctRows out = ductRows(example());
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    // In the name the perimeter is (500 + 320) × 2 = 1640 mm. The first formula multiplies the
    // bracketed length formula by the perimeter in metres. The later rows use the evaluated length
    // 7.5, tagged [长度]. With no thickness set, the insulation formula uses 0.02.
    const QList<CalculatorRow> expected = {
        {u8("镀锌钢板风管500×320 周长1640mm"), u8("m2"), u8("(3+4.5)*[周长](0.5+0.32)*2")},
        {u8("镀锌钢板风管500×320 刷油面积"), u8("m2"), u8("7.5[长度]*(0.5+0.32)*2")},
        {u8("镀锌钢板风管500×320 保温体积"), u8("m3"),
         u8("(0.5+0.32+0.02[厚度]*2)*2*7.5[长度]*0.02[厚度]")},
    };
    EXPECT_EQ(out.rows, expected);
}

// When perimeterInName is false, both the perimeter and 风管 are dropped from the name. The name
// keeps the side text as typed, while the formula uses the parsed numbers.
TEST(DuctCalculator, RectangularVariants) {
    const struct {
        const char* what;
        const char* a;
        const char* b;
        const char* length;
        bool perimeter;
        const char* name;
        const char* formula;
    } cases[] = {
        {"no perimeter in the name, no 风管", "500", "320", "3+4.5", false, "镀锌钢板500×320",
         "(3+4.5)*[周长](0.5+0.32)*2"},
        {"spaces kept in the name, numbers read", " 500 ", "320", "2", true,
         "镀锌钢板风管 500 ×320 周长1640mm", "(2)*[周长](0.5+0.32)*2"},
        {"text counts as 0", "abc", "320", "2", true, "镀锌钢板风管abc×320 周长640mm",
         "(2)*[周长](0+0.32)*2"},
        {"three decimals at most", "1234.5678", "0.4", "2", true,
         "镀锌钢板风管1234.5678×0.4 周长2470mm", "(2)*[周长](1.235+0)*2"},
        {"length formula copied whole, trimmed", "500", "320", " 12[立管]+3\n", true,
         "镀锌钢板风管500×320 周长1640mm", "(12[立管]+3)*[周长](0.5+0.32)*2"},
    };
    // Painting and insulation are off in these cases, so exactly one row is expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectangularDuct d;
        d.sideA = u8(c.a);
        d.sideB = u8(c.b);
        d.lengthFormula = u8(c.length);
        d.perimeterInName = c.perimeter;
        // In the three-decimal case, 1234.5678 mm becomes 1.235 m and 0.4 mm becomes 0.0004 m,
        // which rounds to 0. The name's perimeter, (1234.5678 + 0.4) × 2 = 2469.94, shows as 2470.
        const DuctRows out = ductRows(d);
        ASSERT_TRUE(out.ok()) << out.error.toStdString();
        ASSERT_EQ(out.rows.size(), 1);
        EXPECT_EQ(out.rows[0].name, u8(c.name));
        EXPECT_EQ(out.rows[0].formula, u8(c.formula));
    }
}

// A round duct uses 3.14 × diameter. The 15 in the later rows is 12 + 3 with the remark dropped.
// Thickness 0 still writes the 1.033 × 0 terms, giving a zero volume.
TEST(DuctCalculator, RoundDuctWithAnnotatedLength) {
    RoundDuct d;
    d.material = u8("不锈钢板");
    d.diameter = u8("320");
    d.lengthFormula = u8("12[立管]+3");
    d.thickness = u8("0");
    d.painting = d.insulation = true;
    const DuctRows out = ductRows(d);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    const QList<CalculatorRow> expected = {
        {u8("不锈钢板风管 直径320"), u8("m2"), u8("(12[立管]+3)*[周长]3.14*0.32")},
        {u8("不锈钢板风管 直径320 刷油面积"), u8("m2"), u8("15[长度]*3.14*0.32")},
        {u8("不锈钢板风管 直径320 保温体积"), u8("m3"),
         u8("3.14*15[长度]*(0.32+1.033*0[厚度])*1.033*0[厚度]")},
    };
    EXPECT_EQ(out.rows, expected);
}

// The side messages win over the length message. Every way the length can fail to give a number
// (bad syntax, a variable, division by zero, a remark alone, overflow) shares one message.
// Insulation is on, so the thickness is range-checked too.
TEST(DuctCalculator, BadInputWritesNoRow) {
    const QString sides = calctext::DuctSidesEmpty, length = calctext::DuctLengthEmpty,
                  invalid = calctext::DuctLengthInvalid, range = calctext::DuctSizeOutOfRange;
    const struct {
        const char* what;
        const char* a;
        const char* b;
        const char* length;
        const char* thickness;
        QString message;
    } cases[] = {
        {"side A empty", "", "320", "2", "20", sides},
        {"side B blank", "500", "  ", "2", "20", sides},
        {"sides before length", "", "320", "", "20", sides},
        {"length empty", "500", "320", " \n", "20", length},
        {"length does not parse", "500", "320", "3+", "20", invalid},
        {"length names a variable", "500", "320", "a*2", "20", invalid},
        {"length divides by zero", "500", "320", "1/0", "20", invalid},
        {"length only a remark", "500", "320", "[立管]", "20", invalid},
        {"length overflows", "500", "320", "1e308*1e308", "20", invalid},
        {"negative side", "-500", "320", "2", "20", range},
        {"absurd side", "1e308", "320", "2", "20", range},
        {"absurd thickness", "500", "320", "2", "1e308", range},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectangularDuct d;
        d.sideA = u8(c.a);
        d.sideB = u8(c.b);
        d.lengthFormula = u8(c.length);
        d.thickness = u8(c.thickness);
        d.insulation = true;
        const DuctRows out = ductRows(d);
        EXPECT_EQ(out.error, c.message);
        EXPECT_TRUE(out.rows.isEmpty());
    }

    // A round duct checks its diameter before the length: with the length set, an empty diameter
    // gets its own message and 1e308 is out of range. Only once the diameter is valid does the
    // empty length report.
    RoundDuct r;
    r.lengthFormula = u8("2");
    EXPECT_EQ(ductRows(r).error, calctext::DuctDiameterEmpty);
    r.diameter = u8("1e308");
    EXPECT_EQ(ductRows(r).error, range);
    r.diameter = u8("200");
    r.lengthFormula.clear();
    EXPECT_EQ(ductRows(r).error, length);
}
