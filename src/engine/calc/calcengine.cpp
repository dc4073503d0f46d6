#include "engine/calc/calcengine.h"

#include "engine/app/messages.h"
#include "engine/calc/aggregates.h"
#include "engine/calc/calchost.h"
#include "engine/calc/calctexts.h"
#include "engine/calc/normalise.h"
#include "engine/calc/sheettext.h"
#include "engine/calc/textrules.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"
#include "engine/sheet/sheetjournal.h"

namespace quantor {

namespace {

// The multiplier's value as its note shows it; nothing when it has none.
// Only digits and arithmetic count: "2台" is 2, "3×2" is 32. `m` has no
// spaces.
std::optional<QString> multiplierNote(const QString& m) {
    // Most rows have no multiplier: no parse for them.
    static const QString one = formatNumber(1, MultiplierPattern);
    if (m.isEmpty() || m == u"1")
        return one;
    QString digits;
    digits.reserve(m.size());
    for (QChar c : m)
        if (isAsciiDigit(c) || QStringView(u"()*+-./").contains(c))
            digits += c;
    FormulaEvaluator calc;
    calc.setFormula(digits);
    const auto value = calc.evaluate();
    if (!value)
        return std::nullopt;
    return formatNumber(*value, MultiplierPattern);
}

// The quantity is computed from the values as displayed.
QString quantityText(const QString& subtotal, const QString& note, QStringView unit,
                     NumberPattern pattern) {
    return formatNumber(numberOr(subtotal, 0) * numberOr(note, 1) / unitDivisor(unit), pattern);
}

} // namespace

CalcEngine::CalcEngine(Document& doc, CalcHost* host, Messages* messages)
    : m_doc(doc), m_host(&hostOrSilent(host)), m_messages(messages) {
    m_doc.detail.setChangeHandler([this](int col, int row) { rowReaction(col, row); });
    m_doc.detail.setStructureHandler([this](int at, int count) { structureChanged(at, count); });
}

CalcEngine::~CalcEngine() {
    m_doc.detail.setChangeHandler(nullptr);
    m_doc.detail.setStructureHandler(nullptr);
}

void CalcEngine::setHost(CalcHost* host) { m_host = &hostOrSilent(host); }

Sheet& CalcEngine::detail() { return m_doc.detail; }

void CalcEngine::grow(int rows) {
    if (rows > 0)
        detail().appendRows(rows);
}

void CalcEngine::rowReaction(int col, int row) {
    Sheet& d = detail();
    SilentWrites silent(d);
    if (!m_recalculating)
        grow(growthAfterCellChange(d.rowCount(), row));
    switch (col) {
    case detailcol::Code: d.repaintRows(row, row); break;
    case detailcol::Name: {
        QString name = d.text(detailcol::Name, row);
        if (name.contains(u'{') || name.contains(u'}')) {
            name.replace(u'{', u'(');
            name.replace(u'}', u')');
            d.setText(detailcol::Name, row, name);
        }
        break;
    }
    case detailcol::Unit: {
        // A unit divides the quantity: every row that took the new unit
        // shows its quantity again.
        const std::vector<int> changed = propagateUnit(row);
        if (changed.size() > 1)
            m_host->notice(calctext::unitSpread(int(changed.size()) - 1,
                                                d.text(detailcol::Unit, row)));
        for (int r : changed)
            if (!d.text(detailcol::Formula, r).isEmpty())
                computeMultiplierAndQuantity(r);
        if (!m_recalculating && !m_following)
            followChange(col, changed);
        return;
    }
    case detailcol::Formula: evaluateFormula(row); break;
    case detailcol::Multiplier: computeMultiplierAndQuantity(row); break;
    case detailcol::Variable: variableCheck(row); break;
    case detailcol::Subtotal:
    case detailcol::Quantity:
        // A result written from outside (rows copied with their values) is
        // replaced by what the row's formula gives.
        if (!m_recalculating && !d.text(detailcol::Formula, row).isEmpty())
            evaluateFormula(row);
        break;
    default: break;
    }
    if (!m_recalculating && !m_following)
        followChange(col, {row});
}

std::vector<int> CalcEngine::propagateUnit(int row) {
    Sheet& d = detail();
    std::vector<int> changed{row};
    const QString name = d.text(detailcol::Name, row);
    const QString unit = d.text(detailcol::Unit, row);
    if (name.isEmpty() || unit.isEmpty())
        return changed;
    for (int r = 1; r < d.rowCount(); ++r) {
        const RowKind kind = rowKindOf(d.text(detailcol::Code, r));
        if (kind == RowKind::Chapter || kind == RowKind::Section || kind == RowKind::Sub)
            continue;
        if (r != row && d.text(detailcol::Name, r) == name && d.text(detailcol::Unit, r) != unit) {
            d.setText(detailcol::Unit, r, unit);
            changed.push_back(r);
        }
    }
    std::sort(changed.begin(), changed.end());
    return changed;
}

void CalcEngine::variableCheck(int row) {
    Sheet& d = detail();
    const QString& text = d.text(detailcol::Variable, row);
    if (isBlank(text)) {
        d.setBackground(detailcol::Variable, row, colours::Window);
        return;
    }
    d.setBackground(detailcol::Variable, row, m_settings.colours.variable);
    bool digitsOnly = true;
    for (QChar c : text)
        digitsOnly = digitsOnly && isAsciiDigit(c);
    if (!digitsOnly)
        return;
    if (m_messages)
        m_messages->information(calctext::DigitsOnlyVariable);
    d.setText(detailcol::Variable, row, QString());
    d.setCurrentCell(detailcol::Variable, row);
    d.setBackground(detailcol::Variable, row, colours::Window);
}

void CalcEngine::writeQuantity(int row, const QString& text, Colour colour) {
    Sheet& d = detail();
    if (d.text(detailcol::Quantity, row) != text) {
        d.setText(detailcol::Quantity, row, text);
        m_variables.quantityWritten(d, row);
    }
    d.setBackground(detailcol::Quantity, row, colour);
}

void CalcEngine::fail(int row) {
    Sheet& d = detail();
    putText(d, detailcol::Subtotal, row, calctext::FormulaError);
    d.setBackground(detailcol::Subtotal, row, colours::Red);
    if (!m_recalculating && m_settings.openDiagnosisOnError)
        m_host->formulaFailed(row);
}

void CalcEngine::evaluateFormula(int row) {
    Sheet& d = detail();
    if (!d.isDataCell(detailcol::Formula, row))
        return;
    SilentWrites silent(d);
    const RowKind kind = rowKindOf(d.text(detailcol::Code, row));
    if (isHeading(kind) || d.text(detailcol::Formula, row).isEmpty()) {
        putText(d, detailcol::Subtotal, row, QString());
        d.setBackground(detailcol::Subtotal, row, colours::Window);
        writeQuantity(row, QString(), colours::Window);
        return;
    }

    if (m_ahead && !(*m_ahead)[size_t(row)].subtotal.isNull()) {
        // A row evaluated again takes what it reads then.
        const OwnResult r = std::exchange((*m_ahead)[size_t(row)], {});
        writeOwnResult(row, r);
        return;
    }

    const NormalisedFormula n = normaliseFormula(d.text(detailcol::Formula, row));
    putText(d, detailcol::Formula, row, n.display);
    if (n.working.isEmpty()) {
        putText(d, detailcol::Subtotal, row, QString());
        return;
    }

    const NumberPattern pattern = m_doc.pattern();
    const Expansion e = expandAggregates(n.working, row, d, pattern, m_variables);
    if (e.status == Expansion::SumError) {
        fail(row);
        writeQuantity(row, calctext::SumError, d.background(detailcol::Quantity, row));
        return;
    }
    if (e.status == Expansion::Ok && e.text.isEmpty()) { // a SUB row
        m_variables.quantityWritten(d, row); // its quantity was emptied
        putText(d, detailcol::Subtotal, row, QString());
        return;
    }

    m_formulaCalc.setFormula(e.text);
    if (!m_recalculating) {
        m_variables.sync(d);
        grow(growthAfterEvaluation(d.rowCount(), d.currentRow()));
    }
    m_formulaCalc.setVariables(m_variables.index());
    const auto value = m_formulaCalc.evaluate(m_variables.values());
    if (!value) {
        fail(row);
        return;
    }
    putText(d, detailcol::Subtotal, row, formatNumber(*value, pattern));
    d.setBackground(detailcol::Subtotal, row, m_settings.colours.amount);
    computeMultiplierAndQuantity(row, true);
}

void CalcEngine::computeMultiplierAndQuantity(int row, bool fromEvaluation) {
    Sheet& d = detail();
    if (!d.isDataCell(detailcol::Multiplier, row))
        return;
    SilentWrites silent(d);
    QString m = d.text(detailcol::Multiplier, row);
    if (m.contains(u' ')) {
        m.remove(u' ');
        d.setText(detailcol::Multiplier, row, m);
    }
    const std::optional<QString> note = multiplierNote(m);
    if (!note) {
        writeQuantity(row, calctext::MultiplierError, d.background(detailcol::Quantity, row));
        return;
    }
    d.setNote(detailcol::Multiplier, row, *note);
    writeQuantity(row,
                  quantityText(d.text(detailcol::Subtotal, row), *note,
                               d.text(detailcol::Unit, row), m_doc.pattern()),
                  colours::Yellow);
    if (d.text(detailcol::Formula, row).isEmpty())
        writeQuantity(row, QString(), colours::Window);
    // A SUB row's table takes the new multiplier. A "∑" row whose formula
    // has a value of its own got here from its evaluation: evaluating it
    // again would only come back here, without end.
    if (!fromEvaluation && d.text(detailcol::Code, row) == QStringView(marks::Sub))
        evaluateFormula(row);
}

std::optional<CalcEngine::OwnResult> CalcEngine::ownResult(int row, const NormalisedFormula& n,
                                                          const FormulaEvaluator& parsed) const {
    const Sheet& d = m_doc.detail;
    const QString& m = d.text(detailcol::Multiplier, row);
    if (n.display != d.text(detailcol::Formula, row) || m.contains(u' ') ||
        !d.isDataCell(detailcol::Multiplier, row))
        return std::nullopt;
    const auto value = parsed.evaluate(m_variables.values());
    if (!value)
        return std::nullopt;
    const std::optional<QString> note = multiplierNote(m);
    if (!note)
        return std::nullopt;
    const NumberPattern pattern = m_doc.pattern();
    OwnResult r;
    r.subtotal = formatNumber(*value, pattern);
    r.note = *note;
    r.quantity = quantityText(r.subtotal, r.note, d.text(detailcol::Unit, row), pattern);
    return r;
}

// What evaluateFormula and computeMultiplierAndQuantity write for such a row.
void CalcEngine::writeOwnResult(int row, const OwnResult& r) {
    Sheet& d = detail();
    putText(d, detailcol::Subtotal, row, r.subtotal);
    d.setBackground(detailcol::Subtotal, row, m_settings.colours.amount);
    d.setNote(detailcol::Multiplier, row, r.note);
    writeQuantity(row, r.quantity, colours::Yellow);
}

void CalcEngine::sheetReverted(const SheetJournal& reverted) {
    Sheet& d = detail();
    // Rows that moved, or names, marks or variables that changed, leave the
    // links stale by the revisions: they are found again at the next edit.
    if (reverted.movesRows() || !m_graph.isCurrent(d))
        return;
    for (int row : reverted.changedRows()) {
        const QString& formula = d.text(detailcol::Formula, row);
        const QString& linked = m_graph.formulaAt(row);
        if (formula == linked)
            continue;
        if (endsBlocks(formula) || endsBlocks(linked)) {
            m_graph = DependencyGraph(); // blocks may end elsewhere: all again
            return;
        }
        m_graph.resolve(d, m_variables, m_doc.pattern(), row);
    }
}

// ----- following a change

void CalcEngine::followChange(int col, const std::vector<int>& changed) {
    Sheet& d = detail();
    const NumberPattern pattern = m_doc.pattern();
    std::vector<int> seeds;
    const int row = changed.front();
    const bool formulaEdit = col == detailcol::Formula;
    const bool movesBlocks =
        formulaEdit && (endsBlocks(m_graph.formulaAt(row)) || endsBlocks(d.text(col, row)));
    if (m_graph.isCurrent(d) && !movesBlocks) {
        if (formulaEdit)
            m_graph.resolve(d, m_variables, pattern, row);
    } else if (!m_settings.realTimeCalc) {
        return; // nothing follows; the next full recalculation rebuilds the links
    } else {
        // Names, marks or block ends moved: what other rows read may have
        // changed. The rows that read this one before and those that read it
        // now follow; the old links are only good while the rows stayed put.
        if (m_graph.isCurrentStructure(d))
            for (int r : changed) {
                const std::vector<int> readers = m_graph.readers(r);
                seeds.insert(seeds.end(), readers.begin(), readers.end());
            }
        // A name or a mark moves only the blocks that reach its row: those
        // rows are found again and evaluated again.
        std::vector<int> retaken;
        const bool oneCell = changed.size() == 1 &&
                             m_graph.cellChanged(d, m_variables, pattern, col, row, &retaken);
        if (oneCell)
            seeds.insert(seeds.end(), retaken.begin(), retaken.end());
        else
            m_graph.rebuild(d, m_variables, pattern);
        // Otherwise a mark or a SUB/SUMJ formula may end or join blocks above
        // and below: every row that reads by position is evaluated again.
        if (!oneCell && (col == detailcol::Code || movesBlocks)) {
            const std::vector<int> positional = m_graph.positionalRows();
            seeds.insert(seeds.end(), positional.begin(), positional.end());
        }
    }
    if (!m_settings.realTimeCalc)
        return;
    for (int r : changed) {
        const std::vector<int> readers = m_graph.readers(r);
        seeds.insert(seeds.end(), readers.begin(), readers.end());
    }
    // A new mark may make the row a heading (no results) or an item again:
    // the row itself is evaluated again, before the rows that read it.
    if (col == detailcol::Code)
        seeds.insert(seeds.end(), changed.begin(), changed.end());
    std::vector<int> rows = m_graph.withReaders(seeds);
    if (col != detailcol::Code)
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](int r) {
                                      return std::binary_search(changed.begin(), changed.end(), r);
                                  }),
                   rows.end());
    evaluateInOrder(rows, false);
}

