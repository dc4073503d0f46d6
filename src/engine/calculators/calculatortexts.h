#pragma once

#include <QDir>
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

// The handbook's prices file: what the question before replacing a damaged
// one calls it, and what its reader says.
inline const QString HandbookPricesFile = QStringLiteral("手册价格文件");
inline const QString HandbookPricesNotText = QStringLiteral("不是可以识别的文字");
inline const QString HandbookPricesNotFourFields =
    QStringLiteral("应为以制表符分开的表名、行名、列名和价格四项");
inline QString handbookPriceNotNumber(const QString& value) {
    return QStringLiteral("价格“%1”不是数字").arg(value);
}
inline QString handbookPricesDamaged(const QString& path, int line, const QString& reason) {
    return QStringLiteral("手册价格文件“%1”已损坏：第 %2 行%3。\n这一行及其后的价格没有读入，"
                          "表中显示的是它之前的价格和手册原有的价格。文件保持原样；"
                          "修改价格时会先询问是否替换它。")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(reason);
}
inline QString handbookPricesUnreadable(const QString& path, const QString& reason) {
    return QStringLiteral("手册价格文件“%1”无法读取：%2\n表中显示的是手册原有的价格。文件保持原样；"
                          "修改价格时会先询问是否替换它。")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace quantor::calctext
