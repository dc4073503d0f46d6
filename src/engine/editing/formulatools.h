#pragma once

#include <QString>
#include <QStringList>

namespace quantor {

class SheetHistory;

// The 37 lines of the function list popup ("智能感知-系统函数"), in order;
// lines holding "─" are separators.
const QStringList& functionListEntries();
bool isFunctionListSeparator(const QString& entry);
// The editor text after picking `entry`: the entry up to its full-width
// colon, trimmed, appended to the trimmed editor text. A null string for a
// separator (picking it does nothing).
QString pickFunction(const QString& editorText, const QString& entry);

// The "公式前后添加内容" choices; a text counts only when ticked and not
// empty after trimming.
struct FormulaAffixes {
    bool before = false;
    QString beforeText;
    bool after = false;
    QString afterText;
    bool wrap = false; // put the old formula in parentheses first
};

// The formula with the affixes added.
QString addAffixes(const QString& formula, const FormulaAffixes& affixes);
// Adds the affixes to the formula (column 5) of every detail row from
// `top` to `bottom`, empty formulas included, as undoable cell inputs that
// form one step of `history`. Rows outside the sheet are left out.
void addAffixesToRows(SheetHistory& history, int top, int bottom, const FormulaAffixes& affixes);

} // namespace quantor
