#pragma once

#include <QByteArray>
#include <QString>

namespace quantor {

class Sheet;

// A plain rows file: one UTF-8 line per detail row from row 1 on, the texts
// of detail columns 1 to 10 separated by tabs. Missing trailing fields are
// empty. A line break inside a cell is written as the two characters \n
// (read back as CR LF, the line break of cells), a backslash as \\.
namespace rowsfile {

// Fills the detail sheet's rows 1.. from `data` (the sheet must be set up);
// appends rows when the file holds more than the sheet. Nothing is evaluated
// and no change is reported.
void read(const QByteArray& data, Sheet& detail);
// Rows 1 to the last row with any text, columns 1 to 10.
QByteArray write(const Sheet& detail);

} // namespace rowsfile
} // namespace quantor
