#pragma once

#include "engine/output/excel/worksheettable.h"

#include <QByteArrayView>

namespace quantor {

// A comma-separated values file as a table of texts, as spreadsheet programs
// write it: fields in double quotes may hold commas, line breaks and doubled
// quotes; lines end in LF or CR LF. The text is UTF-8 or GBK
// (decodeUtf8OrGbk). Anything reads as some table: a quote left open runs
// to the end of the file.
WorksheetTable readCsv(QByteArrayView bytes);

} // namespace quantor
