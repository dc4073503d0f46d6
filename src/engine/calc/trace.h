#pragma once

#include <QString>

#include <vector>

namespace quantor {

class DependencyGraph;
class Sheet;

// One row met on a trace: where it is, how far from the traced row (1: read
// or reading directly) and what the estimator sees of it.
struct TracedRow {
    int row = 0;
    int depth = 1;
    QString code, name, value, variable;
};

// Where a detail row's value comes from and where it goes, read from the
// calculation's dependency graph: the rows it reads (variables, SUM-family
// members, the rows of its SUB or SUJ block) and the rows that read it,
// directly or, when transitive, through any number of others. Lists are in
// sheet order. `cycle` holds the rows that read the traced row and are read
// by it, itself included (empty when it is in no cycle).
struct RowTrace {
    int row = 0;
    TracedRow self;
    std::vector<TracedRow> reads, readers;
    std::vector<int> cycle;
};

// The graph must be current for `detail` (CalcEngine::currentDependencies).
// A row outside the sheet gives an empty trace.
RowTrace traceRow(const DependencyGraph& graph, const Sheet& detail, int row, bool transitive);

// What a trace shows of a row: its quantity, or its subtotal when it has none.
TracedRow tracedRow(const Sheet& detail, int row, int depth);

} // namespace quantor
