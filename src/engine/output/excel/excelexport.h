#pragma once

#include "engine/output/excel/workbookmodel.h"

#include <QString>

#include <functional>

namespace quantor {

class Document;

// Progress of a long export or import, as a progress bar takes it.
using ExcelProgress = std::function<void(int value, int maximum)>;

// The outcome of an export, an import or a workbook read: ok, or the message
// to show the user.
struct ExcelResult {
    bool ok = true;
    QString message;
    static ExcelResult failure(const QString& text) { return {false, text}; }
};

// "导出到Excel(&E)": a document's detail and summary sheets as a two-sheet
// workbook in the fixed report layout (title and project-name rows, a
// bordered table of text cells, print settings). Written as Excel 97 (.xls)
// unless the target name ends in .xlsx. The document is only read. A failure
// (a write error, a table too long for .xls) comes back as a message and
// leaves an existing target file as it was.
struct ExcelExportOptions {
    // The results (小计 and 工程量 of the detail, 工程量 of the summary) as
    // numbers, so that the workbook computes; else every cell is text.
    bool numbers = false;
};

class ExcelExport {
public:
    using Options = ExcelExportOptions;

    // The project name the workbook shows: the document's file name
    // without its extension.
    static QString projectName(const QString& documentPath);
    // The last row of `sheet` whose column 2 or 5 holds a text; 0 when none.
    static int lastExportedRow(const Sheet& sheet);
    static WorkbookModel buildWorkbook(const Document& doc, const QString& projectName,
                                       const ExcelProgress& progress = {}, Options options = {});
    static bool isXlsxPath(const QString& path);
    static ExcelResult write(const Document& doc, const QString& projectName, const QString& path,
                             const ExcelProgress& progress = {}, Options options = {});
    // The height a table row needs for its texts in the workbook's own
    // column widths (1/256 of a character), at least `twips`.
    static int fittedRowTwips(const WorksheetRow& row, const std::vector<int>& widths,
                              const std::vector<bool>& wraps, int twips);
    // Writes a built workbook in the format the name asks for.
    static ExcelResult writeWorkbook(const WorkbookModel& book, const QString& path);
};

} // namespace quantor
