/*
 * Converts a long double to and from the 10-byte little-endian extended format. The layout is a
 * 64-bit significand with an explicit integer bit, followed by 15 exponent bits biased by 16383
 * and the sign bit. The two extreme exponent values mark zero and denormals on one side, and
 * infinities and NaN on the other.
 */
#include "engine/fileformat/sheetstream/ext80.h"

#include <QtEndian>

#include <cmath>

namespace quantor {

namespace {
constexpr int Bias = 16383;
constexpr int MaxExponent = 0x7FFF;
constexpr quint64 IntegerBit = quint64(1) << 63;
} // namespace

void encodeExt80(long double value, uchar* out) {
    // signbit keeps the sign of -0 and of NaN, which a comparison with zero would lose.
    const bool negative = std::signbit(value);
    const long double a = std::fabs(value);
    quint64 significand = 0;
    int exponent = 0;
    if (std::isnan(a)) {
        exponent = MaxExponent;
        significand = IntegerBit | (IntegerBit >> 1); // quiet NaN
    } else if (std::isinf(a)) {
        exponent = MaxExponent;
        significand = IntegerBit;
    } else if (a != 0) {
        int e = 0;
        // m * 2^64 equals (2m) * 2^63, which puts the leading 1 at the integer bit. For 1.0: m =
        // 0.5, e = 1, biased = 16383, and significand = 2^63.
        const long double m = std::frexp(a, &e); // a = m * 2^e, 0.5 <= m < 1
        const int biased = e - 1 + Bias;
        // A value too large for the format is stored as infinity.
        if (biased >= MaxExponent) {
            exponent = MaxExponent;
            significand = IntegerBit;
        } else if (biased <= 0) {
            // Denormal: a = significand * 2^(1 - Bias - 63).
            significand = quint64(std::ldexp(a, Bias - 1 + 63));
        } else {
            exponent = biased;
            significand = quint64(std::ldexp(m, 64));
        }
    }
    qToLittleEndian<quint64>(significand, out);
    qToLittleEndian<quint16>(quint16(exponent | (negative ? 0x8000 : 0)), out + 8);
}

long double decodeExt80(const uchar* in) {
    const quint64 significand = qFromLittleEndian<quint64>(in);
    const quint16 top = qFromLittleEndian<quint16>(in + 8);
    const bool negative = top & 0x8000;
    const int exponent = top & 0x7FFF;
    long double value;
    // For infinity only the integer bit may be set. Any other significand bit means NaN, and its
    // payload is not kept.
    if (exponent == MaxExponent) {
        value = (significand << 1) == 0 ? HUGE_VALL : std::nanl("");
    } else if (exponent == 0) {
        value = std::ldexp(static_cast<long double>(significand), 1 - Bias - 63);
    } else {
        // This undoes the encoding: exponent 16383 with significand 2^63 gives 2^63 * 2^-63 = 1.
        value = std::ldexp(static_cast<long double>(significand), exponent - Bias - 63);
    }
    // Applying the sign after decoding keeps -0 as -0.
    return negative ? -value : value;
}

} // namespace quantor
