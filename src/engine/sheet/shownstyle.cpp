#include "engine/sheet/shownstyle.h"

#include "engine/sheet/sheet.h"

namespace quantor {

namespace {

constexpr quint8 LayoutOptions = cellopt::WrapText | cellopt::ShrinkToFit;
constexpr quint8 ProtectionOptions = cellopt::Locked | cellopt::DisableEditBox;
constexpr quint8 WholeStyle = setmask::NumberFormat | setmask::Font | setmask::Alignment |
                              setmask::Border | setmask::Background | setmask::Protection;

quint8 withOptions(quint8 options, quint8 from, quint8 which) {
    return quint8((options & ~which) | (from & which));
}

} // namespace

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
    if (mask & setmask::Alignment) {
        s.hAlign = own.hAlign;
        s.vAlign = own.vAlign;
        s.options = withOptions(s.options, own.options, LayoutOptions);
    }
    if (mask & setmask::Border) {
        s.borderColours = own.borderColours;
        s.borderLines = own.borderLines;
    }
    if (mask & setmask::Background)
        s.background = own.background;
    if (mask & setmask::Protection)
        s.options = withOptions(s.options, own.options, ProtectionOptions);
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

CellStyle ownStyleToSet(const Sheet& sheet, int col, int row, quint8 parts) {
    CellStyle own = sheet.cellStyle(col, row);
    if (sheet.cellStyleId(col, row) != 0 && own.setMask == 0)
        own.setMask = WholeStyle;
    const CellStyle shown = shownStyle(sheet, col, row);
    // The font always: a face or size left to the sheet would otherwise
    // follow the sheet's font, not the column's or row's the cell shows.
    if (parts & setmask::Font) {
        own.font = shownFont(sheet, shown);
        own.fontColour = shown.fontColour;
    }
    const quint8 missing = quint8(parts & ~own.setMask);
    if (missing & setmask::NumberFormat)
        own.numberFormat = shown.numberFormat;
    if (missing & setmask::Alignment) {
        own.hAlign = shown.hAlign;
        own.vAlign = shown.vAlign;
        own.options = withOptions(own.options, shown.options, LayoutOptions);
    }
    if (missing & setmask::Border) {
        own.borderColours = shown.borderColours;
        own.borderLines = shown.borderLines;
    }
    if (missing & setmask::Background)
        own.background = shown.background;
    if (missing & setmask::Protection)
        own.options = withOptions(own.options, shown.options, ProtectionOptions);
    own.setMask |= parts;
    return own;
}

} // namespace quantor
