#pragma once

#include "engine/output/excel/excelexport.h"
#include "engine/output/excel/workbookmodel.h"

#include <QString>

namespace quantor {

// Writes a WorkbookModel as an Office Open XML workbook (.xlsx) through
// libxlsxwriter. The file is assembled in a private temporary folder and
// then replaces the target atomically; a failure comes back as a message and
// leaves the target untouched.
class XlsxWorkbookWriter {
public:
    static ExcelResult write(const WorkbookModel& book, const QString& path);
};

} // namespace quantor
