/*
 * Reads a colour from "$" with one to eight hexadecimal digits, or from a decimal integer, and
 * writes it back as "$" and eight upper-case hexadecimal digits.
 */
#include "engine/sheet/colour.h"

namespace quantor {

std::optional<Colour> parseColour(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    if (t.front() == u'$') {
        const QStringView hex = t.mid(1);
        if (hex.isEmpty() || hex.size() > 8)
            return std::nullopt;
        const qulonglong v = hex.toULongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        return Colour(v);
    }
    const qlonglong v = t.toLongLong(&ok, 10);
    // Negative values are kept down to INT32_MIN and wrap around, so "-1" gives 0xFFFFFFFF.
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return std::nullopt;
    return Colour(quint32(v));
}

QString formatColour(Colour colour) {
    return u'$' + QString::number(colour, 16).toUpper().rightJustified(8, u'0');
}

} // namespace quantor
