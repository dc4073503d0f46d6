#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quantor::calctext {

// The texts the calculation writes into cells or shows; one place for each.
inline const QString FormulaError = QStringLiteral("公式错误");
inline const QString MultiplierError = QStringLiteral("倍数错误");
inline const QString SumError = QStringLiteral("SUM中变量非法");
inline const QString DigitsOnlyVariable = QStringLiteral("\"禾木安装算量\"不允许定义单独数字为变量?");
inline const QString SubLocation = QStringLiteral("按名称汇总");
inline const QString SujFormula = QStringLiteral("SUJ[统筹小计]");
inline const QString Ready = QStringLiteral("就绪");
inline const QString Recalculating = QStringLiteral("正在进行全部优化重算......");
inline const QString SelectionSumPrefix = QStringLiteral("求和:");
// After a recalculation that met rows reading each other or themselves:
// their values may change at the next one. At most ten rows are listed.
inline QString cyclicRows(const std::vector<int>& rows) {
    constexpr size_t Listed = 10;
    QStringList numbers;
    for (size_t i = 0; i < rows.size() && i < Listed; ++i)
        numbers.append(QString::number(rows[i]));
    QString text = QStringLiteral("循环引用：第 %1 行").arg(numbers.join(u'、'));
    if (rows.size() > Listed)
        text += QStringLiteral("等 %1 行").arg(rows.size());
    return text + QStringLiteral("，结果可能未稳定");
}
// A unit typed into one row spreads to the other rows of that name.
inline QString unitSpread(int rows, const QString& unit) {
    return QStringLiteral("另有 %1 行的单位改为 %2").arg(rows).arg(unit);
}
inline const QString BatchRenameDone = QStringLiteral("更新“工程量明细表”成功！");

} // namespace quantor::calctext
