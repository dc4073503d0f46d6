// Excel 97 workbooks through FreeXL.
#include "engine/output/excel/exceltexts.h"
#include "engine/output/excel/workbookreader.h"

#include <QFile>

#include <freexl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace quantor {

namespace {

// An encrypted .xlsx is a compound file that holds the package encrypted.
bool isEncryptedPackage(const QByteArray& path) {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged container is an answer here, not a fault to print.
        g_log_set_handler("libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                          [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
    GsfInput* input = gsf_input_stdio_new(path.constData(), nullptr);
    if (!input)
        return false;
    bool found = false;
    if (GsfInfile* ole = gsf_infile_msole_new(input, nullptr)) {
        if (GsfInput* child = gsf_infile_child_by_name(ole, "EncryptedPackage")) {
            found = true;
            g_object_unref(child);
        }
        g_object_unref(ole);
    }
    g_object_unref(input);
    return found;
}

class Handle {
public:
    ~Handle() {
        if (h)
            freexl_close(h);
    }
    const void* h = nullptr;
};

} // namespace

WorkbookRead readXlsFile(const QString& path, int sheetIndex, const QString& displayName) {
    WorkbookRead r;
    const QByteArray name = QFile::encodeName(path);
    Handle handle;
    const int opened = freexl_open(name.constData(), &handle.h);
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_FILE_NOT_FOUND)
            r.result = ExcelResult::failure(exceltexts::cannotOpen(displayName));
        else if (isEncryptedPackage(name))
            r.result = ExcelResult::failure(exceltexts::encrypted(displayName));
        else
            r.result = ExcelResult::failure(exceltexts::damaged(displayName));
        return r;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        r.result = ExcelResult::failure(exceltexts::encrypted(displayName));
        return r;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        r.result = ExcelResult::failure(exceltexts::damaged(displayName));
        return r;
    }
    for (unsigned short i = 0; i < sheets; ++i) {
        const char* sheetName = nullptr;
        freexl_get_worksheet_name(handle.h, i, &sheetName);
        r.sheetNames.push_back(sheetName ? QString::fromUtf8(sheetName) : QString());
    }
    if (sheetIndex < 0 || unsigned(sheetIndex) >= sheets) {
        r.result = ExcelResult::failure(exceltexts::noSuchSheet(sheetIndex + 1, int(sheets)));
        return r;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle.h, unsigned(sheetIndex)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle.h, &rows, &columns) != FREEXL_OK) {
        r.result = ExcelResult::failure(exceltexts::damaged(displayName));
        return r;
    }
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short col = 0; col < columns; ++col) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle.h, row, col, &v) != FREEXL_OK) {
                r.result = ExcelResult::failure(exceltexts::damaged(displayName));
                r.table = WorksheetTable();
                return r;
            }
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = WorkbookReader::numberText(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                break;
            default:
                break;
            }
            if (!text.isEmpty())
                r.table.setText(int(row), int(col), text);
        }
    }
    r.table.extend(int(rows), int(columns));
    return r;
}

} // namespace quantor
