/*
 * Finds and replaces cell texts on one sheet through one forward scan. scanMatches walks the
 * matching cells from just after the current cell. findNext stops at the first of them; replace
 * rewrites the first or all of them, through the history when one is given, inside one history
 * step per call.
 */
#include "engine/editing/findreplace.h"

#include "engine/app/messages.h"
#include "engine/calc/sheettext.h"
#include "engine/editing/editingtexts.h"
#include "engine/editing/sheethistory.h"
#include "engine/sheet/sheet.h"

#include <algorithm>

namespace quantor {

namespace {

// Visits the matching cells from where a search starts to the end of the
// sheet, in order, until `visit` answers false. The sheet's size is read as
// the scan goes: a visit may write, and the detail sheet grows on writes.
template <typename Visit>
void scanMatches(const Sheet& sheet, const QString& text, Visit visit) {
    const int lastColumn = sheet.columnCount() - 1;
    const int firstColumn = sheet.fixedColumns();
    int row = sheet.currentRow();
    // On the last row the scan restarts near the top: with 10 rows and current row 9 it begins at
    // row 1, which the next line raises to the first data row.
    if (row == sheet.rowCount() - 1)
        row = 1;
    row = std::max(row, sheet.fixedRows());
    // Starts one column right of the current cell; past the last column it falls back to the first
    // data column.
    int startColumn = sheet.currentColumn() + 1;
    if (startColumn > lastColumn)
        startColumn = firstColumn;
    startColumn = std::max(startColumn, firstColumn);
    // rowCount and columnCount are read on every pass, so rows that a visit appends are scanned
    // too; each later row starts again at the first data column.
    for (; row < sheet.rowCount(); ++row, startColumn = firstColumn) {
        for (int col = startColumn; col < sheet.columnCount(); ++col) {
            if (sheet.isColumnHidden(col) || !sheet.text(col, row).contains(text))
                continue;
            if (!visit(col, row))
                return;
        }
    }
}

void replaceInCell(Sheet& sheet, int col, int row, const QString& find,
                   const QString& replacement, SheetHistory* history) {
    sheet.setCurrentCell(col, row);
    QString text = sheet.text(col, row);
    text.replace(find, replacement, Qt::CaseInsensitive);
    if (history)
        history->write(col, row, text);
    else
        sheet.setText(col, row, text);
}

} // namespace

bool findNext(Sheet& sheet, const QString& text, Messages& messages) {
    if (isBlank(text))
        return false;
    bool found = false;
    scanMatches(sheet, text, [&](int col, int row) {
        sheet.setCurrentCell(col, row);
        found = true;
        // Answering false ends the scan at the first match.
        return false;
    });
    if (!found)
        messages.information(tooltext::FindFinished);
    return found;
}

int replace(Sheet& sheet, ReplaceMode mode, const QString& find, const QString& replacement,
            Messages& messages, SheetHistory* history) {
    int replaced = 0;
    if (!isBlank(find)) {
        // Held for the whole scan, so every replacement made by this call belongs to one step.
        HistoryStep step(history);
        scanMatches(sheet, find, [&](int col, int row) {
            replaceInCell(sheet, col, row, find, replacement, history);
            ++replaced;
            // One stops after the first replaced cell; All keeps scanning to the end.
            return mode == ReplaceMode::All;
        });
    }
    // Shown for All even when the find text is blank and nothing was scanned.
    if (mode == ReplaceMode::All)
        messages.information(tooltext::ReplaceAllDone);
    return replaced;
}

} // namespace quantor
