#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quantor {

// Number reading and writing shared by the calculators.

// A typed number, or `fallback` for anything that is not one (blank, text).
long double typedNumber(QStringView text, long double fallback);

// With exactly `decimals` decimals, trailing zeros kept ("0.000" gives 3.140),
// rounded half away from zero on the value as shown to 15 digits.
QString fixedDecimals(long double value, int decimals);

// A length formula as the sheet would read it: remarks in square brackets
// dropped, signs normalised, evaluated without variables. Nothing when it
// does not parse, divides by zero, names a variable or exceeds a billion.
std::optional<long double> evaluateLengthFormula(QStringView formula);

} // namespace quantor
