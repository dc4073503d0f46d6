#include "engine/calc/dependencies.h"

#include "engine/calc/aggregates.h"
#include "engine/calc/formulaevaluator.h"
#include "engine/calc/normalise.h"
#include "engine/calc/sheettext.h"
#include "engine/calc/variabletable.h"
#include "engine/document/columns.h"
#include "engine/document/rowkind.h"
#include "engine/sheet/sheet.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace quantor {

namespace {

const std::vector<int>& noRows() {
    static const std::vector<int> none;
    return none;
}

void sortUnique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

} // namespace

bool endsBlocks(QStringView formula) {
    return formula.contains(u"SUB", Qt::CaseInsensitive) ||
           formula.contains(u"SUMJ", Qt::CaseInsensitive);
}

bool DependencyGraph::isCurrent(const Sheet& d) const {
    return m_sheet == &d && m_structure == d.structureRevision() &&
           m_marks == d.columnRevision(detailcol::Code) &&
           m_names == d.columnRevision(detailcol::Name) &&
           m_variables == d.columnRevision(detailcol::Variable) &&
           m_nodes.size() == size_t(d.rowCount());
}

bool DependencyGraph::isCurrentStructure(const Sheet& d) const {
    return m_sheet == &d && m_structure == d.structureRevision() &&
           m_nodes.size() == size_t(d.rowCount());
}

bool DependencyGraph::wasCurrentBefore(const Sheet& d, int changes) const {
    return m_sheet == &d && m_structure + quint64(changes) == d.structureRevision();
}

struct DependencyGraph::Resolved {
    std::vector<int> reads;
    bool positional = false;
    bool ownValue = false; // the value needs no other row
    NormalisedFormula formula;
};

// What evaluating `row` reads, found the way the evaluation finds it: the
// SUB and SUJ blocks by the same walk, the SUM family by the same expansion,
// the variables by the same parse.
DependencyGraph::Resolved DependencyGraph::resolveReads(Sheet& d, VariableTable& variables,
                                                        NumberPattern pattern, int row,
                                                        FormulaEvaluator& parser) const {
    Resolved out;
    std::vector<int>& reads = out.reads;
    const QString& formula = d.text(detailcol::Formula, row);
    if (formula.isEmpty() || isHeading(rowKindOf(d.text(detailcol::Code, row))))
        return out;
    out.formula = normaliseFormula(formula);
    const QString& working = out.formula.working;
    if (working.isEmpty())
        return out;
    const bool aggregate = working.contains(u"SU"); // SUB, SUJ and the SUM family
    out.positional = aggregate &&
                     (working.contains(u"SUB") || working.contains(u"SUJ") ||
                      working.contains(u"SUMU") || working.contains(u"SUMD") ||
                      working.contains(u"SUMJ"));
    // Where a block ends is not a read: a row that ends one only by its
    // mark or its formula would chain every SUB row to the next one. Edits
    // that move block ends are followed by evaluating every positional row.
    if (out.positional && working.contains(u"SUB")) {
        for (int f = row + 1; f < d.rowCount(); ++f) {
            if (d.text(detailcol::Formula, f).contains(u"SUB") ||
                d.text(detailcol::Code, f) == QStringView(marks::Section))
                break;
            if (!isBlank(d.text(detailcol::Name, f)))
                reads.push_back(f);
        }
        return out;
    }
    if (out.positional && working.contains(u"SUJ")) {
        for (int f = row + 1; f < d.rowCount(); ++f) {
            if (d.text(detailcol::Code, f) == QStringView(marks::Aside))
                continue;
            reads.push_back(f);
            if (!d.text(detailcol::Name, f).isEmpty())
                break;
        }
        return out;
    }
    const Expansion e = expandAggregates(working, row, d, pattern, variables, &reads);
    if (e.status == Expansion::Ok && !e.text.isEmpty()) {
        parser.setFormula(e.text);
        bool readsVariables = false;
        for (int index : parser.variablesRead()) {
            // Entry 0 is the constant placeholder, not a row.
            readsVariables = readsVariables || index != 0;
            if (index >= 1 && index < variables.size())
                reads.push_back(variables.rowOf(index));
        }
        out.ownValue = !aggregate && !readsVariables;
    }
    // A SUB row's quantity is always empty: reading it (a SUMU right below
    // one) depends on nothing, and an edge would make a cycle of the SUB row
    // and the items of its block. A SUB row that stops being one moves block
    // ends, which every positional row follows anyway.
    reads.erase(std::remove_if(reads.begin(), reads.end(),
                               [&](int r) {
                                   return r != row &&
                                          d.text(detailcol::Formula, r).contains(u"SUB");
                               }),
                reads.end());
    sortUnique(reads);
    return out;
}

std::vector<int> DependencyGraph::resolveReads(Sheet& d, VariableTable& variables,
                                               NumberPattern pattern, int row,
                                               bool* positional) const {
    FormulaEvaluator parser;
    parser.setVariables(variables.index());
    Resolved r = resolveReads(d, variables, pattern, row, parser);
    *positional = r.positional;
    return std::move(r.reads);
}

