/*
 * Works out how tall a sheet row must be to show its text. cellHeight measures one cell's display
 * text with the grid's fonts at the column's inner width and adds the vertical padding. rowHeight
 * takes the tallest visible cell of the row, and never goes below the sheet's default height.
 */
#include "document/sheetrowmeasurer.h"

#include "document/celltext.h"
#include "document/shownstyle.h"

#include <algorithm>

namespace quantor {

int SheetRowMeasurer::cellHeight(const Sheet& sheet, int col, int row) const {
    const QString& text = sheet.text(col, row);
    if (text.isEmpty())
        return 0;
    const CellStyle style = shownStyle(sheet, col, row);
    // Padding on both sides comes off the column width, so wrapping cells break at the inner
    // width.
    const int width = sheet.columnWidth(col) - 2 * CellText::HorizontalPadding;
    return CellText::height(CellText::displayText(text), m_fonts.font(sheet, style), width,
                            style.wraps()) +
           2 * CellText::VerticalPadding;
}

int SheetRowMeasurer::rowHeight(const Sheet& sheet, int row) const {
    int needed = sheet.defaultRowHeight();
    // Data rows show the row number in the fixed columns, not their text.
    const int firstCol = row < sheet.fixedRows() ? 0 : sheet.fixedColumns();
    for (int col = firstCol; col < sheet.columnCount(); ++col) {
        // Zero-width columns are skipped just as hidden ones are, because they show no text.
        if (sheet.isColumnHidden(col) || sheet.columnWidth(col) <= 0)
            continue;
        needed = std::max(needed, cellHeight(sheet, col, row));
    }
    return needed;
}

} // namespace quantor
