/*
 * Sets up and dresses the detail sheet, then generates a take-off into the rows - 1 rows below the
 * caption row, then recalculates the whole document once.
 */
#include "samplesheet.h"

#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/document/sheetsetup.h"
#include "engine/document/takeoffgenerator.h"

namespace quantor {

void fillSampleDocument(Document& doc, int rows) {
    setupDetailSheet(doc.detail, rows);
    applySheetLook(doc.detail, SheetLook{});
    generateTakeOff(doc.detail, {rows - 1, 1, true});
    CalcEngine(doc).fullRecalculation();
}

} // namespace quantor
