#pragma once

#include <QString>

namespace quantor {

// Every text the reference libraries show to the user, in one place; the
// callers show them through Messages with the caption "提示".
namespace librarytexts {

// Code lookup: the typed code was not found in the selected library.
QString codeNotFound(const QString& code);
// After a rescan of the library folder: the library a document used is no
// longer listed; `now` is the one it uses instead, empty for none.
QString libraryReplaced(const QString& document, const QString& before, const QString& now);
// A library file that the XML reader rejects (`line` is 1-based).
QString libraryNotReadable(const QString& path, qint64 line, const QString& reason);
// "主材库.ZCK" whose root is not "GJKPrject" or that is not well-formed.
QString materialLibraryNotReadable(const QString& path, const QString& reason);
// "Source.Sys": a line more than one level deeper than the line before it.
QString commonItemsFormatError(int line, const QString& text);
// Any library file that could not be written; `reason` is the system's.
QString cannotSave(const QString& path, const QString& reason);
// Saving over a damaged library file: the question, and the failure to
// keep the damaged original (nothing was saved then).
QString replaceDamagedQuestion(const QString& what, const QString& path, const QString& keptName);
QString cannotKeepDamaged(const QString& path, const QString& reason);

// Bringing a quota book in from a worksheet: a row that stands in the way
// (`row` from 1), and a table without any item.
QString bookDuplicateCode(int row, const QString& code, int firstRow);
QString bookItemWithoutName(int row, const QString& code);
QString bookRowWithoutCode(int row);
QString bookPriceNotANumber(int row, const QString& price);
QString bookHasNoItems();
QString bookNotReadable(const QString& path, const QString& reason);
QString bookTargetExists(const QString& path);
QString bookImported(const QString& name, int items, int chapters);

QString materialSaved();      // "保存主材库成功！"
QString materialExported();   // "导出主材库成功！"
QString commonItemsAdded();   // "数据已成功添加到常用项！"
QString deleteCommonItemQuestion(); // "你真的要删除当前选择的项目吗?"

} // namespace librarytexts
} // namespace quantor
