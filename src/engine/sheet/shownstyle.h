#pragma once

#include "engine/sheet/cellstyle.h"

namespace quantor {

class Sheet;

// The style a cell is shown and printed with. A cell's own style overrides
// only the parts its set mask names (a background set by the calculation
// keeps the column's alignment and wrapping); the other parts come from the
// row's style, else the column's, else the sheet's default style. An own
// style without any set-mask bit counts whole, as Sheet::effectiveStyle has it.
CellStyle shownStyle(const Sheet& sheet, int col, int row);

// The font a style is shown with: a font left unset (or unnamed) takes the
// sheet's name, a height of 0 the sheet's height.
FontSpec shownFont(const Sheet& sheet, const CellStyle& style);

// The cell's own style, ready to set the parts named by `parts` (set-mask
// bits) on purpose: the parts it did not set yet hold what the cell shows,
// its font resolved to a named face and a size, and the mask names them. A
// change to one property of a part then keeps every other property as it
// looks (a plain cell made bold keeps the sheet's font and size, a cell of a
// wrapping column aligned right keeps wrapping). An own style without any
// mask bit counts whole and keeps doing so.
CellStyle ownStyleToSet(const Sheet& sheet, int col, int row, quint8 parts);

} // namespace quantor
