#pragma once

#include "engine/calc/calcsettings.h"
#include "engine/calc/dependencies.h"
#include "engine/calc/formulaevaluator.h"
#include "engine/calc/variabletable.h"

#include <QHash>

namespace quantor {

class CalcHost;
class Document;
class SheetJournal;
class Messages;
struct NormalisedFormula;

// The calculation of one document: how a detail row gets its subtotal (小计)
// and quantity (工程量), how dependent rows follow an edit, and the full
// recalculation. Owns the formula evaluator, the variable table, the
// dependency graph and the recalculating flag. While it lives it is the
// detail sheet's change and structure handler; it writes results back
// silently (no notification).
//
// Every row is evaluated after the rows it reads (variables, the SUM family,
// the blocks of SUB and SUJ rows), so what is shown is settled: after an
// edit (with real-time calculation on) every row that depends on the edited
// one follows, however indirectly, and one full recalculation leaves nothing
// for a second one to change. Rows that read each other, or themselves, are
// evaluated once each time, in sheet order, with the values shown before;
// they are named by cyclicRows().
//
// Failures never throw: they show in the cells ("公式错误", "倍数错误",
// "SUM中变量非法") and the document stays usable.
class CalcEngine {
public:
    // Without `messages` the one notice the calculation gives (a variable
    // name of digits only) is not shown.
    explicit CalcEngine(Document& doc, CalcHost* host = nullptr, Messages* messages = nullptr);
    ~CalcEngine();
    CalcEngine(const CalcEngine&) = delete;
    CalcEngine& operator=(const CalcEngine&) = delete;

    Document& document() { return m_doc; }
    CalcSettings& settings() { return m_settings; }
    const CalcSettings& settings() const { return m_settings; }
    void setSettings(const CalcSettings& s) { m_settings = s; }
    void setHost(CalcHost* host);

    // The detail sheet's change handler: column 1 repaints, 3 tidies the
    // name, 4 spreads the unit, 5 evaluates, 6 recomputes the quantity,
    // 9 checks the variable name. Near the end the sheet grows.
    void rowReaction(int col, int row);

    // The formula pipeline of one row.
    void evaluateFormula(int row);
    // `fromEvaluation`: called by evaluateFormula, which has just evaluated
    // the row; a "∑" row is then not evaluated again.
    void computeMultiplierAndQuantity(int row, bool fromEvaluation = false);

    // Evaluates again, in order, every row that reads one of `changed`
    // (sorted) directly or through others, after a change of their column
    // `col`; the changed rows themselves are not evaluated again.
    void followChange(int col, const std::vector<int>& changed);

    // Every formula row once, each after the rows it reads ("刷新重算").
    void fullRecalculation();
    bool isRecalculating() const { return m_recalculating; }
    // The rows that read each other or themselves, as the last full
    // recalculation or edit found them; in sheet order.
    const std::vector<int>& cyclicRows() const { return m_cyclic; }
    const DependencyGraph& dependencies() const { return m_graph; }
    // The graph for the rows as they are now: found again when edits left it
    // behind (real-time calculation off, or a document not yet calculated).
    const DependencyGraph& currentDependencies();

    void rebuildVariableTable() { m_variables.rebuild(detail()); }

    // An undo or redo put rows of the detail sheet back as they were,
    // results included: the links of rows whose formula came back are found
    // again (the revisions tell the other caches).
    void sheetReverted(const SheetJournal& reverted);
    const VariableTable& variables() const { return m_variables; }


private:
    // What evaluating a row whose value needs no other row writes: found
    // ahead by a full recalculation, on the threads that resolve the links.
    struct OwnResult {
        QString subtotal, note, quantity; // a null subtotal: none found
    };
    // Nothing for the rows whose evaluation writes more than these three
    // (a formula shown tidied, a multiplier with spaces, a failure). Reads
    // the row's cells only: safe beside other readers.
    std::optional<OwnResult> ownResult(int row, const NormalisedFormula& formula,
                                       const FormulaEvaluator& parsed) const;
    void writeOwnResult(int row, const OwnResult& r);

    Sheet& detail();
    void writeQuantity(int row, const QString& text, Colour colour);
    void fail(int row);
    void grow(int rows);
    void structureChanged(int at, int count);
    // Evaluates `rows` (sorted) in dependency order.
    void evaluateInOrder(const std::vector<int>& rows, bool withProgress);
    void variableCheck(int row);
    // The rows whose unit changed, `row` first among them, in sheet order.
    std::vector<int> propagateUnit(int row);

    Document& m_doc;
    CalcHost* m_host;
    Messages* m_messages;
    CalcSettings m_settings;
    FormulaEvaluator m_formulaCalc;
    VariableTable m_variables;
    DependencyGraph m_graph;
    std::vector<int> m_cyclic;
    quint64 m_formulasChecked = ~0ull; // the formula column's revision last found linked
    std::vector<OwnResult>* m_ahead = nullptr; // during a full recalculation
    bool m_recalculating = false;
    bool m_following = false; // evaluating the rows that follow a change
};

} // namespace quantor
