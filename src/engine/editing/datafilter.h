#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quantor {

class Sheet;

// The row filter of the window "数据筛选": rows are only hidden from view;
// they stay in the sheet and count in every calculation and summary.
namespace datafilter {

// The choice that keeps every row shown.
inline QString showAll() { return QStringLiteral("(全部显示)"); }

// What column `col` offers: showAll() and then the distinct non-empty texts
// of the column over all data rows, sorted.
QStringList choices(const Sheet& sheet, int col);

struct Condition {
    int column = 0;
    QString value;
};

void showAllRows(Sheet& sheet);
// Shows every data row whose text equals the value of every condition, and
// hides the others, inside one bulk update. A condition with showAll() as
// its value (or no condition) keeps every row shown.
void apply(Sheet& sheet, const QList<Condition>& conditions);

} // namespace datafilter

} // namespace quantor