void CalcEngine::structureChanged(int at, int count) {
    if (m_recalculating || m_following)
        return;
    Sheet& d = detail();
    const NumberPattern pattern = m_doc.pattern();
    if (!m_settings.realTimeCalc)
        return; // the next full recalculation rebuilds the links
    // The rows whose links differ from before follow, with their readers;
    // the old links are comparable only when they were current just before.
    const bool known = at >= 0 && m_graph.wasCurrentBefore(d, 1);
    std::function<int(int)> moved;
    if (known)
        moved = [at, count](int r) {
            if (r < at)
                return r;
            if (count > 0)
                return r + count;
            return r < at - count ? -1 : r + count;
        };
    const DependencyGraph before = std::move(m_graph);
    m_graph = DependencyGraph();
    m_graph.rebuild(d, m_variables, pattern);
    const std::vector<int> seeds = m_graph.rowsLinkedOtherwise(before, moved);
    evaluateInOrder(m_graph.withReaders(seeds), false);
}

void CalcEngine::evaluateInOrder(const std::vector<int>& rows, bool withProgress) {
    if (rows.empty())
        return;
    Sheet& d = detail();
    m_cyclic.clear();
    const std::vector<int> order = m_graph.evaluationOrder(rows, &m_cyclic);
    const bool wasFollowing = m_following;
    m_following = true;
    int done = 0;
    for (int row : order) {
        if (!d.text(detailcol::Formula, row).isEmpty())
            rowReaction(detailcol::Formula, row);
        if (withProgress)
            m_host->progressMoved(++done);
    }
    m_following = wasFollowing;
}

