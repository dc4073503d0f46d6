#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quantor {

// The clipboard's form of a block of cells, as spreadsheets exchange it:
// cells separated by a tab, rows ended by CR LF; a cell holding a line break,
// a tab or a quote is put in quotes, its quotes doubled, its line breaks as LF.
QString toTabSeparated(const QList<QStringList>& rows);

// Reads that form back; also rows ended by a lone LF or CR, and a last row
// without an end. A line break inside a quoted cell becomes CR LF, the
// program's line break. Never fails: an unclosed quote runs to the end.
QList<QStringList> fromTabSeparated(const QString& text);

} // namespace quantor
