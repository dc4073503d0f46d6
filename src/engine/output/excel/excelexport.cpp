/*
 * Builds the report workbook from a document's detail and summary sheets and hands it to the .xls
 * or .xlsx writer. Each sheet goes through buildSheet with its own SheetLayout: a merged title
 * row, a merged project-name row, then source rows 0 (the caption) to the last exported row, each
 * cell in a bordered format chosen per column. Formats are pooled in the workbook, so both sheets
 * share indices for equal formats. Row heights are fitted to the texts, and write checks the .xls
 * row limit before anything is built.
 */
#include "engine/output/excel/excelexport.h"

#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/output/excel/exceltexts.h"
#include "engine/output/excel/xlsworkbookwriter.h"
#include "engine/output/excel/xlsxworkbookwriter.h"

#include <QFileInfo>
#include <QLocale>

namespace quantor {

// Linear search for an equal format; a new one is appended, so indices already handed out stay
// valid.
int WorkbookModel::formatIndex(const CellFormat& format) {
    for (size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == format)
            return int(i);
    formats.push_back(format);
    return int(formats.size() - 1);
}

namespace {

// What differs between the two worksheets of the layout.
struct SheetLayout {
    QString name;
    int lastColumn;           // C
    int projectMergeLast;     // the project-name cell spans 0..this
    std::vector<int> widths;  // 1/256 of a character width
    std::vector<int> rightAligned, centred, wrapped;
    double bottomMargin;
    std::vector<int> results; // written as numbers when asked
};

// Columns 7 and 8 align right, 0, 4 and 9 are centred, and Subtotal and Quantity may be written as
// numbers.
SheetLayout detailLayout() {
    return {QStringLiteral("工程量明细表"), detailcol::Count - 1, 5,
            {1000, 1800, 3500, 5000, 1500, 8000, 2000, 2000, 2000, 1500, 2500},
            {7, 8}, {0, 4, 9}, {2, 3, 4, 5, 6, 10}, 1.0,
            {detailcol::Subtotal, detailcol::Quantity}};
}

SheetLayout summaryLayout() {
    // A width of 0 (column 4 here) makes buildSheet hide that column.
    return {QStringLiteral("工程量汇总表"), summarycol::Count - 1, 4,
            {1000, 2300, 9800, 1500, 0, 3500, 4000},
            {5}, {0, 3}, {2, 3, 5, 6}, 1.2, {summarycol::Quantity}};
}

bool listed(const std::vector<int>& list, int c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Worksheet rows 0 and 1 take 600 and 300 twips; a table row takes 20 twips
// per pixel, but no more than 2000.
int tableRowTwips(int pixels) { return pixels > 400 ? 2000 : pixels * 20; }

// One line of the table font (10 points) with its leading.
constexpr int LineTwips = 270;

// The width of a text in the units of column widths: a Chinese character
// takes two digits' room.
int textUnits(QStringView line) {
    int units = 0;
    for (QChar c : line)
        units += c.unicode() < 0x1100 ? 256 : 512;
    return units;
}

std::optional<double> resultNumber(const QString& text) {
    bool ok = false;
    // Parsed in the C locale after trimming, so the dot is the decimal separator whatever the
    // system locale; a text that is no number gives nothing.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

WorksheetModel buildSheet(WorkbookModel& book, const Sheet& s, const SheetLayout& l,
                          const QString& projectName, const ExcelProgress& progress,
                          ExcelExport::Options options) {
    WorksheetModel ws;
    ws.name = l.name;
    const int C = l.lastColumn;
    ws.columnWidths = l.widths;
    ws.hiddenColumns.assign(l.widths.size(), false);
    for (size_t c = 0; c < l.widths.size(); ++c)
        ws.hiddenColumns[c] = l.widths[c] == 0;
    ws.print.bottom = l.bottomMargin;

    const int n = ExcelExport::lastExportedRow(s);
    if (progress)
        progress(0, n);

    CellFormat title;
    title.font = CellFormat::Font::Title;
    title.hAlign = CellFormat::HAlign::Centre;
    title.vCentre = true;
    CellFormat project;
    project.vCentre = true;
    CellFormat caption;
    caption.font = CellFormat::Font::Table;
    caption.hAlign = CellFormat::HAlign::Centre;
    caption.vCentre = true;
    caption.thinBorder = true;
    const int titleFmt = book.formatIndex(title);
    const int projectFmt = book.formatIndex(project);
    // One caption and one data format per column: column 1 is marked as text, and data cells add
    // the column's alignment and wrapping from the layout.
    std::vector<int> captionFmts(size_t(C + 1)), dataFmts(size_t(C + 1));
    std::vector<bool> wraps(size_t(C + 1));
    for (int c = 0; c <= C; ++c) {
        CellFormat cap = caption;
        cap.textFormat = c == 1;
        captionFmts[size_t(c)] = book.formatIndex(cap);
        CellFormat data = cap;
        data.hAlign = listed(l.rightAligned, c) ? CellFormat::HAlign::Right
                      : listed(l.centred, c)    ? CellFormat::HAlign::Centre
                                                : CellFormat::HAlign::General;
        data.wrap = listed(l.wrapped, c);
        wraps[size_t(c)] = data.wrap;
        dataFmts[size_t(c)] = book.formatIndex(data);
    }

    // Two head rows plus rows 0..n of the source sheet; source row r lands in worksheet row r + 2,
    // so the caption is worksheet row 2.
    ws.rows.resize(size_t(n + 3));
    WorksheetRow& titleRow = ws.rows[0];
    titleRow.heightTwips = 600;
    titleRow.cells.resize(size_t(C + 1), WorksheetCell{QString(), titleFmt, {}});
    titleRow.cells[0].text = l.name;
    WorksheetRow& projectRow = ws.rows[1];
    projectRow.heightTwips = 300;
    projectRow.cells.resize(size_t(l.projectMergeLast + 1), WorksheetCell{QString(), projectFmt, {}});
    projectRow.cells[0].text = QStringLiteral("工程名称：") + projectName;
    // The title spans every column of row 0, the project name columns 0 to projectMergeLast of row
    // 1.
    ws.merges = {CellRange{0, 0, C, 0}, CellRange{0, 1, l.projectMergeLast, 1}};

    // Clamped so that a source sheet with fewer columns than the layout leaves the rest empty.
    const int lastSourceColumn = std::min(C, s.columnCount() - 1);
    for (int r = 0; r <= n; ++r) {
        WorksheetRow& row = ws.rows[size_t(r + 2)];
        const std::vector<int>& fmts = r == 0 ? captionFmts : dataFmts;
        row.cells.resize(size_t(C + 1));
        for (int c = 0; c <= C; ++c)
            row.cells[size_t(c)].format = fmts[size_t(c)];
        if (r > 0)
            row.cells[0].text = QString::number(r);
        bool sized = false;
        for (int c = 0; c <= lastSourceColumn; ++c) {
            const QString& t = s.text(c, r);
            if (t.isEmpty())
                continue;
            row.cells[size_t(c)].text = t;
            // Only data rows of the layout's result columns get a number, and only when asked; the
            // text stays in the cell as well.
            if (options.numbers && r > 0 && listed(l.results, c))
                row.cells[size_t(c)].number = resultNumber(t);
            sized = true;
        }
        // Rows without any text keep WorksheetRow's default height; others get at least their
        // pixel height in twips, raised to fit their texts.
        if (sized)
            row.heightTwips =
                ExcelExport::fittedRowTwips(row, ws.columnWidths, wraps, tableRowTwips(s.rowHeight(r)));
        // Reported every 1024 rows and at the last; each sheet starts the bar again at 0.
        if (progress && (r % 1024 == 0 || r == n))
            progress(r, n);
    }
    return ws;
}

} // namespace

int ExcelExport::fittedRowTwips(const WorksheetRow& row, const std::vector<int>& widths,
                                const std::vector<bool>& wraps, int twips) {
    int lines = 1;
    for (size_t c = 0; c < row.cells.size() && c < widths.size(); ++c) {
        const QString& t = row.cells[c].text;
        if (t.isEmpty())
            continue;
        int cellLines = 0;
        for (QStringView line : QStringView(t).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            // Wrapped texts take as many lines as their width needs; others one.
            const int room = std::max(widths[c] - 256, 256); // the cell's margins
            // For example a width of 3500 leaves room 3244, so ten Chinese characters (5120 units)
            // in a wrapped column take two lines; an empty line still takes one.
            cellLines += c < wraps.size() && wraps[c] ? std::max(1, (textUnits(line) + room - 1) / room) : 1;
        }
        lines = std::max(lines, cellLines);
    }
    // At least the given height, one LineTwips per line of the tallest cell, and never more than
    // 8000.
    return std::min(std::max(twips, lines * LineTwips), 8000);
}

QString ExcelExport::projectName(const QString& documentPath) {
    const QString name = QFileInfo(documentPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only a three-letter extension is dropped, and not from a name starting with the dot: "a.qtr"
    // gives "a", while "a.json" and ".abc" stay whole.
    return dot > 0 && dot == name.size() - 4 ? name.left(dot) : name;
}

int ExcelExport::lastExportedRow(const Sheet& sheet) {
    // Scanned from the bottom; row 0, the caption, is never tested, and a sheet with too few
    // columns counts as empty there.
    for (int r = sheet.rowCount() - 1; r > 0; --r)
        if ((sheet.columnCount() > 2 && !sheet.text(2, r).isEmpty()) ||
            (sheet.columnCount() > 5 && !sheet.text(5, r).isEmpty()))
            return r;
    return 0;
}

WorkbookModel ExcelExport::buildWorkbook(const Document& doc, const QString& projectName,
                                         const ExcelProgress& progress, Options options) {
    WorkbookModel book;
    book.sheets.push_back(buildSheet(book, doc.detail, detailLayout(), projectName, progress, options));
    book.sheets.push_back(buildSheet(book, doc.summary, summaryLayout(), projectName, progress, options));
    // One vertical page break before the remark column, over the title rows
    // and the caption row.
    book.sheets[0].verticalBreaks.push_back({detailcol::Remark, 0, 2});
    return book;
}

bool ExcelExport::isXlsxPath(const QString& path) {
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

ExcelResult ExcelExport::writeWorkbook(const WorkbookModel& book, const QString& path) {
    return isXlsxPath(path) ? XlsxWorkbookWriter::write(book, path)
                            : XlsWorkbookWriter::write(book, path);
}

ExcelResult ExcelExport::write(const Document& doc, const QString& projectName, const QString& path,
                               const ExcelProgress& progress, Options options) {
    if (!isXlsxPath(path)) {
        // Check before building anything: a sheet too long for the format
        // must not leave a half-written file.
        const int rows = std::max(lastExportedRow(doc.detail), lastExportedRow(doc.summary)) + 3;
        if (rows > XlsWorkbookWriter::MaxRows)
            return ExcelResult::failure(exceltexts::tooManyRowsForXls(rows));
    }
    return writeWorkbook(buildWorkbook(doc, projectName, progress, options), path);
}

} // namespace quantor
