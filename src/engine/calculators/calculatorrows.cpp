/*
 * Inserts each calculator row into the detail sheet through its history, writing name, formula and
 * unit into the new row.
 */
#include "engine/calculators/calculatorrows.h"

#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "engine/sheet/sheet.h"

#include <algorithm>

namespace quantor {

void writeCalculatorRows(SheetHistory& detailHistory, const QList<CalculatorRow>& rows) {
    if (rows.isEmpty())
        return;
    Sheet& sheet = detailHistory.sheet();
    // Held for the whole loop, so every insert and write joins one undo step.
    HistoryStep step(&detailHistory);
    for (const CalculatorRow& r : rows) {
        // Below the caption row at the least, even when the caption is current.
        const int row = std::max(sheet.currentRow() + 1, sheet.fixedRows());
        detailHistory.insertRows(row, 1);
        // Making the new row current is what places the next one below it.
        sheet.setCurrentRow(row);
        detailHistory.write(detailcol::Name, row, r.name);
        detailHistory.write(detailcol::Formula, row, r.formula);
        detailHistory.write(detailcol::Unit, row, r.unit);
    }
}

} // namespace quantor
