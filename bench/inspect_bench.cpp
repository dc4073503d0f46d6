// Looking into take-offs: the trace of one row and the comparison of two
// take-offs, on generated documents of realistic shape.
#include "engine/calc/calcengine.h"
#include "engine/calc/trace.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/takeoffdiff.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/sheet/sheet.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace quantor;

namespace {

struct Project {
    std::unique_ptr<Document> doc = std::make_unique<Document>();
    std::unique_ptr<CalcEngine> calc = std::make_unique<CalcEngine>(*doc);
    explicit Project(int rows, quint32 seed = 7) {
        generateTakeOff(doc->detail, {rows, seed});
        calc->fullRecalculation();
    }
};

// The variable row with the most readers in the middle half of the sheet.
int busiestVariableRow(const Sheet& d, const DependencyGraph& g) {
    int best = d.rowCount() / 2;
    for (int r = d.rowCount() / 4; r < 3 * d.rowCount() / 4; ++r)
        if (!d.text(detailcol::Variable, r).isEmpty() && g.readers(r).size() > g.readers(best).size())
            best = r;
    return best;
}

} // namespace

// What the panel does on each move of the cursor: the graph is current, the
// row traced (range 1: transitively). With range 2 a formula was written
// before each trace, so the graph's formulas are checked again each time:
// the first trace after an edit.
static void BM_TraceRow(benchmark::State& state) {
    Project p(int(state.range(0)));
    Sheet& d = p.doc->detail;
    const DependencyGraph& g = p.calc->currentDependencies();
    const int row = busiestVariableRow(d, g);
    const QString formula = d.text(detailcol::Formula, row);
    size_t listed = 0;
    for (auto _ : state) {
        if (state.range(2)) {
            SilentWrites silent(d); // the same text: the links stay as they are
            d.setText(detailcol::Formula, row, formula);
        }
        const RowTrace t = traceRow(p.calc->currentDependencies(), p.doc->detail, row, state.range(1) != 0);
        listed = t.reads.size() + t.readers.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_TraceRow)
    ->Args({100000, 0, 0})
    ->Args({100000, 1, 0})
    ->Args({100000, 1, 1})
    ->Unit(benchmark::kMillisecond);

// Two versions of one take-off: a few rows changed, added and removed
// (range 1 = 0), or two unrelated take-offs (1).
static void BM_DiffTakeoffs(benchmark::State& state) {
    const int rows = int(state.range(0));
    Project before(rows);
    Project after(rows, state.range(1) ? 8 : 7);
    if (!state.range(1)) {
        Sheet& d = after.doc->detail;
        for (int r = 1000; r < rows; r += rows / 10)
            d.setText(detailcol::Formula, r, QStringLiteral("1+2"));
        d.insertRows(rows / 3, 2);
        d.deleteRows(2 * rows / 3, 3);
    }
    size_t differing = 0;
    for (auto _ : state) {
        const TakeoffDiff diff = diffTakeoffs(before.doc->detail, after.doc->detail);
        differing = diff.rows.size();
        benchmark::DoNotOptimize(differing);
    }
    state.counters["rows"] = double(differing);
}
BENCHMARK(BM_DiffTakeoffs)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);
