/*
 * Supplies the entries of the function list popup and turns a picked entry into editor text. It
 * also adds before and after texts to formulas, either to one string or to the formula cells of a
 * range of detail rows, recorded together as one history step.
 */
#include "engine/editing/formulatools.h"

#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"

#include <algorithm>

namespace quantor {

const QStringList& functionListEntries() {
    // Built once on the first call and then returned by reference; the order is the popup's order.
    static const QStringList entries{
        QStringLiteral("─────求和函数─────"),
        QStringLiteral("SUM(X)   ：对所有以X打头的的变量求和"),
        QStringLiteral("SUM(X1:8)：对变量X1,X2,X3,X4,X5求和"),
        QStringLiteral("SUMJ(X)  ：对变量X向上求小计"),
        QStringLiteral("SUMJA(X) ：对变量X向下求小计"),
        QStringLiteral("SUMU(N)  ：对前面的N行数量求小计"),
        QStringLiteral("SUMD(N)  ：对后面的N行数量求小计"),
        QStringLiteral("SUB      ：对后面的N行按\"部位\"求小计 "),
        QStringLiteral("SUJ      ：对后面的N行按\"项目名称\"统筹小计     "),
        QStringLiteral("─────符　　号─────"),
        QStringLiteral("()"),
        QStringLiteral("[]"),
        QStringLiteral("{}"),
        QStringLiteral("─────三角函数─────"),
        QStringLiteral("Sin(X)   ：正弦值 "),
        QStringLiteral("Cos(X)   ：余弦值"),
        QStringLiteral("Tan(X)   ：正切值"),
        QStringLiteral("Ctg(X)   ：余切值"),
        QStringLiteral("sec(X)   ：正割值"),
        QStringLiteral("Cosec(X) ：余割值"),
        QStringLiteral("INT(X)   ：取整数"),
        QStringLiteral("LN(X)    ：自然对数"),
        QStringLiteral("abs(X)   ：绝对值"),
        QStringLiteral("exp(X)   ：指数"),
        QStringLiteral("sqrt(X)  ：开方"),
        QStringLiteral("sar(X)   ：平方"),
        QStringLiteral("X^2      ：平方"),
        QStringLiteral("X^0.5    ：开根号"),
        QStringLiteral("pi       ：圆周率"),
        QStringLiteral("arcsin(B)：反正弦值"),
        QStringLiteral("arccos(B)：反余弦值"),
        QStringLiteral("arctan(B)：反正切值"),
        QStringLiteral("arcctg(B)：反余切值"),
        QStringLiteral("sinh(B)  ：双曲正弦函数"),
        QStringLiteral("cosh(B)  ：双曲余弦函数"),
        QStringLiteral("tanh(B)  ：双曲正切函数"),
        QStringLiteral("coth(B)  ：双曲余切函数"),
    };
    return entries;
}

bool isFunctionListSeparator(const QString& entry) {
    // A separator is recognised only by the box-drawing character it holds.
    return entry.contains(u'─');
}

QString pickFunction(const QString& editorText, const QString& entry) {
    if (isFunctionListSeparator(entry))
        return {};
    const qsizetype colon = entry.indexOf(u'：');
    // The part before the full-width colon, trimmed: "SUM(X)   ：..." gives "SUM(X)"; an entry with
    // no colon, such as "()", is taken whole.
    const QString picked = (colon < 0 ? entry : entry.left(colon)).trimmed();
    const QString text = editorText.trimmed();
    // An editor text of " 2* " and that entry give "2*SUM(X)".
    return text.isEmpty() ? picked : text + picked;
}

QString addAffixes(const QString& formula, const FormulaAffixes& a) {
    const QString left = a.beforeText.trimmed();
    const QString right = a.afterText.trimmed();
    QString f = formula;
    // The before text is applied first, so with wrap and both texts, formula "a+b", before "2*"
    // and after "+1" give "2*(a+b)" and then "(2*(a+b))+1".
    if (a.before && !left.isEmpty())
        f = a.wrap ? left + u'(' + f + u')' : left + f;
    if (a.after && !right.isEmpty())
        f = a.wrap ? u'(' + f + u')' + right : f + right;
    return f;
}

void addAffixesToRows(SheetHistory& history, int top, int bottom, const FormulaAffixes& affixes) {
    const Sheet& sheet = history.sheet();
    HistoryStep step(&history);
    // Row 0 is never touched and bottom is clamped to the last row; each formula cell is rebuilt
    // from its current text, so empty formulas get the affixes too.
    for (int row = std::max(top, 1); row <= std::min(bottom, sheet.rowCount() - 1); ++row)
        undoableCellInput(&history, detailcol::Formula, row,
                          addAffixes(sheet.text(detailcol::Formula, row), affixes));
}

} // namespace quantor
