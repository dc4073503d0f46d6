#pragma once

#include <QString>
#include <QTextStream>

namespace quantor {
class Document;
}

namespace quantor::cli {

// The kinds of files the commands read and write, told by the extension
// (letter case ignored): .AZD documents, .JSG calculation drafts (read only)
// and plain rows files (.tsv, .txt).
enum class FileKind { Rows, Azd, Jsg, Unknown };
FileKind fileKindOf(const QString& path);

// Loads `path` into `doc`. On failure prints a clear message to `err` and
// returns false. `recalculate` is set when the file must be recalculated
// after loading (a calculation draft).
bool loadDocument(const QString& path, Document& doc, QTextStream& err, bool* recalculate = nullptr);
// Writes `doc` to `path` in the kind its extension names.
bool saveDocument(const QString& path, Document& doc, QTextStream& err);

} // namespace quantor::cli
