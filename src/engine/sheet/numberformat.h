#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quantor {

// A number-format pattern "0." followed by N "#": at most N decimals, rounded
// half away from zero, trailing zeros and a bare decimal point dropped, no
// thousands separator. "0" alone means no decimals. Any other text (an empty
// pattern read from an old file, say) formats in the general way: up to 15
// significant digits.
class NumberPattern {
public:
    static constexpr int General = -1;

    NumberPattern() = default;
    explicit constexpr NumberPattern(int decimals) : m_decimals(decimals) {}
    static NumberPattern fromText(QStringView pattern);

    int decimals() const { return m_decimals; }
    bool isGeneral() const { return m_decimals == General; }
    QString text() const;

    bool operator==(const NumberPattern&) const = default;

private:
    int m_decimals = 3;
};

// The document default "0.###" and the multiplier pattern "0.######".
inline constexpr NumberPattern DefaultPattern{3};
inline constexpr NumberPattern MultiplierPattern{6};
inline constexpr NumberPattern SummaryPattern{3};

// Rounds on the decimal value the user sees: the value is first taken to 15
// significant digits, so that 1.005 (stored as 1.00499999...) rounds as 1.005
// and 1.25 with one decimal shows 1.3. A value that rounds to zero shows "0".
QString formatNumber(long double value, NumberPattern pattern);

// "Read as a number": optional blanks, an optional sign, digits with an
// optional decimal point, an optional exponent, optional blanks. Nothing else.
std::optional<long double> parseNumber(QStringView text);
inline long double numberOr(QStringView text, long double fallback) {
    return parseNumber(text).value_or(fallback);
}

} // namespace quantor
