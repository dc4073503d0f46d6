// Saving and loading a document with a 100,000-row detail sheet: generated
// chapters, sections and items with formulas, evaluated once so that the
// subtotal and quantity cells carry their colours and the multiplier cells
// their notes, and a comment on every fiftieth row.
#include "engine/calc/calcengine.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/fileformat/documentfile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

using namespace quantor;

namespace {

constexpr int Rows = 100000;

const Document& bigDocument() {
    static const std::unique_ptr<Document> doc = [] {
        auto d = std::make_unique<Document>();
        generateTakeOff(d->detail, {Rows, 11});
        CalcEngine(*d).fullRecalculation();
        for (int r = 1; r < d->detail.rowCount(); r += 50)
            d->detail.setComment(detailcol::Name, r, QStringLiteral("核对图纸"));
        d->overviewRecord = QStringLiteral("综合楼给排水|建设单位|施工单位||||||");
        return d;
    }();
    return *doc;
}

const QByteArray& bigFile() {
    static const QByteArray bytes = DocumentFile::toBytes(bigDocument());
    return bytes;
}

} // namespace

static void BM_SaveDocumentToBytes(benchmark::State& state) {
    const Document& doc = bigDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentFile::toBytes(doc));
    state.counters["rows"] = doc.detail.rowCount();
    state.counters["bytes"] = double(bigFile().size());
}
BENCHMARK(BM_SaveDocumentToBytes)->Unit(benchmark::kMillisecond);

// The whole save: shadow file, temporary file flushed to disk, rename.
static void BM_SaveDocumentFile(benchmark::State& state) {
    const Document& doc = bigDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.AZD"));
    for (auto _ : state)
        if (!DocumentFile::save(doc, path).ok())
            state.SkipWithError("save failed");
    state.counters["bytes"] = double(bigFile().size());
}
BENCHMARK(BM_SaveDocumentFile)->Unit(benchmark::kMillisecond);

static void BM_LoadDocumentFromBytes(benchmark::State& state) {
    const QByteArray& bytes = bigFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<Document>();
        state.ResumeTiming();
        if (DocumentFile::loadBytes(*doc, bytes) != LoadCode::Loaded)
            state.SkipWithError("load failed");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadDocumentFromBytes)->Unit(benchmark::kMillisecond);

// The whole load: reading the file and the sheets.
static void BM_LoadDocumentFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.AZD"));
    if (!DocumentFile::save(bigDocument(), path).ok())
        state.SkipWithError("save failed");
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<Document>();
        state.ResumeTiming();
        if (!DocumentFile::load(*doc, path).ok())
            state.SkipWithError("load failed");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDocumentFile)->Unit(benchmark::kMillisecond);
