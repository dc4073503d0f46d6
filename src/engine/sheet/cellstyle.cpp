/*
 * Converts font sizes between points and the stored negative pixel height. It also hashes fonts
 * and cell styles over every field that their defaulted == compares, so equal styles hash alike
 * when a sheet interns them.
 */
#include "engine/sheet/cellstyle.h"

#include <cmath>

namespace quantor {

FontSpec FontSpec::fromPoints(const QString& name, int points, int ppi) {
    FontSpec f;
    f.name = name;
    // Example: 9 points at 96 ppi is 9 × 96 / 72 = 12, stored as -12. lround rounds halves away
    // from zero.
    f.height = -int(std::lround(double(points) * ppi / 72.0));
    return f;
}

int FontSpec::points(int ppi) const {
    // A height of 0 means no size was set. abs accepts positive heights too: -12 or 12 at 96 ppi
    // gives 9.
    if (height == 0)
        return 0;
    return int(std::lround(double(std::abs(height)) * 72.0 / ppi));
}

size_t qHash(const FontSpec& f, size_t seed) noexcept {
    return qHashMulti(seed, f.name, f.height, f.pitch, f.styleBits, f.charset);
}

size_t qHash(const CellStyle& s, size_t seed) noexcept {
    size_t h = qHashMulti(seed, s.font, s.fontColour, s.numberFormat, quint8(s.hAlign),
                          quint8(s.vAlign), s.options, s.extra, s.background, s.setMask,
                          s.imageAlign);
    // Each border slot's colour and line style are folded into the hash in turn.
    for (int i = 0; i < BorderSlots; ++i)
        h = qHashMulti(h, s.borderColours[size_t(i)], s.borderLines[size_t(i)]);
    return h;
}

} // namespace quantor
