#include "engine/sheet/shownstyle.h"

#include "engine/sheet/sheet.h"

namespace quantor {

CellStyle shownStyle(const Sheet& sheet, int col, int row) {
    const StyleId ownId = sheet.cellStyleId(col, row);
    const CellStyle& own = sheet.style(ownId);
    if (ownId == 0 || own.setMask == 0)
        return sheet.effectiveStyle(col, row);
    StyleId baseId = sheet.rowStyle(row);
    if (baseId == 0 && col >= 0 && col < sheet.columnCount())
        baseId = sheet.columnStyle(col);
    if (baseId == 0)
        baseId = sheet.defaultStyle();
    CellStyle s = sheet.style(baseId);
    const quint8 mask = own.setMask;
    if (mask & setmask::NumberFormat)
        s.numberFormat = own.numberFormat;
    if (mask & setmask::Font) {
        s.font = own.font;
        s.fontColour = own.fontColour;
    }
    constexpr quint8 LayoutOptions = cellopt::WrapText | cellopt::ShrinkToFit;
    constexpr quint8 ProtectionOptions = cellopt::Locked | cellopt::DisableEditBox;
    if (mask & setmask::Alignment) {
        s.hAlign = own.hAlign;
        s.vAlign = own.vAlign;
        s.options = quint8((s.options & ~LayoutOptions) | (own.options & LayoutOptions));
    }
    if (mask & setmask::Border) {
        s.borderColours = own.borderColours;
        s.borderLines = own.borderLines;
    }
    if (mask & setmask::Background)
        s.background = own.background;
    if (mask & setmask::Protection)
        s.options = quint8((s.options & ~ProtectionOptions) | (own.options & ProtectionOptions));
    if (mask & setmask::OptionOn)
        s.options |= own.options;
    s.setMask |= mask;
    return s;
}

FontSpec shownFont(const Sheet& sheet, const CellStyle& style) {
    FontSpec spec = style.font;
    if (!spec.isSet()) {
        if (spec == FontSpec{})
            spec = sheet.font();
        else
            spec.name = sheet.font().name;
    }
    if (spec.height == 0)
        spec.height = sheet.font().height;
    return spec;
}

} // namespace quantor
