#pragma once

#include "engine/sheet/cellstyle.h"

#include <QFont>
#include <QHash>

namespace quantor {

class Sheet;

// Turns the fonts sheets store (a name, a Windows pixel height, style bits)
// into QFonts at a zoom, and remembers them: a screen of cells asks for the
// same few fonts again and again. Documents name the Chinese Windows fonts
// ("宋体", "黑体" …); where those are not installed, the stand-ins of
// chinesefonts show them. Owned by whoever
// paints or measures; it never fails, an unknown name gives the default family.
class SheetFonts {
public:
    SheetFonts();

    // The font a cell of `sheet` with `style` shows, at `zoomPercent`. A style
    // without a font name uses the sheet's font.
    QFont font(const Sheet& sheet, const CellStyle& style, int zoomPercent = 100);
    QFont font(const FontSpec& spec, int zoomPercent = 100);
    void clear() { m_cache.clear(); }

    // The pixel size of the em square for a stored height (negative: the
    // character height in pixels; positive: the cell height with leading).
    static int pixelSize(int storedHeight);

private:
    QHash<FontSpec, QFont> m_cache;
    int m_cacheZoom = 100;
};

} // namespace quantor
