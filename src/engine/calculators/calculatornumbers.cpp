#include "engine/calculators/calculatornumbers.h"

#include "engine/calc/formulaevaluator.h"
#include "engine/calc/normalise.h"
#include "engine/sheet/numberformat.h"

#include <cmath>

namespace quantor {

long double typedNumber(QStringView text, long double fallback) {
    const std::optional<long double> v = parseNumber(text);
    return v && std::isfinite(*v) ? *v : fallback;
}

QString fixedDecimals(long double value, int decimals) {
    if (!std::isfinite(value))
        return QString();
    // Through the 15-digit decimal form first, so 0.00617*d*d rounds as shown.
    const double shown = QString::number(double(value), 'g', 15).toDouble();
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(shown * scale) / scale;
    if (rounded == 0)
        rounded = 0; // no "-0.000"
    return QString::number(rounded, 'f', decimals);
}

std::optional<long double> evaluateLengthFormula(QStringView formula) {
    const QString working = finishExpansion(normaliseFormula(formula.toString()).working);
    if (working.trimmed().isEmpty())
        return std::nullopt;
    FormulaEvaluator evaluator;
    evaluator.setFormula(working);
    const std::optional<long double> v = evaluator.evaluate();
    // Evaluation runs in 80-bit precision, where 1e308*1e308 is still finite:
    // no length of a billion metres is meant.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e9L)
        return std::nullopt;
    return v;
}

} // namespace quantor
