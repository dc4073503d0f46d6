/*
 * Converts between long double values and the text of a cell. fromText and text map a pattern such
 * as "0.###" to a count of decimals and back. formatNumber turns the value into 15 significant
 * decimal digits through toDecimal, then rounds that digit string half away from zero to the
 * wanted decimals and trims trailing zeros. parseNumber copies the trimmed text as ASCII and takes
 * off a sign. It then tries the exact plainDecimal shortcut before falling back to
 * std::from_chars.
 */
#include "engine/sheet/numberformat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace quantor {

NumberPattern NumberPattern::fromText(QStringView pattern) {
    if (pattern == u"0")
        return NumberPattern(0);
    // Only "0." followed by nothing but '#' counts: "0.##" gives 2 decimals, while "0.00" or "0."
    // fall back to General.
    if (pattern.size() < 3 || !pattern.startsWith(u"0."))
        return NumberPattern(General);
    for (qsizetype i = 2; i < pattern.size(); ++i)
        if (pattern[i] != u'#')
            return NumberPattern(General);
    return NumberPattern(int(pattern.size() - 2));
}

QString NumberPattern::text() const {
    if (m_decimals == General)
        return QString();
    if (m_decimals == 0)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(m_decimals, u'#');
}

namespace {

constexpr int SignificantDigits = 15;

// value = 0.d1d2...d15 x 10^pointPos, digits in `digits`.
struct Decimal {
    char digits[SignificantDigits];
    int pointPos;
    bool negative;
};

Decimal toDecimal(long double value) {
    char buf[64];
    // 15 significant digits are within what a double holds exactly, and the
    // double conversion is several times faster than the extended one.
    const long double magnitude = std::fabs(value);
    // Values near the ends of the double range would overflow or lose digits as a double, so they
    // take the long double conversion.
    const bool fitsDouble = magnitude < 1e300L && magnitude > 1e-290L;
    const auto res = fitsDouble ? std::to_chars(buf, buf + sizeof buf, double(value),
                                                std::chars_format::scientific, SignificantDigits - 1)
                                : std::to_chars(buf, buf + sizeof buf, value,
                                                std::chars_format::scientific, SignificantDigits - 1);
    *res.ptr = '\0';
    Decimal d{};
    const char* p = buf;
    // Scientific output such as "-1.23400000000000e+02" gives negative true, digits
    // "123400000000000" and pointPos 3. pointPos is the exponent plus one because the digits are
    // read as 0.d1d2....
    d.negative = (*p == '-');
    if (d.negative)
        ++p;
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < SignificantDigits)
            d.digits[n++] = *p;
    while (n < SignificantDigits)
        d.digits[n++] = '0';
    const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.pointPos = exponent + 1;
    return d;
}

} // namespace

