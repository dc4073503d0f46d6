#include "print/reportfonts.h"

#include "engine/sheet/sheet.h"

#include <algorithm>
#include <cstdlib>

namespace quantor {

QFont ReportFonts::fromSpec(const FontSpec& spec) {
    QFont f(spec.name);
    f.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    const int pixels = spec.height == 0 ? 12 : std::abs(spec.height);
    f.setPixelSize(std::clamp(pixels, MinPixels, MaxPixels));
    f.setBold(spec.styleBits & fontstyle::Bold);
    f.setItalic(spec.styleBits & fontstyle::Italic);
    f.setUnderline(spec.styleBits & fontstyle::Underline);
    f.setStrikeOut(spec.styleBits & fontstyle::StrikeOut);
    return f;
}

QFont ReportFonts::font(const Sheet& sheet, const FontSpec& spec) {
    FontSpec resolved = spec;
    if (!spec.isSet()) {
        resolved = sheet.font();
        resolved.styleBits |= spec.styleBits;
    }
    auto it = m_cache.constFind(resolved);
    if (it != m_cache.constEnd())
        return *it;
    const QFont f = fromSpec(resolved);
    m_cache.insert(resolved, f);
    return f;
}

} // namespace quantor
