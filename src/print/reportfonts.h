#pragma once

#include "engine/sheet/cellstyle.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <memory>

namespace quantor {

class Sheet;

// A font of a printed report with its metrics and the widths of the texts
// measured in it so far: a large report repeats its units, codes and
// numbers thousands of times, and shaping a text is the dear part.
struct ReportFont {
    explicit ReportFont(const QFont& f) : font(f), metrics(f) {}
    QFont font;
    QFontMetricsF metrics;
    qreal width(const QString& text) const;

private:
    mutable QHash<QString, qreal> m_widths;
};

// Fonts of a printed report. Report lengths are pixels at 96 per inch, the
// unit of the sheet's widths and heights, so fonts are sized in pixels and
// scale with the painter. The Chinese Windows names get the window's
// stand-ins; another font that is not installed falls back to one the system
// has; absurd sizes are clamped.
class ReportFonts {
public:
    ReportFonts();
    static constexpr int MinPixels = 1, MaxPixels = 400;

    // `spec`, with an empty name standing for the sheet's own font; the style
    // bits of `spec` apply either way. The entry lives as long as this object.
    const ReportFont& entry(const Sheet& sheet, const FontSpec& spec);
    QFont font(const Sheet& sheet, const FontSpec& spec) { return entry(sheet, spec).font; }
    static QFont fromSpec(const FontSpec& spec);

private:
    QHash<FontSpec, std::shared_ptr<ReportFont>> m_cache;
};

} // namespace quantor
