// Normalising and evaluating the formulas estimators type every day.
#include "engine/calc/formulaevaluator.h"
#include "engine/calc/normalise.h"
#include "engine/sheet/numberformat.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace quantor;

namespace {

// The six sample formulas mix a bracketed remark, variable references, functions with a constant,
// full-width parentheses with a multiplication sign, and a percentage.
const QStringList Typed{QStringLiteral("(3.6+2.4)*2*3.0[外墙]"), QStringLiteral("A12*2+B3"),
                        QStringLiteral("sqrt(2)*pi/4"), QStringLiteral("（1.2+0.8）×2.5"),
                        QStringLiteral("50%*12.5"), QStringLiteral("3.14*0.025*25[DN25]")};

// Indexes 20,003 names: "0", then V1 to V20000, then A12 and B3. The two variables in the samples
// therefore resolve, against an index of realistic size.
std::shared_ptr<const VariableIndex> variables() {
    QStringList names{QStringLiteral("0")};
    for (int i = 1; i <= 20000; ++i)
        names.append(QStringLiteral("V%1").arg(i));
    names.append(QStringLiteral("A12"));
    names.append(QStringLiteral("B3"));
    return std::make_shared<const VariableIndex>(names);
}

// One value per index entry, all 1.5, so every variable a formula reads has a value.
std::vector<long double> values(int n) { return std::vector<long double>(size_t(n), 1.5L); }

// Normalises and expands the samples once, ahead of time, so the parse benchmark does not time
// that work.
QStringList working() {
    QStringList out;
    for (const QString& t : Typed)
        out.append(finishExpansion(normaliseFormula(t).working));
    return out;
}

} // namespace

static void BM_Normalise(benchmark::State& state) {
    size_t i = 0;
    // Cycles through the six samples in turn, so no single formula dominates the timing.
    for (auto _ : state) {
        benchmark::DoNotOptimize(normaliseFormula(Typed[qsizetype(i++ % Typed.size())]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Normalise);

static void BM_ParseAndEvaluate(benchmark::State& state) {
    const auto index = variables();
    const auto vals = values(index->size());
    const QStringList texts = working();
    FormulaEvaluator calc;
    calc.setVariables(index);
    size_t i = 0;
    for (auto _ : state) {
        // A new formula is set on every iteration, so its parsing is timed together with the
        // evaluation.
        calc.setFormula(texts[qsizetype(i++ % texts.size())]);
        benchmark::DoNotOptimize(calc.evaluate(vals));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseAndEvaluate);

static void BM_EvaluateParsed(benchmark::State& state) {
    const auto index = variables();
    const auto vals = values(index->size());
    FormulaEvaluator calc;
    calc.setVariables(index);
    calc.setFormula(finishExpansion(normaliseFormula(Typed[0]).working));
    // One untimed evaluation first, so the loop measures only repeated evaluation of an already
    // parsed formula.
    calc.evaluate(vals);
    for (auto _ : state)
        benchmark::DoNotOptimize(calc.evaluate(vals));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateParsed);

static void BM_BuildVariableIndex(benchmark::State& state) {
    QStringList names{QStringLiteral("0")};
    for (int i = 1; i <= 20000; ++i)
        names.append(QStringLiteral("V%1").arg(i));
    // Times building an index of 20,001 names.
    for (auto _ : state)
        benchmark::DoNotOptimize(VariableIndex(names));
}
BENCHMARK(BM_BuildVariableIndex);

static void BM_FormatNumber(benchmark::State& state) {
    long double v = 1234.56789L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatNumber(v, DefaultPattern));
        // Moving the value on each call keeps every call from formatting the same number.
        v += 0.001L;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumber);
