/*
 * The user-facing messages of the Excel export and import, built by filling the path, reason or
 * counts into fixed texts with QString::arg.
 */
#pragma once

#include <QString>

// The texts the Excel export and import show the user.
namespace quantor::exceltexts {

inline QString noMapping() { return QStringLiteral("没有对应列的标题字段符号，请重新对应列的关系？"); }
inline QString writeFailed(const QString& path, const QString& reason) {
    return QStringLiteral("无法写入文件“%1”：%2").arg(path, reason);
}
inline QString tooManyRowsForXls(int rows) {
    return QStringLiteral("工作表有 %1 行，超过 Excel 97 文件（.xls）的 65536 行上限，请导出为 .xlsx 文件。")
        .arg(rows);
}
inline QString cannotOpen(const QString& path) {
    return QStringLiteral("无法打开文件“%1”。").arg(path);
}
inline QString notAWorkbook(const QString& path) {
    return QStringLiteral("文件“%1”不是可读取的 Excel 工作簿（.xls 或 .xlsx）。").arg(path);
}
inline QString damaged(const QString& path) {
    return QStringLiteral("Excel 工作簿“%1”已损坏，无法读取。").arg(path);
}
inline QString encrypted(const QString& path) {
    return QStringLiteral("Excel 工作簿“%1”设有密码保护，无法读取。").arg(path);
}
// `number` counts from 1 and `count` is the number of worksheets, so readXlsBytes passes
// sheetIndex + 1.
inline QString noSuchSheet(int number, int count) {
    return QStringLiteral("工作簿中没有第 %1 个工作表（共 %2 个）。").arg(number).arg(count);
}

} // namespace quantor::exceltexts
