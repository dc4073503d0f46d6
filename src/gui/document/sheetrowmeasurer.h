#pragma once

#include "document/sheet.h"
#include "document/sheetfonts.h"

namespace quantor {

// The height a row needs, measured with the fonts the grid paints with: the
// tallest of its cells' text (wrapped at the column's width where the cell
// wraps, one line per line break otherwise), never less than the sheet's
// default row height. Installed on a sheet by the grid that shows it; the
// sheet calls it from recomputeRowHeight. Hidden columns do not count.
class SheetRowMeasurer : public RowHeightMeasurer {
public:
    int rowHeight(const Sheet& sheet, int row) const override;
    // What one cell needs, padding included, at 100 % zoom; 0 for an empty cell.
    int cellHeight(const Sheet& sheet, int col, int row) const;

private:
    mutable SheetFonts m_fonts;
};

} // namespace quantor
