/*
 * Turns the duct calculator's inputs into detail-sheet rows. It checks blank sizes, then the
 * length formula, then the size ranges, returning the first failing message. It then builds
 * formula texts with sizes in metres and remarks in square brackets. The area row keeps the typed
 * length formula inside parentheses, while the painting and insulation rows use its evaluated
 * value. Nothing is written or shown; the caller passes the rows on.
 */
#include "engine/calculators/ductcalculator.h"

#include "engine/calculators/calculatornumbers.h"
#include "engine/calculators/calculatortexts.h"
#include "engine/sheet/numberformat.h"

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

namespace {

// Sizes beyond this many millimetres (100 m) are typing mistakes, and larger
// ones would overflow the perimeter or print as pages of digits.
constexpr long double MaxMillimetres = 100000;

// A size in millimetres as the formulas use it; nothing when out of range.
std::optional<long double> millimetres(const QString& text) {
    // A text that is not a number reads as 0 and passes the range check.
    const long double v = typedNumber(text, 0);
    if (v < 0 || v > MaxMillimetres)
        return std::nullopt;
    return v;
}

// Example: 1250 mm gives "1.25".
QString metres(long double mm) {
    return formatNumber(mm / 1000, NumberPattern(3));
}

QString general(long double v) {
    return formatNumber(v, NumberPattern(NumberPattern::General));
}

// The checks both pages share after their size check: the length formula
// present and evaluable.
QString checkLength(const QString& lengthFormula, std::optional<long double>& length) {
    // A blank formula is reported before any evaluation is tried.
    if (lengthFormula.trimmed().isEmpty())
        return calctext::DuctLengthEmpty;
    // The value reaches the caller through `length`; an empty message means it holds one.
    length = evaluateLengthFormula(lengthFormula.trimmed());
    if (!length)
        return calctext::DuctLengthInvalid;
    return QString();
}

} // namespace

DuctRows ductRows(const RectangularDuct& duct) {
    DuctRows out;
    // Sides are checked first, so blank sizes are reported even when the formula is empty too. An
    // out-of-range size is checked only after the formula, so a bad formula is reported first.
    if (duct.sideA.trimmed().isEmpty() || duct.sideB.trimmed().isEmpty()) {
        out.error = calctext::DuctSidesEmpty;
        return out;
    }
    std::optional<long double> length;
    out.error = checkLength(duct.lengthFormula, length);
    if (!out.ok())
        return out;
    const std::optional<long double> A = millimetres(duct.sideA), B = millimetres(duct.sideB),
                                     T = millimetres(duct.thickness);
    if (!A || !B || !T) {
        out.error = calctext::DuctSizeOutOfRange;
        return out;
    }
    const QString formula = duct.lengthFormula.trimmed();
    const QString a = metres(*A), b = metres(*B), t = metres(*T), L = general(*length);
    // The typed texts are kept rather than the converted numbers, so "500" × "320" shows as
    // "500×320".
    const QString size = duct.sideA + u"×"_s + duct.sideB;
    const QString named = duct.material + u"风管"_s + size;

    // The perimeter is in millimetres. Example: 500 and 320 give 周长1640mm. Without the perimeter,
    // the name also lacks "风管".
    const QString name =
        duct.perimeterInName
            ? named + u" 周长"_s + formatNumber((*A + *B) * 2, NumberPattern(0)) + u"mm"_s
            : duct.material + size;
    // Example: a formula of "10+5" with sides 500 and 320 gives "(10+5)*[周长](0.5+0.32)*2". The
    // remark drops out when the sheet evaluates it.
    out.rows.push_back({name, QStringLiteral("m2"),
                        u"("_s + formula + u")*[周长]("_s + a + u"+"_s + b + u")*2"_s});
    if (duct.painting)
        out.rows.push_back({named + u" 刷油面积"_s, QStringLiteral("m2"),
                            L + u"[长度]*("_s + a + u"+"_s + b + u")*2"_s});
    // Volume as (a + b + 2t) × 2 × L × t: the outer perimeter of the insulated duct times length
    // times thickness.
    if (duct.insulation)
        out.rows.push_back({named + u" 保温体积"_s, QStringLiteral("m3"),
                            u"("_s + a + u"+"_s + b + u"+"_s + t + u"[厚度]*2)*2*"_s + L +
                                u"[长度]*"_s + t + u"[厚度]"_s});
    return out;
}

DuctRows ductRows(const RoundDuct& duct) {
    DuctRows out;
    if (duct.diameter.trimmed().isEmpty()) {
        out.error = calctext::DuctDiameterEmpty;
        return out;
    }
    std::optional<long double> length;
    out.error = checkLength(duct.lengthFormula, length);
    if (!out.ok())
        return out;
    const std::optional<long double> D = millimetres(duct.diameter),
                                     T = millimetres(duct.thickness);
    if (!D || !T) {
        out.error = calctext::DuctSizeOutOfRange;
        return out;
    }
    const QString formula = duct.lengthFormula.trimmed();
    const QString d = metres(*D), t = metres(*T), L = general(*length);
    const QString named = duct.material + u"风管 直径"_s + duct.diameter;

    // The circumference is written as 3.14 × d. Example: diameter 400 and formula "20" give
    // "(20)*[周长]3.14*0.4".
    out.rows.push_back({named, QStringLiteral("m2"), u"("_s + formula + u")*[周长]3.14*"_s + d});
    if (duct.painting)
        out.rows.push_back(
            {named + u" 刷油面积"_s, QStringLiteral("m2"), L + u"[长度]*3.14*"_s + d});
    // Example: d = 0.4 and t = 0.02 give 3.14 × L × (0.4 + 1.033 × 0.02) × 1.033 × 0.02.
    if (duct.insulation)
        out.rows.push_back({named + u" 保温体积"_s, QStringLiteral("m3"),
                            u"3.14*"_s + L + u"[长度]*("_s + d + u"+1.033*"_s + t +
                                u"[厚度])*1.033*"_s + t + u"[厚度]"_s});
    return out;
}

} // namespace quantor
