#pragma once

#include "engine/sheet/numberformat.h"

#include <QString>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quantor {

class FormulaEvaluator;
class Sheet;
class VariableTable;
struct NormalisedFormula;

// Told of a row whose value comes from its own formula alone: no SUB, SUJ or
// SUM family, no variable. `parsed` holds the parse of its working text.
// Called on the thread that resolved the row, while the sheet is only read.
using OwnValueRow =
    std::function<void(int row, const NormalisedFormula& formula, const FormulaEvaluator& parsed)>;

// Which detail rows each formula row reads, and who reads each row: the
// rows behind its variables (the topmost row of each name), the rows the SUM
// family takes, the items of a SUB block, the rows of a SUJ block with the
// named row that ends it. The rows of one SUM(X) are kept once, as a group
// that every row summing X reads, so that a sum over thousands of rows read
// by thousands of rows costs their sum, not their product.
// Built from the sheet as it is; the calculation uses it to evaluate every
// row after the rows it reads, and to find what must follow a change.
//
// It stays true while the row marks, item names, variable names and the
// rows themselves are as they were when it was built (isCurrent); a changed
// formula is taken in again with resolve().
class DependencyGraph {
public:
    bool isCurrent(const Sheet& detail) const;
    // Built for the rows as they are now (names or marks may have changed).
    bool isCurrentStructure(const Sheet& detail) const;
    // Built for the rows as they were `changes` insertions or deletions ago.
    bool wasCurrentBefore(const Sheet& detail, int changes) const;
    int size() const { return int(m_nodes.size()); }
    // Every row again. `ownValue`, when given, is told of every row whose
    // value needs no other row, from the same threads that resolve the rows.
    void rebuild(Sheet& detail, VariableTable& variables, NumberPattern pattern,
                 const OwnValueRow& ownValue = {});
    // One row again, after its formula changed.
    void resolve(Sheet& detail, VariableTable& variables, NumberPattern pattern, int row);

    // Only the item name or the mark (column `col`) of `row` changed since
    // the links were found: the row, the SUB block and the SUJ blocks that
    // may reach it are taken in again; `retaken` gets those rows. False,
    // with nothing done, when more than that changed.
    bool cellChanged(Sheet& detail, VariableTable& variables, NumberPattern pattern, int col,
                     int row, std::vector<int>* retaken);

    // Every row `row` reads, directly or through a sum; sorted.
    std::vector<int> reads(int row) const;
    // Every row that reads `row`, directly or through a sum; sorted.
    std::vector<int> readers(int row) const;
    // The formula text the row was read with.
    const QString& formulaAt(int row) const;
    // The rows whose reads depend on where blocks end (SUB, SUJ, SUMU, SUMD,
    // SUMJ, SUMJA), in sheet order.
    std::vector<int> positionalRows() const;
    // `seeds` and every row that reads one of them, directly or through
    // others; sorted, without repeats.
    std::vector<int> withReaders(const std::vector<int>& seeds) const;
    // `rows` in an order where each comes after the rows it reads. Rows that
    // read each other (or themselves) cannot be ordered so: they come
    // together, in sheet order, and are added to `cyclic`.
    std::vector<int> evaluationOrder(const std::vector<int>& rows, std::vector<int>* cyclic) const;
    size_t memoryBytes() const;
    // The rows whose links differ from those of `before`, a graph of the
    // same sheet before rows moved: `moved` gives a row's number now (-1
    // when it went). Without `moved`, every row that reads anything.
    std::vector<int> rowsLinkedOtherwise(const DependencyGraph& before,
                                         const std::function<int(int)>& moved) const;

private:
    struct Node {
        // Rows read directly (>= 0) and groups read (group g as -1 - g),
        // sorted: the groups first.
        std::vector<int> reads;
        QString formula;
        bool positional = false;
    };
    // The rows of one SUM(X) (those of a SUB row left out, as in reads).
    struct Group {
        QString argument;
        std::vector<int> rows;
        std::vector<int> readers;
    };
    struct Resolved;
    // `parser` is bound to the variables' index; it is left holding the
    // parse of the row's working text when the row has one.
    Resolved resolveReads(Sheet& detail, VariableTable& variables, NumberPattern pattern, int row,
                          FormulaEvaluator& parser) const;
    Resolved resolveReads(Sheet& detail, VariableTable& variables, NumberPattern pattern,
                          int row) const;
    void link(Sheet& detail, VariableTable& variables, int row, Resolved resolved);
    void unlink(int row);
    int groupOf(Sheet& detail, VariableTable& variables, const QString& argument);

    std::vector<Node> m_nodes;
    std::vector<std::vector<int>> m_readers; // rows reading each row directly
    // The groups holding each row: a list through m_members from
    // m_firstMember[row] (-1 ends it), few rows being in any.
    std::vector<int> m_firstMember;
    struct Member {
        int group, next;
    };
    std::vector<Member> m_members;
    std::vector<Group> m_groups;
    std::unordered_map<std::u16string, int> m_groupByArgument;
    const Sheet* m_sheet = nullptr;
    quint64 m_structure = ~0ull, m_marks = ~0ull, m_names = ~0ull, m_variables = ~0ull;
};

// True when a formula can end another row's block or scan (a SUB row's
// block ends at a formula holding SUB, a SUMJ scan at one holding SUMJ):
// changing such a formula moves what other rows read.
bool endsBlocks(QStringView formula);

} // namespace quantor
