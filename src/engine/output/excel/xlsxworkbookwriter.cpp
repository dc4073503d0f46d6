/*
 * Writes a WorkbookModel as an .xlsx file through libxlsxwriter. One library format is made per
 * model CellFormat, in the same order, so a cell's format index picks its entry in the formats
 * vector directly. Each sheet then gets its column layout, print settings, merges and cells. The
 * workbook is built in a temporary directory, which also serves as the library's scratch space,
 * and only its finished bytes go to replaceFileAtomically, so a failed write leaves the target as
 * it was.
 */
#include "engine/output/excel/xlsxworkbookwriter.h"

#include "engine/fileformat/atomicfile.h"
#include "engine/output/excel/exceltexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace quantor {

namespace {

// Line breaks as spreadsheets write them: a lone "\n". The library keeps a
// "\r" as "_x000D_", which readers show literally.
QByteArray xlsxText(const QString& text) {
    QString t = text;
    // "\r\n" is replaced before the lone "\r", otherwise each CRLF would become two breaks.
    // "a\r\nb\rc" becomes "a\nb\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.toUtf8();
}

// The model keeps margins in centimetres; the library takes inches.
constexpr double CmPerInch = 2.54;

lxw_format* makeFormat(lxw_workbook* wb, const WorkbookModel& book, const CellFormat& f) {
    // Left alignment and general number format are the library's defaults, so they need no call.
    // "@" makes the cell a text cell.
    lxw_format* format = workbook_add_format(wb);
    const WorkbookModel::FontFace& face = book.font(f.font);
    format_set_font_name(format, face.name.toUtf8().constData());
    format_set_font_size(format, face.points);
    if (f.hAlign == CellFormat::HAlign::Centre)
        format_set_align(format, LXW_ALIGN_CENTER);
    else if (f.hAlign == CellFormat::HAlign::Right)
        format_set_align(format, LXW_ALIGN_RIGHT);
    if (f.vCentre)
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    if (f.wrap)
        format_set_text_wrap(format);
    if (f.thinBorder)
        format_set_border(format, LXW_BORDER_THIN);
    if (f.textFormat)
        format_set_num_format(format, "@");
    return format;
}

bool inMerge(const WorksheetModel& ws, int col, int row) {
    // Scans every merge for each cell tested.
    for (const CellRange& m : ws.merges)
        if (m.contains(col, row))
            return true;
    return false;
}

lxw_error writeSheet(lxw_workbook* wb, const WorksheetModel& ws,
                     const std::vector<lxw_format*>& formats) {
    lxw_worksheet* sheet = workbook_add_worksheet(wb, ws.name.toUtf8().constData());
    if (!sheet)
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    for (int c = 0; c < ws.columnCount(); ++c) {
        // The first field is the hidden flag; outline level and collapsed stay 0.
        lxw_row_col_options hidden = {1, 0, 0};
        // The library adds the cell padding (5 of 7 pixels) to the width it
        // is given; the stored width is to be ours.
        const double chars = ws.columnWidths[size_t(c)] / 256.0;
        worksheet_set_column_opt(sheet, lxw_col_t(c), lxw_col_t(c), chars > 1 ? chars - 5.0 / 7.0 : chars,
                                 nullptr, ws.hiddenColumns[size_t(c)] ? &hidden : nullptr);
    }
    // In libxlsxwriter's paper codes, 9 is A4 and 0 is the printer default.
    worksheet_set_paper(sheet, ws.print.a4 ? 9 : 0);
    if (ws.print.portrait)
        worksheet_set_portrait(sheet);
    else
        worksheet_set_landscape(sheet);
    worksheet_set_print_scale(sheet, uint16_t(ws.print.scale));
    worksheet_set_margins(sheet, ws.print.left / CmPerInch, ws.print.right / CmPerInch,
                          ws.print.top / CmPerInch, ws.print.bottom / CmPerInch);
    lxw_header_footer_options header = {};
    header.margin = ws.print.header / CmPerInch;
    // The header and footer texts are empty; only their margins are set.
    worksheet_set_header_opt(sheet, "", &header);
    lxw_header_footer_options footer = {};
    footer.margin = ws.print.footer / CmPerInch;
    worksheet_set_footer_opt(sheet, "", &footer);
    std::vector<lxw_col_t> breaks;
    for (const VerticalBreak& b : ws.verticalBreaks)
        breaks.push_back(lxw_col_t(b.column));
    if (!breaks.empty()) {
        // The library reads the break list up to a 0 terminator.
        breaks.push_back(0);
        worksheet_set_v_pagebreaks(sheet, breaks.data());
    }

    for (const CellRange& m : ws.merges) {
        // A merged range takes the text and format of its top-left model cell. The model must have
        // that row and cell.
        const WorksheetCell& first = ws.rows[size_t(m.top)].cells[size_t(m.left)];
        const lxw_error e = worksheet_merge_range(sheet, lxw_row_t(m.top), lxw_col_t(m.left),
                                                  lxw_row_t(m.bottom), lxw_col_t(m.right),
                                                  xlsxText(first.text).constData(),
                                                  first.format < 0 ? nullptr : formats[size_t(first.format)]);
        if (e != LXW_NO_ERROR)
            return e;
    }
    for (size_t r = 0; r < ws.rows.size(); ++r) {
        const WorksheetRow& row = ws.rows[r];
        if (row.heightTwips >= 0)
            worksheet_set_row(sheet, lxw_row_t(r), row.heightTwips / 20.0, nullptr);
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const WorksheetCell& cell = row.cells[c];
            // Cells with neither text nor format are skipped. Cells inside merges were already
            // written by merge_range and must not be overwritten.
            if ((cell.format < 0 && cell.text.isEmpty()) || inMerge(ws, int(c), int(r)))
                continue;
            lxw_format* f = cell.format < 0 ? nullptr : formats[size_t(cell.format)];
            // A number takes precedence over text. An empty cell that has a format is written
            // blank so it keeps that format.
            const lxw_error e =
                cell.number ? worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), *cell.number, f)
                : cell.text.isEmpty()
                    ? worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), f)
                    : worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), xlsxText(cell.text).constData(), f);
            if (e != LXW_NO_ERROR)
                return e;
        }
    }
    return LXW_NO_ERROR;
}

} // namespace