const DependencyGraph& CalcEngine::currentDependencies() {
    Sheet& d = detail();
    bool stale = !m_graph.isCurrent(d);
    // The formulas are compared once per change of their column: a trace
    // that follows the cursor finds them checked.
    const quint64 formulas = d.columnRevision(detailcol::Formula);
    for (int r = 1; !stale && formulas != m_formulasChecked && r < d.rowCount(); ++r)
        stale = m_graph.formulaAt(r) != d.text(detailcol::Formula, r);
    if (stale) {
        m_variables.rebuild(d);
        m_graph.rebuild(d, m_variables, m_doc.pattern());
    }
    m_formulasChecked = formulas;
    return m_graph;
}

void CalcEngine::fullRecalculation() {
    Sheet& d = detail();
    m_host->statusText(calctext::Recalculating);
    m_recalculating = true;
    struct Finish {
        CalcEngine& e;
        ~Finish() {
            Sheet& d = e.detail();
            d.recomputeRowHeights();
            d.endUpdate();
            e.m_host->progressFinished();
            e.m_recalculating = false;
            e.m_ahead = nullptr;
            // Rows in a cycle are named: their values are not settled.
            e.m_host->statusText(e.m_cyclic.empty() ? calctext::Ready
                                                    : calctext::cyclicRows(e.m_cyclic));
        }
    };
    m_variables.rebuild(d);
    d.beginUpdate();
    Finish finish{*this};
    // Rows whose value needs no other row are evaluated ahead, beside the
    // search for links; the evaluation in order then only writes them.
    std::vector<OwnResult> ahead(size_t(d.rowCount()));
    m_graph.rebuild(d, m_variables, m_doc.pattern(),
                    [&](int row, const NormalisedFormula& n, const FormulaEvaluator& parsed) {
                        if (auto r = ownResult(row, n, parsed))
                            ahead[size_t(row)] = std::move(*r);
                    });
    m_ahead = &ahead;
    std::vector<int> rows;
    for (int r = 1; r < d.rowCount(); ++r)
        if (!d.text(detailcol::Formula, r).isEmpty())
            rows.push_back(r);
    m_host->progressStarted(int(rows.size()));
    evaluateInOrder(rows, true);
}

} // namespace quantor
