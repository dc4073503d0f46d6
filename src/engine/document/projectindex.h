#pragma once

#include <QString>
#include <QVector>

namespace quantor {

class Sheet;

// One entry of the project index tree: a chapter (type 0), section (1),
// subsection (2) or SUB row (3), with the sheet row it jumps to.
struct IndexEntry {
    QString text;
    int row = 0;
    int type = 0;
    int parent = -1; // index of the parent entry, -1 at the top level
};

// The outline of the detail sheet (chapters, sections, subsections, SUB
// rows) or of the summary sheet ("*" and "**" lines), in sheet order.
QVector<IndexEntry> buildDetailIndex(const Sheet& detail);
QVector<IndexEntry> buildSummaryIndex(const Sheet& summary);

// One line of the variable list: every detail row that names a variable.
struct VariableEntry {
    QString name;  // 变量名
    QString value; // 变量值: the row's quantity
    QString item;  // 名称列: the row's item name
    int row = 0;
};
QVector<VariableEntry> buildVariableList(const Sheet& detail);

// The status-bar texts while moving through the detail sheet.
QString cellPositionText(int row, int col);      // "行:12  列:5"
QString rowValuesText(const Sheet& detail, int row); // "倍数:… 小计:… 工程量:…"

} // namespace quantor
