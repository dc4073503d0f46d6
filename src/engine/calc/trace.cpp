/*
 * Traces a detail row through the dependency graph. Breadth-first walks over reads and over
 * readers give the upstream and downstream rows with their distances, and each is turned into a
 * TracedRow from the sheet. Cycle detection always walks the whole graph, even for a direct trace,
 * and takes the rows found both upstream and downstream.
 */
#include "engine/calc/trace.h"

#include "engine/calc/dependencies.h"
#include "engine/document/columns.h"
#include "engine/sheet/sheet.h"

#include <algorithm>

namespace quantor {

namespace {

// Breadth first from `row` along `next`, so that each row keeps its
// shortest distance; `row` itself is left out unless a path comes back to it.
template <typename Next>
std::vector<std::pair<int, int>> reach(int row, int rows, bool transitive, bool* backToStart,
                                       Next next) {
    // A depth of 0 means unvisited; the start is never marked, so the explicit n == row test keeps
    // it out.
    std::vector<int> depth(size_t(rows), 0);
    std::vector<std::pair<int, int>> found; // row, depth
    std::vector<int> frontier{row};
    *backToStart = false;
    // A direct trace stops after depth 1.
    for (int d = 1; !frontier.empty() && (d == 1 || transitive); ++d) {
        std::vector<int> following;
        for (int r : frontier) {
            for (int n : next(r)) {
                if (n == row)
                    *backToStart = true;
                if (n < 0 || n >= rows || depth[size_t(n)] != 0 || n == row)
                    continue;
                depth[size_t(n)] = d;
                found.emplace_back(n, d);
                following.push_back(n);
            }
        }
        frontier = std::move(following);
    }
    // Sorting the pairs by row gives sheet order, which the binary_search in traceRow relies on.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TracedRow tracedRow(const Sheet& d, int row, int depth) {
    TracedRow t;
    t.row = row;
    t.depth = depth;
    t.code = d.text(detailcol::Code, row);
    t.name = d.text(detailcol::Name, row);
    t.value = d.text(detailcol::Quantity, row);
    if (t.value.isEmpty())
        t.value = d.text(detailcol::Subtotal, row);
    t.variable = d.text(detailcol::Variable, row);
    return t;
}

RowTrace traceRow(const DependencyGraph& graph, const Sheet& d, int row, bool transitive) {
    RowTrace t;
    t.row = row;
    // Only rows that both the graph and the sheet hold are traced; row 0, the header, gives an
    // empty trace.
    const int rows = std::min(graph.size(), d.rowCount());
    if (row < 1 || row >= rows)
        return t;
    t.self = tracedRow(d, row, 0);
    bool readsItself = false, readByItself = false;
    auto reads = [&](int r) { return graph.reads(r); };
    auto readers = [&](int r) { return graph.readers(r); };
    const auto upstream = reach(row, rows, transitive, &readsItself, reads);
    const auto downstream = reach(row, rows, transitive, &readByItself, readers);
    for (const auto& [r, depth] : upstream)
        t.reads.push_back(tracedRow(d, r, depth));
    for (const auto& [r, depth] : downstream)
        t.readers.push_back(tracedRow(d, r, depth));

    // A cycle through the row: the rows both above and below it in the
    // graph. Found over the whole graph, whatever the trace shows.
    bool upBack = false, downBack = false;
    // A transitive trace already holds the full walks and reuses them.
    const auto allUp = transitive ? upstream : reach(row, rows, true, &upBack, reads);
    const auto allDown = transitive ? downstream : reach(row, rows, true, &downBack, readers);
    readsItself = readsItself || upBack || downBack;
    std::vector<int> down;
    for (const auto& [r, depth] : allDown)
        down.push_back(r);
    for (const auto& [r, depth] : allUp)
        if (std::binary_search(down.begin(), down.end(), r))
            t.cycle.push_back(r);
    // The row is added to the cycle only when it is in one, so the list stays empty otherwise.
    if (!t.cycle.empty() || readsItself || readByItself) {
        t.cycle.push_back(row);
        std::sort(t.cycle.begin(), t.cycle.end());
    }
    return t;
}

} // namespace quantor
