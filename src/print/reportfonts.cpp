/*
 * Turns a sheet's font specs into QFonts sized in pixels and keeps one ReportFont per resolved
 * spec, each caching the widths of the short texts it has measured. entry() resolves an unset spec
 * to the sheet's font before the cache lookup, so equal resolved specs share one entry and its
 * width cache.
 */
#include "print/reportfonts.h"

#include "engine/sheet/sheet.h"
#include "print/chinesefonts.h"

#include <algorithm>
#include <cstdlib>

namespace quantor {

qreal ReportFont::width(const QString& text) const {
    auto it = m_widths.constFind(text);
    if (it != m_widths.constEnd())
        return *it;
    const qreal w = metrics.horizontalAdvance(text);
    // Long texts seldom repeat; the cache stays small.
    if (text.size() <= 24 && m_widths.size() < 200000)
        m_widths.insert(text, w);
    return w;
}

ReportFonts::ReportFonts() { chinesefonts::installSubstitutes(); }

QFont ReportFonts::fromSpec(const FontSpec& spec) {
    QFont f(spec.name);
    f.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    // A height of 0 means 12 pixels, and a negative height counts by its size, so -15 and 15 both
    // give 15 pixels before the clamp to 1..400.
    const int pixels = spec.height == 0 ? 12 : std::abs(spec.height);
    f.setPixelSize(std::clamp(pixels, MinPixels, MaxPixels));
    f.setBold(spec.styleBits & fontstyle::Bold);
    f.setItalic(spec.styleBits & fontstyle::Italic);
    f.setUnderline(spec.styleBits & fontstyle::Underline);
    f.setStrikeOut(spec.styleBits & fontstyle::StrikeOut);
    return f;
}

const ReportFont& ReportFonts::entry(const Sheet& sheet, const FontSpec& spec) {
    FontSpec resolved = spec;
    if (!spec.isSet()) {
        resolved = sheet.font();
        resolved.styleBits |= spec.styleBits;
    }
    auto it = m_cache.constFind(resolved);
    if (it != m_cache.constEnd())
        return **it;
    auto e = std::make_shared<ReportFont>(fromSpec(resolved));
    m_cache.insert(resolved, e);
    return *e;
}

} // namespace quantor