void DependencyGraph::unlink(int row) {
    for (int r : m_nodes[size_t(row)].reads) {
        std::vector<int>& list = m_readers[size_t(r)];
        list.erase(std::remove(list.begin(), list.end(), row), list.end());
    }
    m_nodes[size_t(row)].reads.clear();
}

void DependencyGraph::link(int row, std::vector<int> reads) {
    for (int r : reads)
        m_readers[size_t(r)].push_back(row);
    m_nodes[size_t(row)].reads = std::move(reads);
}

void DependencyGraph::rebuild(Sheet& d, VariableTable& variables, NumberPattern pattern,
                              const OwnValueRow& ownValue) {
    variables.sync(d);
    const int rows = d.rowCount();
    m_nodes.assign(size_t(std::max(rows, 0)), Node{});
    m_readers.assign(size_t(std::max(rows, 0)), {});
    // What each row reads is found from the sheet alone, row by row: a large
    // sheet shares that out between two threads, which take the rows in
    // chunks as each is ready for more, so that they finish together however
    // the work lies. Neither writes anything but its own rows' entries:
    // resolveReads only reads the sheet for the rows it expands (SUB and SUJ
    // rows, whose expansion writes cells, are answered without one), and the
    // sums it looks up are shared under the variable table's lock.
    constexpr int Chunk = 2048;
    std::atomic<int> next{1};
    auto resolveRows = [&] {
        FormulaEvaluator parser;
        parser.setVariables(variables.index());
        for (int from = next.fetch_add(Chunk); from < rows; from = next.fetch_add(Chunk)) {
            for (int row = from; row < std::min(rows, from + Chunk); ++row) {
                Resolved r = resolveReads(d, variables, pattern, row, parser);
                if (r.ownValue && ownValue)
                    ownValue(row, r.formula, parser);
                Node& node = m_nodes[size_t(row)];
                node.reads = std::move(r.reads);
                node.positional = r.positional;
                node.formula = d.text(detailcol::Formula, row);
            }
        }
    };
    if (rows >= 4 * Chunk && std::thread::hardware_concurrency() > 1) {
        std::thread other(resolveRows);
        resolveRows();
        other.join();
    } else {
        resolveRows();
    }
    for (int row = 1; row < rows; ++row)
        for (int r : m_nodes[size_t(row)].reads)
            m_readers[size_t(r)].push_back(row);
    m_sheet = &d;
    m_structure = d.structureRevision();
    m_marks = d.columnRevision(detailcol::Code);
    m_names = d.columnRevision(detailcol::Name);
    m_variables = d.columnRevision(detailcol::Variable);
}

void DependencyGraph::resolve(Sheet& d, VariableTable& variables, NumberPattern pattern, int row) {
    if (row < 1 || size_t(row) >= m_nodes.size())
        return;
    variables.sync(d);
    unlink(row);
    Node& node = m_nodes[size_t(row)];
    node.formula = d.text(detailcol::Formula, row);
    link(row, resolveReads(d, variables, pattern, row, &node.positional));
}

bool DependencyGraph::cellChanged(Sheet& d, VariableTable& variables, NumberPattern pattern,
                                  int col, int row, std::vector<int>* retaken) {
    const bool name = col == detailcol::Name;
    if ((!name && col != detailcol::Code) || m_sheet != &d ||
        m_structure != d.structureRevision() ||
        (name && m_marks != d.columnRevision(detailcol::Code)) ||
        (!name && m_names != d.columnRevision(detailcol::Name)) ||
        m_variables != d.columnRevision(detailcol::Variable) ||
        m_nodes.size() != size_t(d.rowCount()) || row < 1 || row >= d.rowCount())
        return false;
    // Names and marks count for the row itself (a heading reads nothing), a
    // SUB block (named rows are its items, a section mark ends it) and a SUJ
    // block (a named row ends it, aside rows are skipped), nowhere else. The
    // blocks lie above the row: walk up as far as such a block could start.
    // Rows matched loosely ("sub" in any case) are only taken in again,
    // which changes nothing if they read as before.
    variables.sync(d);
    auto again = [&](int r) {
        unlink(r);
        Node& node = m_nodes[size_t(r)];
        node.formula = d.text(detailcol::Formula, r);
        link(r, resolveReads(d, variables, pattern, r, &node.positional));
        retaken->push_back(r);
    };
    again(row);
    for (int f = row - 1; f >= 1; --f) {
        const QString& formula = d.text(detailcol::Formula, f);
        if (formula.contains(u"SUB", Qt::CaseInsensitive))
            again(f);
        if (formula.contains(u"SUB") || d.text(detailcol::Code, f) == QStringView(marks::Section))
            break;
    }
    for (int f = row - 1; f >= 1; --f) {
        if (d.text(detailcol::Code, f) == QStringView(marks::Aside))
            continue;
        if (d.text(detailcol::Formula, f).contains(u"SUJ", Qt::CaseInsensitive))
            again(f);
        if (!d.text(detailcol::Name, f).isEmpty())
            break;
    }
    m_names = d.columnRevision(detailcol::Name);
    m_marks = d.columnRevision(detailcol::Code);
    return true;
}