ExcelResult XlsxWorkbookWriter::write(const WorkbookModel& book, const QString& path) {
    // The directory and the staged file are removed when dir goes out of scope, on every return
    // path.
    QTemporaryDir dir;
    if (!dir.isValid())
        return ExcelResult::failure(exceltexts::writeFailed(path, dir.errorString()));
    const QString staged = dir.filePath(QStringLiteral("book.xlsx"));
    const QByteArray stagedName = QFile::encodeName(staged);
    const QByteArray tmpName = QFile::encodeName(dir.path());
    lxw_workbook_options options = {};
    options.tmpdir = const_cast<char*>(tmpName.constData());
    lxw_workbook* wb = workbook_new_opt(stagedName.constData(), &options);
    if (!wb)
        return ExcelResult::failure(exceltexts::writeFailed(path, QStringLiteral("xlsx")));
    std::vector<lxw_format*> formats;
    for (const CellFormat& f : book.formats)
        formats.push_back(makeFormat(wb, book, f));
    lxw_error error = LXW_NO_ERROR;
    // After the first sheet error, no further sheets are written.
    for (const WorksheetModel& ws : book.sheets)
        if (error == LXW_NO_ERROR)
            error = writeSheet(wb, ws, formats);
    // workbook_close runs even after an error, since it frees the library's workbook. Its own
    // error is reported only when nothing failed earlier.
    const lxw_error closed = workbook_close(wb);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return ExcelResult::failure(exceltexts::writeFailed(path, QString::fromUtf8(lxw_strerror(error))));
    QFile f(staged);
    if (!f.open(QIODevice::ReadOnly))
        return ExcelResult::failure(exceltexts::writeFailed(path, f.errorString()));
    QString reason;
    // Only the complete staged bytes reach the target, so a failed replace leaves the old file in
    // place.
    if (!replaceFileAtomically(path, f.readAll(), &reason))
        return ExcelResult::failure(exceltexts::writeFailed(path, reason));
    return {};
}

} // namespace quantor
