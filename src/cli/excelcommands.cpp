// export and import: Excel workbooks from and into documents.
#include "cli/cli.h"
#include "cli/cliargs.h"
#include "cli/commands.h"
#include "cli/documentfiles.h"

#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/editing/sheethistory.h"
#include "engine/output/excel/excelexport.h"
#include "engine/output/excel/excelimport.h"
#include "engine/output/excel/workbookreader.h"

namespace quantor::cli {

namespace {

// The last detail row with any input, 0 when there is none.
int lastRowWithContent(const Sheet& detail) {
    // Row 0 and column 0 are never examined.
    for (int r = detail.rowCount() - 1; r > 0; --r)
        for (int c = 1; c < detail.columnCount(); ++c)
            if (!detail.text(c, r).isEmpty())
                return r;
    return 0;
}

} // namespace

int exportCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    (void)out;
    const char* text = "export FILE OUT.xls|OUT.xlsx [--numbers]";
    const Args a = parseArgs(args, {}, {QStringLiteral("--numbers")});
    if (!a.error.isEmpty() || a.positional.size() != 2)
        return usage(err, text, a.error);
    Document doc;
    bool recalculate = false;
    if (!loadDocument(a.positional[0], doc, err, &recalculate))
        return ExitFailure;
    // A calculation draft is recalculated before export, so computed cells have their values.
    if (recalculate)
        CalcEngine(doc).fullRecalculation();
    ExcelExport::Options options;
    options.numbers = a.has(QStringLiteral("--numbers"));
    const ExcelResult r =
        ExcelExport::write(doc, ExcelExport::projectName(a.positional[0]), a.positional[1], {}, options);
    if (!r.ok) {
        err << "quantor-cli: " << r.message << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

int importCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    (void)out;
    const char* text = "import FILE WORKBOOK [--sheet N] --map FIELD=LETTER... [--rows FROM-TO] "
                       "[--below ROW] -o OUT";
    const Args a = parseArgs(args, {QStringLiteral("--sheet"), QStringLiteral("--map"), QStringLiteral("--rows"),
                                    QStringLiteral("--below"), QStringLiteral("-o")});
    if (!a.error.isEmpty() || a.positional.size() != 2 || !a.has(QStringLiteral("-o")))
        return usage(err, text, a.error);

    ExcelImport::Options options;
    // Each --map ties one field, named by its header, to a column letter; a later --map for the
    // same field overwrites the earlier one.
    for (const QString& map : a.values(QStringLiteral("--map"))) {
        const qsizetype eq = map.indexOf(u'=');
        const int field = eq < 0 ? -1 : ExcelImport::fieldIndex(map.left(eq).trimmed());
        if (field < 0)
            return usage(err, text,
                         QStringLiteral("--map needs FIELD=LETTER with FIELD one of 定额编号 计算部位 项目名称 "
                                        "单位 计算公式 倍数 变量 备注, got '") + map + u'\'');
        // Everything after the first '=' is stored as the letter.
        options.letters[size_t(field)] = map.mid(eq + 1);
    }
    bool ok = true;
    // --sheet counts from 1 for the user, while the reader takes an index from 0, hence sheet - 1
    // below.
    const int sheet = a.value(QStringLiteral("--sheet"), QStringLiteral("1")).toInt(&ok);
    if (!ok || sheet < 1)
        return usage(err, text, QStringLiteral("--sheet counts from 1"));
    int from = 1, to = -1;
    if (a.has(QStringLiteral("--rows"))) {
        // Splitting on '-' must give exactly two integers, such as 3-40; a negative number adds a
        // dash and is refused. Without --rows, the range runs from 1 to the workbook's last row.
        const QStringList range = a.value(QStringLiteral("--rows")).split(u'-');
        bool okFrom = false, okTo = false;
        if (range.size() == 2) {
            from = range[0].toInt(&okFrom);
            to = range[1].toInt(&okTo);
        }
        if (!okFrom || !okTo)
            return usage(err, text, QStringLiteral("--rows needs FROM-TO, got '") +
                                        a.value(QStringLiteral("--rows")) + u'\'');
    }

    Document doc;
    bool recalculate = false;
    if (!loadDocument(a.positional[0], doc, err, &recalculate))
        return ExitFailure;
    const WorkbookRead read = WorkbookReader::read(a.positional[1], sheet - 1);
    if (!read.result.ok) {
        err << "quantor-cli: " << read.result.message << '\n';
        return ExitFailure;
    }
    options.startRow = from;
    // `to` stays negative only when --rows was absent, and then the import runs to the table's
    // last row.
    options.endRow = to < 0 ? read.table.rowCount() : to;
    if (a.has(QStringLiteral("--below"))) {
        options.currentRow = a.value(QStringLiteral("--below")).toInt(&ok);
        // Row 0 is accepted, so the import can go right below the header row.
        if (!ok || options.currentRow < 0 || options.currentRow >= doc.detail.rowCount())
            return usage(err, text, QStringLiteral("--below needs a row of the detail sheet (0 to %1)")
                                        .arg(doc.detail.rowCount() - 1));
    } else {
        // By default the rows go below the last detail row that holds any text.
        options.currentRow = lastRowWithContent(doc.detail);
    }
    CalcEngine calc(doc);
    // The import edits doc in place through a SheetHistory on the detail sheet and the CalcEngine,
    // before doc is saved.
    SheetHistory history(doc.detail);
    const ExcelResult r = ExcelImport::run(read.table, options, history, calc);
    if (!r.ok) {
        err << "quantor-cli: " << r.message << '\n';
        return ExitFailure;
    }
    return saveDocument(a.value(QStringLiteral("-o")), doc, err) ? ExitOk : ExitFailure;
}

} // namespace quantor::cli
