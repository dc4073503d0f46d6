#pragma once

#include <QtGlobal>

namespace quantor {

// Screen lengths are stored in twips (1/1440 inch). The density is the
// screen's logical pixels per inch; 96 where no screen is known.
inline constexpr int DefaultPpi = 96;

// a * b / c rounded to the nearest integer, halves away from zero, computed
// without overflow; -1 when c is 0.
constexpr int mulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const qint64 p = qint64(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const qint64 ap = p < 0 ? -p : p;
    const qint64 ac = c < 0 ? -qint64(c) : qint64(c);
    const qint64 q = (2 * ap + ac) / (2 * ac);
    return int(negative ? -q : q);
}

constexpr int validPpi(int ppi) { return ppi > 0 ? ppi : DefaultPpi; }
constexpr int pixelsToTwips(int pixels, int ppi) { return mulDiv(pixels, 1440, validPpi(ppi)); }
constexpr int twipsToPixels(int twips, int ppi) { return mulDiv(twips, validPpi(ppi), 1440); }
// The twips of `pixels`, or of the most whole pixels within `maxTwips`
// when more do not fit a record's field: a length cut to the field then
// reads back as the pixels it was written as, and saves again the same.
constexpr int pixelsToTwipsAtMost(int pixels, int ppi, int maxTwips) {
    int fit = twipsToPixels(maxTwips, ppi);
    while (fit > 0 && pixelsToTwips(fit, ppi) > maxTwips)
        --fit;
    return pixelsToTwips(pixels < 0 ? 0 : pixels > fit ? fit : pixels, ppi);
}

} // namespace quantor