QString formatNumber(long double value, NumberPattern pattern) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    const Decimal d = toDecimal(value);
    int decimals = pattern.decimals();
    // General, or more decimals than the 15 digits reach, uses as many as remain: 123.4 has
    // pointPos 3, so it gets 12 decimals.
    if (decimals == NumberPattern::General || decimals > SignificantDigits - d.pointPos)
        decimals = std::max(0, SignificantDigits - d.pointPos);

    // N = round(|value| x 10^decimals) as a digit string.
    const int keep = d.pointPos + decimals;
    std::string n;
    // keep counts the digits before rounding. Below zero, even the first digit lies past the last
    // shown place, so the result is 0.
    if (keep < 0) {
        n.assign(1, '0');
    } else if (keep == 0) {
        // At zero the first digit alone decides: 0.6 with no decimals has pointPos 0 and rounds to
        // 1.
        n.assign(1, d.digits[0] >= '5' ? '1' : '0');
    } else if (keep >= SignificantDigits) {
        n.assign(d.digits, SignificantDigits);
        n.append(size_t(keep - SignificantDigits), '0');
    } else {
        n.assign(d.digits, size_t(keep));
        // Rounds up on the first dropped digit and carries through nines: 9.96 with one decimal
        // keeps "99", adds one to get "100", and shows 10.
        if (d.digits[keep] >= '5') {
            int i = keep - 1;
            while (i >= 0 && n[size_t(i)] == '9')
                n[size_t(i--)] = '0';
            if (i < 0)
                n.insert(n.begin(), '1');
            else
                ++n[size_t(i)];
        }
    }
    // All zeros means the value rounded away; returning here also keeps a "-0" from appearing.
    const size_t firstNonZero = n.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return QStringLiteral("0");
    n.erase(0, firstNonZero);

    // Leading zeros keep an integer digit: 0.005 with 3 decimals gives n "5", padded to "0005", so
    // "0" and "005".
    if (n.size() <= size_t(decimals))
        n.insert(0, size_t(decimals) + 1 - n.size(), '0');
    std::string intPart = n.substr(0, n.size() - size_t(decimals));
    std::string frac = n.substr(n.size() - size_t(decimals));
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();

    std::string out;
    out.reserve(intPart.size() + frac.size() + 2);
    if (d.negative)
        out += '-';
    out += intPart;
    if (!frac.empty()) {
        out += '.';
        out += frac;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

namespace {

// Digits with at most one point and few enough digits that the number is an
// exact integer divided by an exact power of ten: one correctly rounded
// division then gives the very value the general reader would, at a small
// part of its cost. Quantities are read this way by the hundred thousand.
std::optional<long double> plainDecimal(const char* first, const char* last) {
    constexpr int MaxDigits = 19;   // below 10^19: exact in a 64-bit mantissa
    constexpr int MaxFraction = 27; // 5^27 < 2^64: 10^27 is exact as well
    static_assert(std::numeric_limits<unsigned long long>::digits >= 64);
    // Without a 64-bit long double mantissa the shortcut is not exact, so every input goes to
    // from_chars.
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return std::nullopt;
    } else {
        unsigned long long mantissa = 0;
        int digits = 0, fraction = 0;
        bool point = false;
        for (const char* p = first; p != last; ++p) {
            if (*p == '.' && !point) {
                point = true;
                continue;
            }
            // More than 19 digits, a second point, or any other character such as an exponent
            // leaves the text to from_chars.
            if (*p < '0' || *p > '9' || ++digits > MaxDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + unsigned(*p - '0');
            fraction += point;
        }
        if (digits == 0 || fraction > MaxFraction)
            return std::nullopt;
        long double scale = 1;
        for (int i = 0; i < fraction; ++i)
            scale *= 10; // every step exact
        return static_cast<long double>(mantissa) / scale;
    }
}

} // namespace

std::optional<long double> parseNumber(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    const qsizetype len = e - b;
    // The 80-character cap keeps the copy within the 96-byte buffer. Only spaces are trimmed, not
    // tabs.
    if (len == 0 || len > 80)
        return std::nullopt;
    char buf[96];
    bool sawDigit = false;
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = text[b + i].unicode();
        if (c > 0x7F)
            return std::nullopt;
        if (c >= u'0' && c <= u'9')
            sawDigit = true;
        buf[i] = char(c);
    }
    // Text without a digit, such as "." or "inf", is no number.
    if (!sawDigit)
        return std::nullopt;
    const char* first = buf;
    const char* last = buf + len;
    // from_chars takes no leading '+'; a leading '+' is a sign like any other.
    bool negate = false;
    if (*first == '+' || *first == '-') {
        negate = (*first == '-');
        ++first;
        // A lone sign or a doubled one such as "+-5" is rejected here.
        if (first == last || *first == '+' || *first == '-')
            return std::nullopt;
    }
    if (const auto plain = plainDecimal(first, last))
        return negate ? -*plain : *plain;
    long double v = 0;
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    // Trailing text makes the whole text no number, as does a value out of range.
    if (res.ptr != last)
        return std::nullopt;
    if (res.ec == std::errc::result_out_of_range)
        return std::nullopt;
    if (res.ec != std::errc())
        return std::nullopt;
    return negate ? -v : v;
}

} // namespace quantor
