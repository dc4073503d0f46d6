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
#include <span>
#include <atomic>
#include <thread>

namespace quantor {

namespace {

template <typename T>
void sortUnique(std::vector<T>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

std::u16string key(QStringView x) { return std::u16string(x.utf16(), size_t(x.size())); }

constexpr int groupRead(int g) { return -1 - g; }
constexpr int groupOfRead(int read) { return -1 - read; }

// The rows part of a node's reads.
std::span<const int> rowReads(const std::vector<int>& reads) {
    const auto rows = std::lower_bound(reads.begin(), reads.end(), 0);
    return {rows, reads.end()};
}

bool isSubRow(const Sheet& d, int row) { return d.text(detailcol::Formula, row).contains(u"SUB"); }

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
    std::vector<QString> sums; // the arguments of its SUM(X) calls, sorted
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
    AggregateReads taken;
    const Expansion e = expandAggregates(working, row, d, pattern, variables, &taken);
    reads = std::move(taken.rows);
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
                               [&](int r) { return r != row && isSubRow(d, r); }),
                reads.end());
    // A sum's group leaves SUB rows out; a SUB row that sums itself still
    // reads itself.
    sortUnique(taken.sums);
    if (!taken.sums.empty() && isSubRow(d, row))
        for (const QString& x : taken.sums) {
            const std::vector<int>& taker = variables.sumOf(d, x)->rows;
            if (std::binary_search(taker.begin(), taker.end(), row))
                reads.push_back(row);
        }
    sortUnique(reads);
    out.sums = std::move(taken.sums);
    return out;
}

DependencyGraph::Resolved DependencyGraph::resolveReads(Sheet& d, VariableTable& variables,
                                                        NumberPattern pattern, int row) const {
    FormulaEvaluator parser;
    parser.setVariables(variables.index());
    return resolveReads(d, variables, pattern, row, parser);
}

int DependencyGraph::groupOf(Sheet& d, VariableTable& variables, const QString& argument) {
    const auto [it, added] = m_groupByArgument.try_emplace(key(argument), int(m_groups.size()));
    if (!added)
        return it->second;
    Group g;
    g.argument = argument;
    for (int r : variables.sumOf(d, argument)->rows)
        if (!isSubRow(d, r)) {
            g.rows.push_back(r);
            m_members.push_back({it->second, m_firstMember[size_t(r)]});
            m_firstMember[size_t(r)] = int(m_members.size()) - 1;
        }
    m_groups.push_back(std::move(g));
    return it->second;
}

void DependencyGraph::unlink(int row) {
    Node& node = m_nodes[size_t(row)];
    for (int r : node.reads) {
        std::vector<int>& list =
            r < 0 ? m_groups[size_t(groupOfRead(r))].readers : m_readers[size_t(r)];
        list.erase(std::remove(list.begin(), list.end(), row), list.end());
    }
    node.reads.clear();
}

void DependencyGraph::link(Sheet& d, VariableTable& variables, int row, Resolved resolved) {
    Node& node = m_nodes[size_t(row)];
    for (int r : resolved.reads)
        m_readers[size_t(r)].push_back(row);
    node.reads = std::move(resolved.reads);
    node.positional = resolved.positional;
    for (const QString& x : resolved.sums) {
        const int g = groupOf(d, variables, x);
        m_groups[size_t(g)].readers.push_back(row);
        node.reads.push_back(groupRead(g));
    }
    std::sort(node.reads.begin(), node.reads.end());
}

