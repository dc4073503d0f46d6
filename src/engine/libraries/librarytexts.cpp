/*
 * Builds the user-facing message texts of the library features from fixed Chinese wording, with
 * the values filled in by QString::arg. These functions only format text; showing it is left to
 * the callers. Where every value is a string, the multi-argument arg(a, b, c) fills %1, %2 and %3
 * in one pass. Numbers go through chained arg calls.
 */
#include "engine/libraries/librarytexts.h"

namespace quantor::librarytexts {

QString codeNotFound(const QString& code) {
    // The CR pairs are the box's line breaks.
    return QStringLiteral("你查找的定额： \"") + code + QStringLiteral("\" 没有找到？") + QStringLiteral("\r\r") + QStringLiteral("请检查：1、定额编号是否输入有误。")
           + QStringLiteral("\r\r") + QStringLiteral("        2、当前工程是否打开定额库。");
}

QString libraryReplaced(const QString& document, const QString& before, const QString& now) {
    // An empty `now` selects the wording for a document that has no library selected.
    if (now.isEmpty())
        return QStringLiteral("工程“%1”选用的定额库“%2”已不在列表中，现在没有选用定额库。").arg(document, before);
    return QStringLiteral("工程“%1”选用的定额库“%2”已不在列表中，已改用“%3”。").arg(document, before, now);
}

QString libraryNotReadable(const QString& path, qint64 line, const QString& reason) {
    // The line number needs its own arg call, since the multi-argument overload takes strings
    // only.
    return QStringLiteral("定额库文件“%1”不是有效的 XML 文件，未能打开。\n第 %2 行：%3")
        .arg(path)
        .arg(line)
        .arg(reason);
}

QString materialLibraryNotReadable(const QString& path, const QString& reason) {
    return QStringLiteral("主材库文件“%1”无法读取：%2").arg(path, reason);
}

// `line` is shown as given, and the callers pass it 1-based.
QString commonItemsFormatError(int line, const QString& text) {
    return QStringLiteral("常用项文件 Source.Sys 第 %1 行（%2）比上一行缩进了不止一层，"
                          "这一行及其后的常用项没有读入。")
        .arg(line)
        .arg(text);
}

QString cannotSave(const QString& path, const QString& reason) {
    return QStringLiteral("无法保存“%1”：%2\n原来的文件没有改动。").arg(path, reason);
}

QString replaceDamagedQuestion(const QString& what, const QString& path, const QString& keptName) {
    // The two literal parts join into one string before the three arguments fill it in a single
    // pass.
    return QStringLiteral("%1“%2”已损坏，没有能完整读入。保存将用现在的内容替换它，"
                          "损坏的原文件将保留在同一文件夹中，名为“%3”。\n\n确实要保存吗？")
        .arg(what, path, keptName);
}

QString cannotKeepDamaged(const QString& path, const QString& reason) {
    return QStringLiteral("无法保留已损坏的原文件“%1”：%2\n没有保存，原来的文件没有改动。").arg(path, reason);
}

// Fixed texts without arguments, used as success notices and a deletion question.
QString materialSaved() { return QStringLiteral("保存主材库成功！"); }
QString materialExported() { return QStringLiteral("导出主材库成功！"); }
QString commonItemsAdded() { return QStringLiteral("数据已成功添加到常用项！"); }
QString deleteCommonItemQuestion() { return QStringLiteral("你真的要删除当前选择的项目吗?"); }

// For example, (12, "A1-1", 5) reports that row 12 repeats the code of row 5.
QString bookDuplicateCode(int row, const QString& code, int firstRow) {
    return QStringLiteral("第 %1 行：定额编号“%2”与第 %3 行重复").arg(row).arg(code).arg(firstRow);
}

QString bookItemWithoutName(int row, const QString& code) {
    return QStringLiteral("第 %1 行：定额“%2”没有名称").arg(row).arg(code);
}

QString bookRowWithoutCode(int row) { return QStringLiteral("第 %1 行：没有定额编号").arg(row); }

// `price` is quoted as it was read, so the user sees the text that failed to parse.
QString bookPriceNotANumber(int row, const QString& price) {
    return QStringLiteral("第 %1 行：单价“%2”不是数字").arg(row).arg(price);
}

QString bookHasNoItems() { return QStringLiteral("表中没有找到定额"); }

QString bookNotReadable(const QString& path, const QString& reason) {
    return QStringLiteral("文件“%1”无法读取：%2").arg(path, reason);
}

QString bookTargetExists(const QString& path) {
    return QStringLiteral("定额库文件“%1”已存在，没有写入。").arg(path);
}

// The item and chapter counts are filled as plain integers after the name.
QString bookImported(const QString& name, int items, int chapters) {
    return QStringLiteral("定额库“%1”已导入：%2 条定额，%3 个章节。").arg(name).arg(items).arg(chapters);
}

} // namespace quantor::librarytexts
