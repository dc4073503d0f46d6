#pragma once

#include "engine/calc/calcsettings.h"
#include "engine/calc/formulaevaluator.h"
#include "engine/calc/variabletable.h"

#include <QHash>

namespace quantor {

class CalcHost;
class Document;
class Messages;

// The calculation of one document: how a detail row gets its subtotal (小计)
// and quantity (工程量), how dependent rows follow an edit, and the full
// recalculation. Owns the two evaluators (formulas, multipliers), the
// variable table and the recalculating flag. While it lives it is the detail
// sheet's change handler; it writes results back silently (no notification).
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

    // The formula pipeline of one row; `cascade` lets the dependants follow.
    void evaluateFormula(int row, bool cascade);
    // `fromEvaluation`: called by evaluateFormula, which has just evaluated
    // the row; a "∑" row is then not evaluated again.
    void computeMultiplierAndQuantity(int row, bool fromEvaluation = false);

    // Re-evaluates the rows that read row's variable, and the SUB and SUJ
    // rows above it; one level deep.
    void dependantsUpdate(int row);

    // Every formula row, top to bottom, once ("刷新重算").
    void fullRecalculation();
    bool isRecalculating() const { return m_recalculating; }

    void rebuildVariableTable() { m_variables.rebuild(detail()); }
    const VariableTable& variables() const { return m_variables; }


private:
    Sheet& detail();
    void writeQuantity(int row, const QString& text, Colour colour);
    void fail(int row);
    void grow(int rows);
    void variableCheck(int row);
    void propagateUnit(int row);

    // SUB and SUJ rows above an edit are evaluated again after every edit.
    // Their result depends only on their own row and their block, so an
    // evaluation is skipped when none of those rows has been written since
    // the last one (the cells would be written with the same texts).
    enum class Block { Sub, Suj };
    struct BlockMemo {
        quint64 stamp = 0, structure = 0;
        int end = 0; // the row that ended the block, included
        QString pattern;
        Colour amount = 0;
    };
    int blockEnd(int row, Block kind);
    bool blockUnchanged(int row, Block kind);
    void evaluateBlock(int row, Block kind);
    QHash<quint64, BlockMemo> m_blocks;

    // What the dependants update asks of every formula, kept per row and
    // renewed when the row's stamp moves, so that an edit reads one small
    // record per row instead of every formula text.
    struct FormulaFacts {
        quint64 stamp = ~0ull;
        quint64 characters = 0; // one bit per character class in the formula
        bool empty = true, hasSub = false, hasSuj = false;
        int sumAt = 0, colonAt = 0; // 1-based positions of "SUM(" and ":", 0 when absent
    };
    const FormulaFacts& formulaFacts(int row);
    std::vector<FormulaFacts> m_facts;

    Document& m_doc;
    CalcHost* m_host;
    Messages* m_messages;
    CalcSettings m_settings;
    FormulaEvaluator m_formulaCalc;
    FormulaEvaluator m_multiplierCalc;
    VariableTable m_variables;
    bool m_recalculating = false;
};

} // namespace quantor