void DependencyGraph::rebuild(Sheet& d, VariableTable& variables, NumberPattern pattern,
                              const OwnValueRow& ownValue) {
    variables.sync(d);
    const int rows = d.rowCount();
    m_nodes.assign(size_t(std::max(rows, 0)), Node{});
    m_readers.assign(size_t(std::max(rows, 0)), {});
    m_firstMember.assign(size_t(std::max(rows, 0)), -1);
    m_members.clear();
    m_groups.clear();
    m_groupByArgument.clear();
    // The SUM(X) arguments of each row that has some, per thread.
    using Sums = std::vector<std::pair<int, std::vector<QString>>>;
    Sums sums[2];
    // What each row reads is found from the sheet alone, row by row: a large
    // sheet shares that out between two threads, which take the rows in
    // chunks as each is ready for more, so that they finish together however
    // the work lies. Neither writes anything but its own rows' entries:
    // resolveReads only reads the sheet for the rows it expands (SUB and SUJ
    // rows, whose expansion writes cells, are answered without one), and the
    // sums it looks up are shared under the variable table's lock.
    constexpr int Chunk = 2048;
    std::atomic<int> next{1};
    auto resolveRows = [&](Sums& found) {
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
                if (!r.sums.empty())
                    found.emplace_back(row, std::move(r.sums));
            }
        }
    };
    if (rows >= 4 * Chunk && std::thread::hardware_concurrency() > 1) {
        std::thread other(resolveRows, std::ref(sums[1]));
        resolveRows(sums[0]);
        other.join();
    } else {
        resolveRows(sums[0]);
    }
    for (int row = 1; row < rows; ++row)
        for (int r : m_nodes[size_t(row)].reads)
            m_readers[size_t(r)].push_back(row);
    // Groups in row order, whichever thread found them.
    sums[0].insert(sums[0].end(), std::make_move_iterator(sums[1].begin()),
                   std::make_move_iterator(sums[1].end()));
    std::sort(sums[0].begin(), sums[0].end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [row, arguments] : sums[0]) {
        std::vector<int>& reads = m_nodes[size_t(row)].reads;
        for (const QString& x : arguments) {
            const int g = groupOf(d, variables, x);
            m_groups[size_t(g)].readers.push_back(row);
            reads.push_back(groupRead(g));
        }
        std::sort(reads.begin(), reads.end());
    }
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
    m_nodes[size_t(row)].formula = d.text(detailcol::Formula, row);
    link(d, variables, row, resolveReads(d, variables, pattern, row));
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
        m_nodes[size_t(r)].formula = d.text(detailcol::Formula, r);
        link(d, variables, r, resolveReads(d, variables, pattern, r));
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

std::vector<int> DependencyGraph::reads(int row) const {
    if (row < 0 || size_t(row) >= m_nodes.size())
        return {};
    std::vector<int> out;
    for (int read : m_nodes[size_t(row)].reads) {
        if (read >= 0) {
            out.push_back(read);
            continue;
        }
        const std::vector<int>& rows = m_groups[size_t(groupOfRead(read))].rows;
        out.insert(out.end(), rows.begin(), rows.end());
    }
    sortUnique(out);
    return out;
}

std::vector<int> DependencyGraph::readers(int row) const {
    if (row < 0 || size_t(row) >= m_readers.size())
        return {};
    std::vector<int> out = m_readers[size_t(row)];
    for (int m = m_firstMember[size_t(row)]; m >= 0; m = m_members[size_t(m)].next) {
        const std::vector<int>& readers = m_groups[size_t(m_members[size_t(m)].group)].readers;
        out.insert(out.end(), readers.begin(), readers.end());
    }
    sortUnique(out);
    return out;
}

const QString& DependencyGraph::formulaAt(int row) const {
    static const QString none;
    return row >= 0 && size_t(row) < m_nodes.size() ? m_nodes[size_t(row)].formula : none;
}

