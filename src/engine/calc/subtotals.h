#pragma once

#include "engine/sheet/numberformat.h"

#include <QString>

namespace quantor {

class CalcHost;
class Document;
class Sheet;

inline const QString SubLineBreak = QStringLiteral("\r\n");

// SUB row r: the per-name table of the block below it (until a row whose
// formula holds "SUB" or a section row), written into r's formula, unit,
// location and mark cells; r's quantity is emptied.
void runSubBlock(Sheet& detail, int row, NumberPattern pattern);

// SUJ row r: the sum of the quantities of the unnamed rows below it (aside
// rows skipped), formatted; r's location becomes "∑".
QString runSujBlock(Sheet& detail, int row, NumberPattern pattern);

// Summary mode 2: the tables of all SUB rows lifted into the summary sheet.
void extractSubTables(Document& doc, CalcHost* host);

} // namespace quantor
