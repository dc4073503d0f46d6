/*
 * Builds the filter's choice list and shows or hides data rows, each time over every row from 1.
 */
#include "engine/editing/datafilter.h"

#include "engine/sheet/sheet.h"

#include <QSet>

namespace quantor::datafilter {

QStringList choices(const Sheet& sheet, int col) {
    QSet<QString> seen;
    QStringList values;
    if (col >= 0 && col < sheet.columnCount())
        for (int r = 1; r < sheet.rowCount(); ++r) {
            const QString& t = sheet.text(col, r);
            if (!t.isEmpty() && !seen.contains(t)) {
                seen.insert(t);
                values.append(t);
            }
        }
    // Sorted first and then prefixed, so showAll() always stays at the top.
    values.sort();
    values.prepend(showAll());
    return values;
}

void showAllRows(Sheet& sheet) {
    BulkUpdate bulk(sheet);
    for (int r = 1; r < sheet.rowCount(); ++r)
        if (sheet.isRowHidden(r))
            sheet.setRowHidden(r, false);
}

void apply(Sheet& sheet, const QList<Condition>& conditions) {
    BulkUpdate bulk(sheet);
    bool keepAll = conditions.isEmpty();
    for (const Condition& c : conditions)
        keepAll = keepAll || c.value == showAll() || c.column < 0 || c.column >= sheet.columnCount();
    for (int r = 1; r < sheet.rowCount(); ++r) {
        bool shown = true;
        if (!keepAll)
            for (const Condition& c : conditions)
                shown = shown && sheet.text(c.column, r) == c.value;
        // Only rows whose visibility changes are written.
        if (sheet.isRowHidden(r) == shown)
            sheet.setRowHidden(r, !shown);
    }
}

} // namespace quantor::datafilter
