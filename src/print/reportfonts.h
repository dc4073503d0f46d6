#pragma once

#include "engine/sheet/cellstyle.h"

#include <QFont>
#include <QHash>

namespace quantor {

class Sheet;

// Fonts of a printed report. Report lengths are pixels at 96 per inch, the
// unit of the sheet's widths and heights, so fonts are sized in pixels and
// scale with the painter. A font that is not installed falls back to one
// the system has; absurd sizes are clamped.
class ReportFonts {
public:
    static constexpr int MinPixels = 1, MaxPixels = 400;

    // `spec`, with an empty name standing for the sheet's own font; the style
    // bits of `spec` apply either way.
    QFont font(const Sheet& sheet, const FontSpec& spec);
    static QFont fromSpec(const FontSpec& spec);

private:
    QHash<FontSpec, QFont> m_cache;
};

} // namespace quantor
