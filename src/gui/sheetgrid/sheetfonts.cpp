/*
 * Turns a stored font spec into a QFont at a zoom: the stored height becomes an em pixel size, the
 * zoom scales it, and the style bits set bold, italic, underline and strike-out. Fonts are cached
 * per spec for one zoom at a time; each new instance installs the Chinese font substitutes first.
 */
#include "gui/sheetgrid/sheetfonts.h"

#include "engine/sheet/sheet.h"
#include "engine/sheet/shownstyle.h"
#include "print/chinesefonts.h"

#include <cmath>

namespace quantor {

namespace {

constexpr int DefaultPixelSize = 13; // 10 points at 96 dpi

} // namespace

SheetFonts::SheetFonts() { chinesefonts::installSubstitutes(); }

int SheetFonts::pixelSize(int storedHeight) {
    if (storedHeight < 0)
        return -storedHeight;
    // A stored 20 gives lround(17.0) = 17; the floor of 1 holds for tiny heights.
    if (storedHeight > 0) // a cell height holds the internal leading as well
        return std::max(1, int(std::lround(storedHeight * 0.85)));
    return DefaultPixelSize;
}

QFont SheetFonts::font(const Sheet& sheet, const CellStyle& style, int zoomPercent) {
    return font(shownFont(sheet, style), zoomPercent);
}

QFont SheetFonts::font(const FontSpec& spec, int zoomPercent) {
    // A new zoom empties the cache, whose fonts were sized for the old one.
    if (zoomPercent != m_cacheZoom) {
        m_cache.clear();
        m_cacheZoom = zoomPercent;
    }
    auto it = m_cache.find(spec);
    if (it != m_cache.end())
        return it.value();
    QFont f;
    if (!spec.name.isEmpty())
        f.setFamily(spec.name);
    // Rounded after scaling, with a floor of 1: the default 13 at 150 % gives lround(19.5) = 20.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize(spec.height) * zoomPercent / 100.0))));
    f.setBold(spec.styleBits & fontstyle::Bold);
    f.setItalic(spec.styleBits & fontstyle::Italic);
    f.setUnderline(spec.styleBits & fontstyle::Underline);
    f.setStrikeOut(spec.styleBits & fontstyle::StrikeOut);
    return m_cache.insert(spec, f).value();
}

} // namespace quantor