const std::vector<int>& DependencyGraph::reads(int row) const {
    return row >= 0 && size_t(row) < m_nodes.size() ? m_nodes[size_t(row)].reads : noRows();
}

const std::vector<int>& DependencyGraph::readers(int row) const {
    return row >= 0 && size_t(row) < m_readers.size() ? m_readers[size_t(row)] : noRows();
}

const QString& DependencyGraph::formulaAt(int row) const {
    static const QString none;
    return row >= 0 && size_t(row) < m_nodes.size() ? m_nodes[size_t(row)].formula : none;
}

std::vector<int> DependencyGraph::withReaders(const std::vector<int>& seeds) const {
    std::vector<char> seen(m_readers.size(), 0);
    std::vector<int> out, stack;
    for (int s : seeds)
        if (s >= 0 && size_t(s) < seen.size() && !seen[size_t(s)]) {
            seen[size_t(s)] = 1;
            stack.push_back(s);
        }
    while (!stack.empty()) {
        const int r = stack.back();
        stack.pop_back();
        out.push_back(r);
        for (int reader : m_readers[size_t(r)])
            if (!seen[size_t(reader)]) {
                seen[size_t(reader)] = 1;
                stack.push_back(reader);
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Tarjan's strongly connected components over the "reads" edges among
// `rows`, without recursion (a chain may be as long as the sheet). A
// component is complete only after every component it reads, so the order
// of completion is an evaluation order.
std::vector<int> DependencyGraph::evaluationOrder(const std::vector<int>& rows,
                                                  std::vector<int>* cyclic) const {
    std::vector<int> slot(m_nodes.size(), -1); // row -> position in `rows`
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] >= 0 && size_t(rows[i]) < slot.size())
            slot[size_t(rows[i])] = int(i);
    const int n = int(rows.size());
    std::vector<int> index(size_t(n), -1), low(size_t(n), 0), componentStack, order;
    std::vector<char> onStack(size_t(n), 0);
    order.reserve(size_t(n));
    struct Frame {
        int v;
        size_t edge;
    };
    std::vector<Frame> calls;
    int counter = 0;
    for (int start = 0; start < n; ++start) {
        if (index[size_t(start)] >= 0 || slot.size() <= size_t(rows[size_t(start)]))
            continue;
        calls.push_back({start, 0});
        index[size_t(start)] = low[size_t(start)] = counter++;
        componentStack.push_back(start);
        onStack[size_t(start)] = 1;
        while (!calls.empty()) {
            Frame& f = calls.back();
            const std::vector<int>& out = m_nodes[size_t(rows[size_t(f.v)])].reads;
            if (f.edge < out.size()) {
                const int target = out[f.edge++];
                const int w = size_t(target) < slot.size() ? slot[size_t(target)] : -1;
                if (w < 0)
                    continue; // not among the rows to order
                if (index[size_t(w)] < 0) {
                    index[size_t(w)] = low[size_t(w)] = counter++;
                    componentStack.push_back(w);
                    onStack[size_t(w)] = 1;
                    calls.push_back({w, 0});
                } else if (onStack[size_t(w)]) {
                    low[size_t(f.v)] = std::min(low[size_t(f.v)], index[size_t(w)]);
                }
                continue;
            }
            const int v = f.v;
            calls.pop_back();
            if (!calls.empty())
                low[size_t(calls.back().v)] = std::min(low[size_t(calls.back().v)], low[size_t(v)]);
            if (low[size_t(v)] != index[size_t(v)])
                continue;
            const size_t first = order.size();
            int w;
            do {
                w = componentStack.back();
                componentStack.pop_back();
                onStack[size_t(w)] = 0;
                order.push_back(rows[size_t(w)]);
            } while (w != v);
            const bool selfRead = order.size() - first == 1 &&
                                  std::binary_search(m_nodes[size_t(order.back())].reads.begin(),
                                                     m_nodes[size_t(order.back())].reads.end(),
                                                     order.back());
            if (order.size() - first > 1 || selfRead) {
                std::sort(order.begin() + qsizetype(first), order.end());
                if (cyclic)
                    cyclic->insert(cyclic->end(), order.begin() + qsizetype(first), order.end());
            }
        }
    }
    return order;
}

std::vector<int> DependencyGraph::positionalRows() const {
    std::vector<int> rows;
    for (size_t r = 0; r < m_nodes.size(); ++r)
        if (m_nodes[r].positional)
            rows.push_back(int(r));
    return rows;
}

size_t DependencyGraph::memoryBytes() const {
    size_t bytes = m_nodes.capacity() * sizeof(Node) + m_readers.capacity() * sizeof(std::vector<int>);
    for (const Node& n : m_nodes)
        bytes += n.reads.capacity() * sizeof(int);
    for (const auto& r : m_readers)
        bytes += r.capacity() * sizeof(int);
    return bytes;
}

} // namespace quantor
