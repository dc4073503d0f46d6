/*
 * Checks the summary line number and passes the rename to batchRename with the detail history.
 */
#include "engine/editing/batchrename.h"

#include "engine/calc/summary.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/editing/sheethistory.h"

#include <QStringList>

namespace quantor {

bool renameBehindSummaryLine(Document& doc, SheetHistory& detailHistory, int line,
                             const QString& code, const QString& name, const QString& unit) {
    // Row 0 and rows past the end of the summary are refused before anything is written.
    if (line < 1 || line >= doc.summary.rowCount())
        return false;
    return batchRename(doc, line, code, name, unit, &detailHistory);
}

} // namespace quantor
