/*
 * Widens shown columns so the texts of their fixed rows fit in the fonts they are drawn with. For
 * each column it measures every line of each fixed-row cell, adds the cell's padding and grid
 * line, and sets the width only when that exceeds the present one.
 */
#include "gui/sheetgrid/captionwidths.h"

#include "engine/sheet/sheet.h"
#include "engine/sheet/shownstyle.h"
#include "gui/sheetgrid/celltext.h"
#include "gui/sheetgrid/sheetfonts.h"

#include <QFontMetrics>

#include <algorithm>

namespace quantor {

int fitColumnsToCaptions(Sheet& sheet) {
    SheetFonts fonts;
    int widened = 0;
    // Clamped so a sheet with fewer rows than fixed rows is not read past its end.
    const int fixedRows = std::min(sheet.fixedRows(), sheet.rowCount());
    for (int col = 0; col < sheet.columnCount(); ++col) {
        if (sheet.isColumnHidden(col) || sheet.columnWidth(col) <= 0)
            continue;
        int needed = 0;
        for (int row = 0; row < fixedRows; ++row) {
            const QString text = CellText::displayText(sheet.text(col, row));
            if (text.isEmpty())
                continue;
            const QFontMetrics fm(fonts.font(sheet, shownStyle(sheet, col, row)));
            // A caption of several lines needs the width of its widest line.
            for (const QString& line : text.split(QChar::LineSeparator))
                needed = std::max(needed, fm.horizontalAdvance(line));
        }
        // The caption is drawn inside the padding and the grid line.
        needed += 2 * CellText::HorizontalPadding + 1;
        // A column whose fixed rows are all empty ends with exactly the padding and grid line and
        // is left alone.
        if (needed > 2 * CellText::HorizontalPadding + 1 && sheet.columnWidth(col) < needed) {
            sheet.setColumnWidth(col, needed);
            ++widened;
        }
    }
    return widened;
}

} // namespace quantor
