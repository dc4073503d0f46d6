#pragma once

#include <QString>
#include <QStringList>

namespace quantor::calctext {

// Messages and lists of the calculators, in one place. Messages use the
// caption "提示" and the information icon.
inline const QString DuctSidesEmpty = QStringLiteral("风管规格：长-宽不能为空？");
inline const QString DuctDiameterEmpty = QStringLiteral("风管规格：直径不能为空？");
inline const QString DuctLengthEmpty = QStringLiteral("风管长度计算公式不能为空？");
inline const QString DuctLengthInvalid =
    QStringLiteral("风管长度计算公式无法计算，请检查公式（只能含数字、运算符和[注释]）。");
inline const QString DuctSizeOutOfRange =
    QStringLiteral("风管规格或保温厚度不正确：应为0到100000之间的毫米数。");

inline QStringList DuctMaterials() {
    return {QStringLiteral("镀锌钢板"),   QStringLiteral("普通钢板"),   QStringLiteral("不锈钢板"),
            QStringLiteral("有机玻璃钢"), QStringLiteral("无机玻璃钢"), QStringLiteral("玻璃钢"),
            QStringLiteral("聚氯乙烯"),   QStringLiteral("铝板通"),     QStringLiteral("复合型")};
}

// The insulation thickness lists of the duct calculator and the painting
// and insulation tables, in millimetres.
inline QStringList InsulationThicknesses() {
    return {QStringLiteral("0"),  QStringLiteral("20"),  QStringLiteral("25"), QStringLiteral("30"),
            QStringLiteral("35"), QStringLiteral("40"),  QStringLiteral("45"), QStringLiteral("50"),
            QStringLiteral("55"), QStringLiteral("60"),  QStringLiteral("65"), QStringLiteral("70"),
            QStringLiteral("75"), QStringLiteral("80"),  QStringLiteral("85"), QStringLiteral("90"),
            QStringLiteral("95"), QStringLiteral("100"), QStringLiteral("110")};
}

} // namespace quantor::calctext
