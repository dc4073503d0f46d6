// The calculation on generated take-offs of realistic shape.
#include "engine/calc/calcengine.h"
#include "engine/calc/summary.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/editing/documenteditor.h"
#include "engine/editing/sheetcommands.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

using namespace quantor;

namespace {

struct Project {
    std::unique_ptr<Document> doc = std::make_unique<Document>();
    std::unique_ptr<CalcEngine> calc = std::make_unique<CalcEngine>(*doc);
    explicit Project(int rows) {
        generateTakeOff(doc->detail, {rows, 7});
        calc->fullRecalculation();
        calc->fullRecalculation();
    }
};

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// A row in the middle of the sheet that defines a variable: the worst case
// of an interactive edit, since other rows depend on it.
int variableRowNear(const Sheet& d, int row) {
    for (int r = row; r < d.rowCount(); ++r)
        if (!d.text(detailcol::Variable, r).isEmpty() && !d.text(detailcol::Formula, r).isEmpty())
            return r;
    return row;
}

} // namespace

static void BM_FullRecalculation(benchmark::State& state) {
    Project p(int(state.range(0)));
    for (auto _ : state)
        p.calc->fullRecalculation();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FullRecalculation)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_InteractiveEdit(benchmark::State& state) {
    Project p(int(state.range(0)));
    Sheet& d = p.doc->detail;
    const int row = variableRowNear(d, d.rowCount() / 2);
    d.setCurrentCell(detailcol::Formula, row);
    int i = 0;
    for (auto _ : state)
        d.setText(detailcol::Formula, row, QString::number(3 + (i++ % 5)) + QStringLiteral("*2.5"));
}
BENCHMARK(BM_InteractiveEdit)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_InteractiveEditBottom(benchmark::State& state) {
    // Near the end every SUB and SUJ row lies above the edited row.
    Project p(int(state.range(0)));
    Sheet& d = p.doc->detail;
    const int row = variableRowNear(d, d.rowCount() - 200);
    d.setCurrentCell(detailcol::Formula, row);
    int i = 0;
    for (auto _ : state)
        d.setText(detailcol::Formula, row, QString::number(3 + (i++ % 5)) + QStringLiteral("*2.5"));
}
BENCHMARK(BM_InteractiveEditBottom)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same edit as the window makes it: one undo step, with the journal of
// all it changed.
static void BM_RecordedEdit(benchmark::State& state) {
    Project p(int(state.range(0)));
    DocumentEditor editor(*p.doc, *p.calc);
    const int row = variableRowNear(p.doc->detail, p.doc->detail.rowCount() / 2);
    int i = 0;
    for (auto _ : state)
        editor.type(Page::Detail, detailcol::Formula, row,
                    QString::number(3 + (i++ % 5)) + QStringLiteral("*2.5"));
}
BENCHMARK(BM_RecordedEdit)->Arg(100000)->Unit(benchmark::kMillisecond);

// Undo of that edit, and the next edit after it, which finds the links
// the undo made stale.
static void BM_UndoThenEdit(benchmark::State& state) {
    Project p(int(state.range(0)));
    DocumentEditor editor(*p.doc, *p.calc);
    const int row = variableRowNear(p.doc->detail, p.doc->detail.rowCount() / 2);
    int i = 0;
    for (auto _ : state) {
        editor.type(Page::Detail, detailcol::Formula, row,
                    QString::number(3 + (i++ % 5)) + QStringLiteral("*2.5"));
        editor.undo(Page::Detail);
    }
}
BENCHMARK(BM_UndoThenEdit)->Arg(100000)->Unit(benchmark::kMillisecond);

// A variable read by 5,000 rows: the edit re-evaluates all of them and the
// rows that read those.
static void BM_EditOfAWidelyReadVariable(benchmark::State& state) {
    Project p(int(state.range(0)));
    Sheet& d = p.doc->detail;
    const int row = 10;
    d.setText(detailcol::Variable, row, QStringLiteral("WIDE"));
    d.setText(detailcol::Formula, row, QStringLiteral("2"));
    int readers = 0;
    // Plain items spread over the sheet, most of them inside SUB blocks and
    // read by the SUMU, SUMJ and SUJ rows around them.
    for (int r = 20; r < d.rowCount() && readers < 5000; r += 7) {
        const QString& formula = d.text(detailcol::Formula, r);
        if (!d.text(detailcol::Variable, r).isEmpty() || formula.isEmpty() ||
            formula.contains(QStringLiteral("SU")))
            continue;
        d.setText(detailcol::Formula, r, QStringLiteral("WIDE*3"));
        ++readers;
    }
    int i = 0;
    for (auto _ : state)
        d.setText(detailcol::Formula, row, QString::number(3 + (i++ % 5)));
    state.counters["readers"] = readers;
}
BENCHMARK(BM_EditOfAWidelyReadVariable)->Arg(100000)->Unit(benchmark::kMillisecond);

// An edit of an item name or a variable name in the middle: what other rows
// read may move, so the links are found again.
static void BM_NameOrVariableEdit(benchmark::State& state) {
    Project p(100000);
    Sheet& d = p.doc->detail;
    const int col = int(state.range(0));
    const int row = variableRowNear(d, d.rowCount() / 2);
    d.setCurrentCell(col, row);
    const QString base = d.text(col, row);
    int i = 0;
    for (auto _ : state)
        d.setText(col, row, base + QString::number(i++ % 2));
}
BENCHMARK(BM_NameOrVariableEdit)
    ->Arg(detailcol::Name)
    ->Arg(detailcol::Variable)
    ->Arg(detailcol::Code)
    ->Unit(benchmark::kMillisecond);

// F10 on an item with a variable: a row inserted, then its texts written
// one by one, each followed by the calculation.
static void BM_CopyRow(benchmark::State& state) {
    Project p(100000);
    Sheet& d = p.doc->detail;
    const int row = variableRowNear(d, d.rowCount() / 2);
    for (auto _ : state) {
        d.setCurrentCell(1, row);
        d.setSelection({CellRange{1, row, 10, row}});
        copyAndPasteRows(d, nullptr);
    }
}
BENCHMARK(BM_CopyRow)->Unit(benchmark::kMillisecond);

static void BM_DependencyGraph(benchmark::State& state) {
    Project p(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.calc->dependencies().size());
    const DependencyGraph& g = p.calc->dependencies();
    size_t edges = 0, most = 0;
    for (int r = 0; r < g.size(); ++r) {
        edges += g.reads(r).size();
        most = std::max(most, g.readers(r).size());
    }
    state.counters["MiB"] = double(g.memoryBytes()) / (1024.0 * 1024.0);
    state.counters["edges"] = double(edges);
    state.counters["mostReaders"] = double(most);
}
BENCHMARK(BM_DependencyGraph)->Arg(100000)->Iterations(1);

static void BM_SummaryWholeProject(benchmark::State& state) {
    Project p(int(state.range(0)));
    for (auto _ : state)
        buildSummary(*p.doc, SummaryMode::WholeProject, SummarySort::None);
    state.counters["lines"] = p.doc->summary.rowCount() - 1;
}
BENCHMARK(BM_SummaryWholeProject)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_DocumentMemory(benchmark::State& state) {
    for (auto _ : state) {
        const long before = residentKiB();
        Project p(int(state.range(0)));
        buildSummary(*p.doc, SummaryMode::WholeProject, SummarySort::None);
        state.counters["MiB"] = double(residentKiB() - before) / 1024.0;
    }
}
BENCHMARK(BM_DocumentMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
