/*
 * Turns a draft's bytes into a new document's sheets. The draft is loaded into the document's
 * print sheet, which serves as scratch space. Its rows are copied column by column into the detail
 * sheet through ColumnMap, and the print sheet is then emptied back to one row. import reads the
 * whole file and hands it to importBytes, while documentPath derives the saved path from the
 * draft's name alone; both go through baseName, so the overview record and the file name agree.
 */
#include "engine/fileformat/draftimport.h"

#include "engine/app/programfolder.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/sheetsetup.h"
#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/fileformat/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <utility>

namespace quantor {

namespace {

// The file name without its last four characters (the extension and its dot).
QString baseName(const QString& path) {
    // std::max keeps a name shorter than four characters from giving a negative count: "plan.JSG"
    // gives "plan", "ab" gives "".
    const QString name = QFileInfo(path).fileName();
    return name.left(std::max<qsizetype>(name.size() - 4, 0));
}

// Draft column -> detail column.
constexpr std::array<std::pair<int, int>, 7> ColumnMap{{
    {1, detailcol::Code},
    {2, detailcol::Name},
    {3, detailcol::Location},
    {4, detailcol::Variable},
    {5, detailcol::Formula},
    {7, detailcol::Unit},
    {10, detailcol::Remark},
}};

// Leaves the print sheet empty with the detail column count and a single row, once the draft it
// held has been copied out.
void resetPrintSheet(Sheet& print) {
    print.clear();
    print.setColumnCount(detailcol::Count);
    print.setRowCount(1);
}

} // namespace

QString DraftImport::documentPath(const QString& draftPath) {
    return QDir(ProgramFolder::documents()).filePath(baseName(draftPath) + QStringLiteral(".AZD"));
}

DraftImportResult DraftImport::import(Document& doc, const QString& draftPath,
                                      Messages* messages, int ppi) {
    QFile f(draftPath);
    if (!f.open(QIODevice::ReadOnly))
        return {false, filemessages::cannotOpen(draftPath, f.errorString())};
    QByteArray bytes;
    if (!readWholeFile(f, bytes))
        return {false, filemessages::cannotOpen(draftPath, f.errorString())};
    return importBytes(doc, bytes, draftPath, messages, ppi);
}

DraftImportResult DraftImport::importBytes(Document& doc, QByteArrayView bytes,
                                           const QString& draftPath, Messages* messages,
                                           int ppi) {
    // The draft is read into doc.print rather than a sheet of its own; detail and summary are only
    // set up after the load succeeds, so a failed load leaves them as they were.
    Sheet& draft = doc.print;
    const SheetReadResult read = SheetStream::loadSheet(draft, bytes, messages, ppi);
    if (!read.ok)
        return {false, read.message};

    BulkUpdate bulkDetail(doc.detail);
    setupDetailSheet(doc.detail, 1);
    setupSummarySheet(doc.summary);
    // The record is the base name followed by eight '|' characters.
    doc.overviewRecord = baseName(draftPath) + QStringLiteral("||||||||");
    Sheet& detail = doc.detail;
    // Draft row 0 is not copied; each later draft row r appends one detail row and fills detail
    // row r. Map entries past the draft's columns stay empty: a draft with 6 columns fills Code to
    // Formula but not Unit (7) or Remark (10).
    for (int r = 1; r < draft.rowCount(); ++r) {
        detail.appendRows(1);
        for (const auto& [from, to] : ColumnMap)
            if (from < draft.columnCount())
                detail.setText(to, r, draft.text(from, r));
    }
    detail.setColumnDefaultKind(detailcol::Formula, cellkind::TextBox);
    detail.setColumnRich(detailcol::Formula, true);
    // Emptied only after the copy, since the texts were read from this sheet.
    resetPrintSheet(draft);
    return {};
}

} // namespace quantor
