#pragma once

#include <QList>
#include <QString>

namespace quantor {

class Sheet;
class SheetHistory;

// One row a calculator hands to the detail sheet: item name, unit and a
// formula the sheet evaluates like a typed one.
struct CalculatorRow {
    QString name;
    QString unit;
    QString formula;
    bool operator==(const CalculatorRow&) const = default;
};

// Writes the rows into the history's detail sheet: each one goes into a new
// empty row right below the current row, which then becomes the current row,
// so they follow one another and the last one ends current. Name, formula
// and unit are written as if typed, so the calculation evaluates them. All of
// it is one undo step. Nothing is written for an empty list.
void writeCalculatorRows(SheetHistory& detailHistory, const QList<CalculatorRow>& rows);

} // namespace quantor
