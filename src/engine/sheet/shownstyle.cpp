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

// The parts of `from` that `parts` names, into `to`; its set mask stays.
void copyParts(CellStyle& to, const CellStyle& from, quint8 parts) {
    if (parts & setmask::NumberFormat)
        to.numberFormat = from.numberFormat;
    if (parts & setmask::Font) {
        to.font = from.font;
        to.fontColour = from.fontColour;
    }
    if (parts & setmask::Alignment) {
        to.hAlign = from.hAlign;
        to.vAlign = from.vAlign;
        to.options = withOptions(to.options, from.options, LayoutOptions);
    }
    if (parts & setmask::Border) {
        to.borderColours = from.borderColours;
        to.borderLines = from.borderLines;
    }
    if (parts & setmask::Background)
        to.background = from.background;
    if (parts & setmask::Protection)
        to.options = withOptions(to.options, from.options, ProtectionOptions);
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
    copyParts(s, own, mask);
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
    // The font is done above; the other parts the cell lacks come from what it shows.
    copyParts(own, shown, quint8(parts & ~own.setMask & ~setmask::Font));
    own.setMask |= parts;
    return own;
}

} // namespace quantor
