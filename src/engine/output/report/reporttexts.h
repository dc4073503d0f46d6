/*
 * Fixed Chinese texts shown by printing and reports, such as messages, captions, header and footer
 * labels, and the location text given to split SUB rows.
 */
#pragma once

#include <QString>

namespace quantor::reporttexts {

inline const QString NothingToPrint = QStringLiteral("\"禾木安装算量软件\"未发现可以打印的内容!");
inline const QString TitleRowsTooHigh = QStringLiteral("标题行设置不合适，总高度超出了一页纸的高度");
inline const QString TitleColumnsTooWide = QStringLiteral("标题列设置不合适，总宽度超出了一页纸的宽度");
inline const QString NoPrinterCaption = QStringLiteral("禾木工程量计算搞");
inline const QString NoPrinter =
    QStringLiteral("您的系统尚未安装打印机，请先安装打印机:\n\n"
                   "在操作系统中，单击“开始”，然后指向“打印机和传真”。\n"
                   "单击“添加打印机”,按照向导中的操作说明进行安装即可。");
inline const QString DocumentName = QStringLiteral("禾木安装算量文档");
inline const QString ProjectNameLabel = QStringLiteral("工程名称：");
// Holds the &[Page] and &[Pages] fields literally; this text does no substitution itself.
inline const QString PageOfPages = QStringLiteral("第&[Page]页 共&[Pages]页");
inline const QString PreparedByLabel = QStringLiteral("编制人：");
inline const QString DateLabel = QStringLiteral("编制日期:");
inline const QString SubTableLocation = QStringLiteral("按名称汇总(SUB)");
inline const QString ReverseLookupCaption = QStringLiteral("工程量计算表");

} // namespace quantor::reporttexts