std::vector<int> DependencyGraph::withReaders(const std::vector<int>& seeds) const {
    std::vector<char> seen(m_readers.size(), 0), groupSeen(m_groups.size(), 0);
    std::vector<int> out, stack;
    auto visit = [&](int r) {
        if (!seen[size_t(r)]) {
            seen[size_t(r)] = 1;
            stack.push_back(r);
        }
    };
    for (int s : seeds)
        if (s >= 0 && size_t(s) < seen.size())
            visit(s);
    while (!stack.empty()) {
        const int r = stack.back();
        stack.pop_back();
        out.push_back(r);
        for (int reader : m_readers[size_t(r)])
            visit(reader);
        for (int m = m_firstMember[size_t(r)]; m >= 0; m = m_members[size_t(m)].next)
            if (const int g = m_members[size_t(m)].group; !groupSeen[size_t(g)]) {
                groupSeen[size_t(g)] = 1;
                for (int reader : m_groups[size_t(g)].readers)
                    visit(reader);
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Tarjan's strongly connected components over the "reads" edges among
// `rows` and the sum groups they reach, without recursion (a chain may be as
// long as the sheet). A component is complete only after every component it
// reads, so the order of completion is an evaluation order.
std::vector<int> DependencyGraph::evaluationOrder(const std::vector<int>& rows,
                                                  std::vector<int>* cyclic) const {
    std::vector<int> slot(m_nodes.size(), -1); // row -> position in `rows`
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] >= 0 && size_t(rows[i]) < slot.size())
            slot[size_t(rows[i])] = int(i);
    // Vertices: the rows to order at their positions, then group g at n + g.
    const int n = int(rows.size());
    const size_t vertices = size_t(n) + m_groups.size();
    auto rowSlot = [&](int row) { return size_t(row) < slot.size() ? slot[size_t(row)] : -1; };
    auto degree = [&](int v) {
        if (v >= n)
            return m_groups[size_t(v - n)].rows.size();
        return m_nodes[size_t(rows[size_t(v)])].reads.size();
    };
    // The edge's vertex, or -1 for a row not among the rows to order.
    auto target = [&](int v, size_t edge) {
        if (v >= n)
            return rowSlot(m_groups[size_t(v - n)].rows[edge]);
        const int read = m_nodes[size_t(rows[size_t(v)])].reads[edge];
        return read < 0 ? n + groupOfRead(read) : rowSlot(read);
    };
    std::vector<int> index(vertices, -1), low(vertices, 0), componentStack, order;
    std::vector<char> onStack(vertices, 0);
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
            if (f.edge < degree(f.v)) {
                const int w = target(f.v, f.edge++);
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
            size_t size = 0;
            int w;
            do {
                w = componentStack.back();
                componentStack.pop_back();
                onStack[size_t(w)] = 0;
                ++size;
                if (w < n)
                    order.push_back(rows[size_t(w)]);
            } while (w != v);
            if (order.size() == first)
                continue; // a group alone
            const bool selfRead = size == 1 &&
                                  std::binary_search(m_nodes[size_t(order.back())].reads.begin(),
                                                     m_nodes[size_t(order.back())].reads.end(),
                                                     order.back());
            // A row and a group that holds it: the row sums itself.
            if (size > 1 || selfRead) {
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
    bytes += m_firstMember.capacity() * sizeof(int) + m_members.capacity() * sizeof(Member);
    for (const Group& g : m_groups)
        bytes += sizeof(Group) + (g.rows.capacity() + g.readers.capacity()) * sizeof(int);
    return bytes;
}

std::vector<int> DependencyGraph::rowsLinkedOtherwise(const DependencyGraph& before,
                                                      const std::function<int(int)>& moved) const {
    std::vector<int> out;
    const int rows = int(m_nodes.size());
    auto readsSomething = [&](const Node& node) {
        for (int read : node.reads)
            if (read >= 0 || !m_groups[size_t(groupOfRead(read))].rows.empty())
                return true;
        return false;
    };
    if (!moved) {
        for (int r = 1; r < rows; ++r)
            if (readsSomething(m_nodes[size_t(r)]))
                out.push_back(r);
        return out;
    }
    // The links as they were, in the new row numbers. A row that read a
    // deleted row reads something else now: -1 makes its links differ
    // whatever it reads.
    const size_t count = m_nodes.size();
    std::vector<std::vector<int>> was(count);
    std::vector<const Node*> wasNode(count, nullptr);
    for (int r = 1; r < before.size(); ++r) {
        const int to = moved(r);
        if (to < 0 || to >= rows)
            continue;
        for (int read : rowReads(before.m_nodes[size_t(r)].reads))
            was[size_t(to)].push_back(moved(read));
        wasNode[size_t(to)] = &before.m_nodes[size_t(r)];
    }
    auto arguments = [](const DependencyGraph& g, const Node* node) {
        std::vector<QString> out;
        if (node)
            for (int read : node->reads)
                if (read < 0)
                    out.push_back(g.m_groups[size_t(groupOfRead(read))].argument);
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<char> seed(count, 0);
    for (int r = 1; r < rows; ++r) {
        const Node& node = m_nodes[size_t(r)];
        const Node* then = wasNode[size_t(r)];
        auto sums = [](const Node* n) { return n && !n->reads.empty() && n->reads.front() < 0; };
        seed[size_t(r)] = !std::ranges::equal(was[size_t(r)], rowReads(node.reads)) ||
                          ((sums(&node) || sums(then)) &&
                           arguments(*this, &node) != arguments(before, then));
    }
    // A sum whose rows moved or went: every row that reads it.
    for (const Group& g : m_groups) {
        const auto it = before.m_groupByArgument.find(key(g.argument));
        if (it == before.m_groupByArgument.end())
            continue; // its readers read something new
        std::vector<int> then;
        for (int r : before.m_groups[size_t(it->second)].rows)
            then.push_back(moved(r));
        if (then != g.rows)
            for (int reader : g.readers)
                seed[size_t(reader)] = 1;
    }
    for (int r = 1; r < rows; ++r)
        if (seed[size_t(r)])
            out.push_back(r);
    return out;
}

} // namespace quantor
