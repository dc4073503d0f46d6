#pragma once

#include <QString>
#include <QTextStream>

namespace quantor {
class Document;
class Sheet;
}

namespace quantor::cli {

// The document as `dump` prints it: a readable tab-separated view, or one
// JSON object listing the non-empty texts, notes and comments.
void printDocument(const Document& doc, bool json, QTextStream& out);
void printSheet(const Sheet& sheet, const QString& title, QTextStream& out);
// Line breaks and tabs shown as escapes, so that one row stays one line.
QString readable(const QString& text);

} // namespace quantor::cli
