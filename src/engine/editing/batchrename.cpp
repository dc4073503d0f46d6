#include "engine/editing/batchrename.h"

#include "engine/calc/summary.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/editing/sheethistory.h"

#include <QStringList>

namespace quantor {

bool renameBehindSummaryLine(Document& doc, SheetHistory& detailHistory, int line,
                             const QString& code, const QString& name, const QString& unit) {
    if (line < 1 || line >= doc.summary.rowCount())
        return false;
    const QString list = doc.summary.note(summarycol::Number, line);
    if (list.isEmpty())
        return false;
    {
        HistoryStep step(&detailHistory);
        BulkUpdate bulk(doc.detail);
        for (const QString& entry : list.split(u'\r')) {
            bool ok = false;
            const int n = entry.toInt(&ok);
            if (!ok || n < 1 || n >= doc.detail.rowCount())
                continue;
            detailHistory.write(detailcol::Code, n, code);
            detailHistory.write(detailcol::Name, n, name);
            detailHistory.write(detailcol::Unit, n, unit);
        }
    }
    doc.summary.setText(summarycol::Code, line, code);
    doc.summary.setText(summarycol::Name, line, name);
    doc.summary.setText(summarycol::Unit, line, unit);
    reverseLookup(doc, line);
    return true;
}

} // namespace quantor
