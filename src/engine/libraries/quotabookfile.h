#pragma once

#include "engine/libraries/quotabook.h"
#include "engine/output/excel/worksheettable.h"

#include <QString>

namespace quantor::quotabook {

// The rows of a quota book's file: a CSV file (by its name, UTF-8 or GBK)
// or worksheet `sheetIndex` (from 0) of an .xls or .xlsx workbook. A file
// that cannot be read gives its message and an empty table.
struct SourceRead {
    WorksheetTable table;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
SourceRead readSource(const QString& path, int sheetIndex);

// Writes the book as a new library file, atomically; an existing file is
// never replaced. False and `error` when nothing was written.
bool saveNew(const QString& path, const QuotaBook& book, QString* error);

} // namespace quantor::quotabook
