// A printed report of a 20,000-row detail sheet: the copy into the staging
// sheet and its reshaping, the pagination (column fitting and row heights
// under the printed fonts) and the PDF output, each measured alone and as
// the whole road from the sheet to the file. Goal: the whole road ≤ 3 s.
#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/output/report/reportbuilder.h"
#include "print/reportlayout.h"
#include "print/reportpdf.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

using namespace quantor;

namespace {

constexpr int Rows = 20000;

void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "report_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

Document& reportDocument() {
    static const std::unique_ptr<Document> doc = [] {
        ensureGuiApplication();
        auto d = std::make_unique<Document>();
        d->setUpNew(QStringLiteral("综合楼.AZD"));
        generateTakeOff(d->detail, {Rows, 5});
        CalcEngine(*d).fullRecalculation();
        d->overviewRecord = QStringLiteral("综合楼给排水|||||||王工||2026-12-13");
        return d;
    }();
    return *doc;
}

ReportBuilder::Input input() {
    ReportBuilder::Input in;
    in.overviewRecord = reportDocument().overviewRecord;
    in.options.multiplySigns = true;
    return in;
}

void BM_ReportBuild(benchmark::State& state) {
    Document& doc = reportDocument();
    ScriptedMessages messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportBuilder::build(doc.detail, doc.print, input(), messages));
}
BENCHMARK(BM_ReportBuild)->Unit(benchmark::kMillisecond);

void BM_ReportPaginate(benchmark::State& state) {
    Document& doc = reportDocument();
    ScriptedMessages messages;
    for (auto _ : state) {
        state.PauseTiming();
        ReportBuilder::build(doc.detail, doc.print, input(), messages);
        state.ResumeTiming();
        ReportLayout layout(doc.print);
        benchmark::DoNotOptimize(layout.paginate());
        state.counters["pages"] = layout.pageCount();
    }
}
BENCHMARK(BM_ReportPaginate)->Unit(benchmark::kMillisecond);

// The whole road: sheet to PDF file.
void BM_ReportToPdf(benchmark::State& state) {
    Document& doc = reportDocument();
    ScriptedMessages messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        ReportBuilder::build(doc.detail, doc.print, input(), messages);
        ReportLayout layout(doc.print);
        layout.paginate();
        if (!writeReportPdf(layout, path).isEmpty())
            state.SkipWithError("the PDF was not written");
        state.counters["pages"] = layout.pageCount();
    }
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// One page as the preview shows it: painted into a window-sized image.
// Goals: the first page ≤ 300 ms after the report is built, a turn ≤ 50 ms.
void BM_ReportPreviewPage(benchmark::State& state) {
    Document& doc = reportDocument();
    ScriptedMessages messages;
    ReportBuilder::build(doc.detail, doc.print, input(), messages);
    ReportLayout layout(doc.print);
    layout.paginate();
    QImage image(1000, 1414, QImage::Format_RGB32);
    int page = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(image.width() / layout.paperSize().width(),
                image.height() / layout.paperSize().height());
        layout.paintPage(p, page);
        page = (page + 1) % layout.pageCount();
    }
}
BENCHMARK(BM_ReportPreviewPage)->Unit(benchmark::kMillisecond);

} // namespace
