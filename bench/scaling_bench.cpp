// How the calculation grows with the take-off: 50,000, 100,000 and 200,000
// rows of both generated shapes (trades: a few sums over trade prefixes;
// letters: thousands of variables per letter, summed by many rows). The
// time for 200,000 rows should stay within 2.2 times that for 100,000.
//
//   quantor_bench --benchmark_filter=Scaling
#include "engine/calc/calcengine.h"
#include "engine/calc/dependencies.h"
#include "engine/calc/variabletable.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace quantor;

namespace {

// One recalculated project at a time: generating and settling 200,000 rows
// takes longer than what is measured on it.
struct Project {
    int rows = 0;
    TakeOffShape shape = TakeOffShape::Trades;
    std::unique_ptr<Document> doc;
    std::unique_ptr<CalcEngine> calc;
};

Project& project(const benchmark::State& state) {
    static Project p;
    const int rows = int(state.range(0));
    const auto shape = TakeOffShape(state.range(1));
    if (!p.doc || p.rows != rows || p.shape != shape) {
        p.calc.reset();
        p.doc = std::make_unique<Document>();
        p.calc = std::make_unique<CalcEngine>(*p.doc);
        generateTakeOff(p.doc->detail, {.rows = rows, .seed = 7, .shape = shape});
        p.calc->fullRecalculation();
        p.calc->fullRecalculation();
        p.rows = rows;
        p.shape = shape;
    }
    return p;
}

void label(benchmark::State& state) {
    state.SetLabel(state.range(1) == int(TakeOffShape::Letters) ? "letters" : "trades");
}

// The variable row read by the most rows, directly or through a sum.
int mostReadVariable(const Project& p, size_t* readers) {
    const Sheet& d = p.doc->detail;
    int best = 1;
    *readers = 0;
    for (int r = 1; r < d.rowCount(); ++r) {
        if (d.text(detailcol::Variable, r).isEmpty() || d.text(detailcol::Formula, r).isEmpty())
            continue;
        const size_t n = p.calc->dependencies().readers(r).size();
        if (n > *readers) {
            *readers = n;
            best = r;
        }
    }
    return best;
}

void shapes(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{50000, 100000, 200000},
                    {int(TakeOffShape::Trades), int(TakeOffShape::Letters)}});
    b->ArgNames({"rows", "shape"});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

static void BM_ScalingRecalculation(benchmark::State& state) {
    Project& p = project(state);
    for (auto _ : state)
        p.calc->fullRecalculation();
    label(state);
}
BENCHMARK(BM_ScalingRecalculation)->Apply(shapes);

// The edit of the formula of the variable most rows read: it and every row
// that follows it are evaluated again, in order.
static void BM_ScalingEditOfAWidelyReadVariable(benchmark::State& state) {
    Project& p = project(state);
    Sheet& d = p.doc->detail;
    size_t readers = 0;
    const int row = mostReadVariable(p, &readers);
    d.setCurrentCell(detailcol::Formula, row);
    int i = 0;
    for (auto _ : state)
        d.setText(detailcol::Formula, row, QString::number(3 + (i++ % 5)) + QStringLiteral("*2.5"));
    state.counters["readers"] = double(readers);
    label(state);
}
BENCHMARK(BM_ScalingEditOfAWidelyReadVariable)->Apply(shapes);

// Finding every row's links again, as an inserted row or a renamed
// variable makes the calculation do.
static void BM_ScalingDependencyRebuild(benchmark::State& state) {
    Project& p = project(state);
    Sheet& d = p.doc->detail;
    VariableTable variables;
    variables.rebuild(d);
    DependencyGraph graph;
    for (auto _ : state)
        graph.rebuild(d, variables, p.doc->pattern());
    state.counters["MiB"] = double(graph.memoryBytes()) / (1024.0 * 1024.0);
    label(state);
}
BENCHMARK(BM_ScalingDependencyRebuild)->Apply(shapes);
