#pragma once

#include <QtGlobal>

namespace quantor {

// The 80-bit extended-precision layout of the x87 unit: a 64-bit significand
// with an explicit integer bit, then 15 bits of exponent (bias 16383) and the
// sign in the top bit, little-endian, 10 bytes. Converted bit by bit so that
// the bytes do not depend on how this compiler lays out long double.
inline constexpr int Ext80Size = 10;

void encodeExt80(long double value, uchar* out);
long double decodeExt80(const uchar* in);

} // namespace quantor
