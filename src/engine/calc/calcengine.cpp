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

namespace quantor {

namespace {

// Copies QString::mid with the clamping of a 1-based "copy": a count below 1
// or a start beyond the end gives the empty text.
QString copyText(const QString& text, int position, int count) {
    if (count < 1 || position > text.size())
        return QString();
    return text.mid(std::max(position, 1) - 1, count);
}

} // namespace

CalcEngine::CalcEngine(Document& doc, CalcHost* host, Messages* messages)
    : m_doc(doc), m_host(&hostOrSilent(host)), m_messages(messages) {
    m_doc.detail.setChangeHandler([this](int col, int row) { rowReaction(col, row); });
}

CalcEngine::~CalcEngine() { m_doc.detail.setChangeHandler(nullptr); }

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
    case detailcol::Unit: propagateUnit(row); break;
    case detailcol::Formula: evaluateFormula(row, true); break;
    case detailcol::Multiplier: computeMultiplierAndQuantity(row); break;
    case detailcol::Variable: variableCheck(row); break;
    default: break;
    }
}

void CalcEngine::propagateUnit(int row) {
    Sheet& d = detail();
    const QString name = d.text(detailcol::Name, row);
    const QString unit = d.text(detailcol::Unit, row);
    if (name.isEmpty() || unit.isEmpty())
        return;
    for (int r = 1; r < d.rowCount(); ++r) {
        const RowKind kind = rowKindOf(d.text(detailcol::Code, r));
        if (kind == RowKind::Chapter || kind == RowKind::Section || kind == RowKind::Sub)
            continue;
        if (d.text(detailcol::Name, r) == name)
            putText(d, detailcol::Unit, r, unit);
    }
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
        if (!m_recalculating)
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

void CalcEngine::evaluateFormula(int row, bool cascade) {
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
    if (!m_recalculating && m_settings.realTimeCalc && cascade)
        dependantsUpdate(row);
}

void CalcEngine::computeMultiplierAndQuantity(int row, bool fromEvaluation) {
    Sheet& d = detail();
    if (!d.isDataCell(detailcol::Multiplier, row))
        return;
    SilentWrites silent(d);
    QString m = d.text(detailcol::Multiplier, row);
    if (m.isEmpty())
        m = QStringLiteral("1");
    if (m.contains(u' ')) {
        m.remove(u' ');
        d.setText(detailcol::Multiplier, row, m);
    }
    // Only digits and arithmetic count: "2台" is 2, "3×2" is 32.
    QString digits;
    digits.reserve(m.size());
    for (QChar c : m)
        if (isAsciiDigit(c) || QStringView(u"()*+-./").contains(c))
            digits += c;
    m_multiplierCalc.setFormula(digits);
    m_multiplierCalc.setVariables(m_variables.index());
    const auto value = m_multiplierCalc.evaluate(m_variables.values());
    if (!value) {
        writeQuantity(row, calctext::MultiplierError, d.background(detailcol::Quantity, row));
        return;
    }
    d.setNote(detailcol::Multiplier, row, formatNumber(*value, MultiplierPattern));

    // The quantity is computed from the values as displayed.
    const long double subtotal = cellNumber(d, detailcol::Subtotal, row);
    const long double multiplier = numberOr(d.note(detailcol::Multiplier, row), 1);
    const int divisor = unitDivisor(d.text(detailcol::Unit, row));
    writeQuantity(row, formatNumber(subtotal * multiplier / divisor, m_doc.pattern()),
                  colours::Yellow);
    if (d.text(detailcol::Formula, row).isEmpty())
        writeQuantity(row, QString(), colours::Window);
    // A SUB row's table takes the new multiplier. A "∑" row whose formula
    // has a value of its own got here from its evaluation: evaluating it
    // again would only come back here, without end.
    if (!fromEvaluation && d.text(detailcol::Code, row) == QStringView(marks::Sub))
        evaluateFormula(row, false);
}

namespace {

quint64 characterBit(QChar c) { return 1ull << ((c.unicode() * 0x9E3779B1u) >> 26); }

quint64 characterBits(QStringView text) {
    quint64 bits = 0;
    for (QChar c : text)
        bits |= characterBit(c);
    return bits;
}

} // namespace

const CalcEngine::FormulaFacts& CalcEngine::formulaFacts(int row) {
    const Sheet& d = m_doc.detail;
    if (m_facts.size() != size_t(d.rowCount()))
        m_facts.resize(size_t(d.rowCount()));
    FormulaFacts& facts = m_facts[size_t(row)];
    const quint64 stamp = d.rowStamp(row);
    if (facts.stamp == stamp)
        return facts;
    const QString& f = d.text(detailcol::Formula, row);
    facts = FormulaFacts{};
    facts.stamp = stamp;
    facts.empty = f.isEmpty();
    facts.characters = characterBits(f);
    facts.colonAt = int(f.indexOf(u':')) + 1;
    facts.sumAt = int(f.indexOf(u"SUM(")) + 1;
    facts.hasSub = f.contains(u"SUB");
    facts.hasSuj = f.contains(u"SUJ");
    return facts;
}

int CalcEngine::blockEnd(int row, Block kind) {
    const Sheet& d = m_doc.detail;
    int f = row + 1;
    for (; f < d.rowCount(); ++f) {
        if (kind == Block::Sub) {
            if (d.text(detailcol::Formula, f).contains(u"SUB") ||
                d.text(detailcol::Code, f) == QStringView(marks::Section))
                break;
        } else if (d.text(detailcol::Code, f) != QStringView(marks::Aside) &&
                   !d.text(detailcol::Name, f).isEmpty()) {
            break;
        }
    }
    return std::min(f, d.rowCount() - 1);
}

bool CalcEngine::blockUnchanged(int row, Block kind) {
    const Sheet& d = m_doc.detail;
    const auto it = m_blocks.constFind((quint64(row) << 1) | quint64(kind == Block::Suj));
    if (it == m_blocks.constEnd())
        return false;
    const BlockMemo& m = *it;
    if (m.structure != d.structureRevision() || m.pattern != m_doc.patternText ||
        m.amount != m_settings.colours.amount || m.end >= d.rowCount())
        return false;
    for (int f = row; f <= m.end; ++f)
        if (d.rowStamp(f) > m.stamp)
            return false;
    return true;
}

void CalcEngine::evaluateBlock(int row, Block kind) {
    if (blockUnchanged(row, kind))
        return;
    Sheet& d = detail();
    if (kind == Block::Sub) {
        BulkUpdate bulk(d);
        evaluateFormula(row, false);
    } else {
        evaluateFormula(row, false);
    }
    m_blocks.insert((quint64(row) << 1) | quint64(kind == Block::Suj),
                    BlockMemo{d.lastStamp(), d.structureRevision(), blockEnd(row, kind),
                              m_doc.patternText, m_settings.colours.amount});
}

void CalcEngine::dependantsUpdate(int r) {
    Sheet& d = detail();
    const QString v = d.text(detailcol::Variable, r);
    const quint64 vBits = characterBits(v);
    for (int i = 1; i < d.rowCount(); ++i) {
        if (i == r || formulaFacts(i).empty)
            continue;
        // An evaluation rewrites the formula cell, so the facts are asked
        // for again after each one.
        auto evaluate = [&] { evaluateFormula(i, false); };
        if (!v.isEmpty()) {
            const FormulaFacts& f1 = formulaFacts(i);
            if ((vBits & ~f1.characters) == 0 && d.text(detailcol::Formula, i).contains(v))
                evaluate();
            if (const int a = formulaFacts(i).sumAt) {
                const int b = formulaFacts(i).colonAt;
                const QString f = d.text(detailcol::Formula, i);
                const QString argument = copyText(f, a + 4, int(f.size()) - 5);
                if (!argument.isEmpty() && v.contains(argument))
                    evaluate();
                if (b > 0) {
                    const QString first = copyText(f, a + 4, b - 5);
                    const int digit = firstDigit(first);
                    const QString prefix = digit > 0 ? first.left(digit - 1) : QString();
                    if (!prefix.isEmpty() && v.contains(prefix))
                        evaluate();
                }
            }
        }
        if (i < r) {
            if (formulaFacts(i).hasSub)
                evaluateBlock(i, Block::Sub);
            if (formulaFacts(i).hasSuj)
                evaluateBlock(i, Block::Suj);
        }
    }
}

void CalcEngine::fullRecalculation() {
    Sheet& d = detail();
    m_host->statusText(calctext::Recalculating);
    m_host->progressStarted(d.rowCount() - 1);
    m_recalculating = true;
    struct Finish {
        CalcEngine& e;
        ~Finish() {
            Sheet& d = e.detail();
            d.recomputeRowHeights();
            d.endUpdate();
            e.m_host->progressFinished();
            e.m_recalculating = false;
            e.m_host->statusText(calctext::Ready);
        }
    };
    m_variables.rebuild(d);
    d.beginUpdate();
    Finish finish{*this};
    for (int c = 1; c < d.rowCount(); ++c) {
        if (!d.text(detailcol::Formula, c).isEmpty())
            rowReaction(detailcol::Formula, c);
        m_host->progressMoved(c);
    }
}

} // namespace quantor
