// Excel exchange on large documents: exporting the generated take-off as
// .xls (65,000 rows, about the most the format holds) and as .xlsx (100,000
// rows), and importing 100,000 worksheet rows with the recalculation.
#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/editing/sheethistory.h"
#include "engine/output/excel/excelexport.h"
#include "engine/output/excel/excelimport.h"
#include "engine/output/excel/workbookreader.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

using namespace quantor;

namespace {

// Builds a fresh document, fills its detail sheet with a generated take-off of `rows` rows and
// runs one full recalculation before returning, so the export benchmarks never time the
// calculation.
std::unique_ptr<Document> generated(int rows) {
    auto d = std::make_unique<Document>();
    d->setUpNew(QStringLiteral("综合楼.AZD"));
    generateTakeOff(d->detail, {rows, 11});
    CalcEngine(*d).fullRecalculation();
    return d;
}

// Both documents are function-local statics, so the first call builds both of them, the 65,000-row
// one first. Any `rows` other than 65000 returns the 100,000-row document.
const Document& document(int rows) {
    static const std::unique_ptr<Document> xls = generated(65000);
    static const std::unique_ptr<Document> xlsx = generated(100000);
    return rows == 65000 ? *xls : *xlsx;
}

// One temporary folder shared by every benchmark. Being static, its files persist between
// benchmarks until the program ends.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The 100,000-row export as .xlsx, written once.
const QString& bigWorkbook() {
    // The lambda runs only on the first call, so the read and import benchmarks reuse one exported
    // file and never time the export.
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("big.xlsx"));
        ExcelExport::write(document(100000), QStringLiteral("综合楼"), p);
        return p;
    }();
    return path;
}

// Every iteration overwrites the same output file. The extension in the path is the only thing
// that differs between the .xls and .xlsx runs.
void exportBench(benchmark::State& state, int rows, const char* ext) {
    const Document& doc = document(rows);
    const QString path = folder().filePath(QStringLiteral("out") + QString::fromUtf8(ext));
    for (auto _ : state) {
        const ExcelResult r = ExcelExport::write(doc, QStringLiteral("综合楼"), path);
        // A failed write marks the benchmark as skipped and reports the exporter's own message.
        if (!r.ok)
            state.SkipWithError(r.message.toUtf8().constData());
    }
    state.counters["rows"] = ExcelExport::lastExportedRow(doc.detail);
}

ExcelImport::Options allFields(int endRow) {
    ExcelImport::Options o;
    const char* letters[] = {"B", "C", "D", "E", "F", "G", "J", "K"};
    for (int f = 0; f < ExcelImport::FieldCount; ++f)
        o.letters[size_t(f)] = QString::fromUtf8(letters[f]);
    o.startRow = 4; // below the title, project and caption rows
    o.endRow = endRow;
    o.currentRow = 0;
    return o;
}

} // namespace

static void BM_ExportXls65000Rows(benchmark::State& state) { exportBench(state, 65000, ".xls"); }
BENCHMARK(BM_ExportXls65000Rows)->Unit(benchmark::kMillisecond);

static void BM_ExportXlsx100000Rows(benchmark::State& state) { exportBench(state, 100000, ".xlsx"); }
BENCHMARK(BM_ExportXlsx100000Rows)->Unit(benchmark::kMillisecond);

// Times only parsing sheet 0 of the workbook into a table, with no insertion and no calculation.
static void BM_ReadXlsx100000Rows(benchmark::State& state) {
    const QString& path = bigWorkbook();
    for (auto _ : state)
        benchmark::DoNotOptimize(WorkbookReader::read(path, 0));
}
BENCHMARK(BM_ReadXlsx100000Rows)->Unit(benchmark::kMillisecond);

// Reading the workbook, inserting its rows and recalculating the document.
static void BM_Import100000Rows(benchmark::State& state) {
    const QString& path = bigWorkbook();
    int imported = 0;
    for (auto _ : state) {
        // A new document, calculation engine and history are built outside the timed span, so each
        // iteration imports into an empty sheet.
        state.PauseTiming();
        auto doc = std::make_unique<Document>();
        doc->setUpNew(QStringLiteral("导入.AZD"));
        auto calc = std::make_unique<CalcEngine>(*doc);
        auto history = std::make_unique<SheetHistory>(doc->detail);
        state.ResumeTiming();
        const WorkbookRead read = WorkbookReader::read(path, 0);
        // The end row is the table's last row, so every row from row 4 down is imported.
        ExcelImport::run(read.table, allFields(read.table.rowCount()), *history, *calc);
        // Counts the rows below the three heading rows that sit above startRow 4. For example, a
        // 100,003-row table gives 100,000.
        imported = read.table.rowCount() - 3;
        state.PauseTiming();
        history.reset(); // the document goes while the clock stands
        // The history and the engine were built on references into the document, so they are
        // destroyed before it.
        calc.reset();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = imported;
}
BENCHMARK(BM_Import100000Rows)->Unit(benchmark::kMillisecond);
