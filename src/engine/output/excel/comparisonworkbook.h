#pragma once

#include "engine/output/excel/workbookmodel.h"

namespace quantor {

struct TakeoffDiff;

// "工程对比" as a workbook: a sheet of the items with quantities before,
// after and the difference, and a sheet of the rows that differ. Written by
// ExcelExport::writeWorkbook like every exported workbook.
WorkbookModel comparisonWorkbook(const TakeoffDiff& diff, const QString& beforeName,
                                 const QString& afterName, bool changesOnly);

} // namespace quantor
