/*
 * Keeps the detail sheet's variable names with their rows and numeric quantities. Names are
 * rebuilt when the sheet, its structure revision or the Variable column revision changes; values
 * are re-read when the Quantity column revision moves. Position 0 always holds the name "0" with
 * row 0 and value 0, so real variables start at 1. A separate sorted name list serves the
 * SUM-family lookups of sumOf. Their results are cached per name under m_sumsLock and dropped when
 * quantities change, only for the written row's names when exactly one write happened.
 */
#include "engine/calc/variabletable.h"

#include "engine/calc/formulaevaluator.h"
#include "engine/calc/sheettext.h"
#include "engine/calc/textrules.h"

#include "engine/document/columns.h"
#include "engine/sheet/numberformat.h"
#include "engine/sheet/sheet.h"

#include <algorithm>

namespace quantor {

VariableTable::VariableTable()
    : m_index(std::make_shared<const VariableIndex>(QStringList{QStringLiteral("0")})),
      m_values{0}, m_rows{0} {}

bool VariableTable::namesCurrent(const Sheet& detail) const {
    return m_sheet == &detail && m_structure == detail.structureRevision() &&
           m_nameRev == detail.columnRevision(detailcol::Variable);
}

void VariableTable::rebuildNames(const Sheet& detail) {
    QStringList names{QStringLiteral("0")};
    m_rows.assign(1, 0);
    // Rows are pushed in ascending order, which the lower_bound in quantityWritten needs;
    // duplicate names keep their rows, but the index binds only the first.
    for (int r = 1; r < detail.rowCount(); ++r) {
        const QString& name = detail.text(detailcol::Variable, r);
        if (name.isEmpty())
            continue;
        names.append(name);
        m_rows.push_back(r);
    }
    m_index = std::make_shared<const VariableIndex>(names);
    m_sheet = &detail;
    m_structure = detail.structureRevision();
    m_nameRev = detail.columnRevision(detailcol::Variable);
    // An impossible revision, so the next sync re-reads values after new names.
    m_valueRev = ~0ull;
}

void VariableTable::refreshValues(const Sheet& detail) {
    m_values.resize(m_rows.size());
    m_values[0] = 0;
    for (size_t i = 1; i < m_rows.size(); ++i)
        m_values[i] = numberOr(detail.text(detailcol::Quantity, m_rows[i]), 0);
    m_valueRev = detail.columnRevision(detailcol::Quantity);
}

void VariableTable::rebuild(const Sheet& detail) {
    rebuildNames(detail);
    refreshValues(detail);
}

void VariableTable::sync(const Sheet& detail) {
    if (!namesCurrent(detail))
        rebuildNames(detail);
    if (m_valueRev != detail.columnRevision(detailcol::Quantity))
        refreshValues(detail);
}

void VariableTable::quantityWritten(const Sheet& detail, int row) {
    forgetSumsOf(detail, row);
    // The single written row is patched only when names are current and the Quantity revision
    // moved by exactly one; a row without a variable just advances the revision.
    if (!namesCurrent(detail) || m_valueRev + 1 != detail.columnRevision(detailcol::Quantity))
        return; // something else changed too: the next sync re-reads everything
    const auto it = std::lower_bound(m_rows.begin() + 1, m_rows.end(), row);
    if (it != m_rows.end() && *it == row)
        m_values[size_t(it - m_rows.begin())] = numberOr(detail.text(detailcol::Quantity, row), 0);
    m_valueRev = detail.columnRevision(detailcol::Quantity);
}

namespace {

// A quantity the evaluator reads as one number token: -?d+(.d+)?(e[+-]?d+)?.
bool isPlainNumber(QStringView q) {
    qsizetype i = q.startsWith(u'-') ? 1 : 0;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < q.size() && isAsciiDigit(q[i]))
            ++i;
        return i > from;
    };
    if (!digits())
        return false;
    // A dot must be followed by digits: "-1.5e3" passes, while "1.", ".5" and "+1" do not.
    if (i < q.size() && q[i] == u'.' && (++i, !digits()))
        return false;
    if (i < q.size() && (q[i] == u'e' || q[i] == u'E')) {
        ++i;
        if (i < q.size() && (q[i] == u'+' || q[i] == u'-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == q.size();
}

std::u16string key(QStringView x) { return std::u16string(x.utf16(), size_t(x.size())); }

} // namespace

void VariableTable::sortNames(const Sheet& detail) {
    if (m_sortedSheet == &detail && m_sortedStructure == detail.structureRevision() &&
        m_sortedNameRev == detail.columnRevision(detailcol::Variable))
        return;
    m_sorted.clear();
    for (int r = 1; r < detail.rowCount(); ++r) {
        const QString& n = detail.text(detailcol::Variable, r);
        if (!n.isEmpty())
            m_sorted.emplace_back(n, r);
    }
    // Compared by UTF-16 code units; stable, so equal names keep sheet order. The cached sums are
    // cleared below because they depend on these names.
    std::stable_sort(m_sorted.begin(), m_sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_sortedSheet = &detail;
    m_sortedStructure = detail.structureRevision();
    m_sortedNameRev = detail.columnRevision(detailcol::Variable);
    m_sums.clear();
}

std::shared_ptr<const SumTerms> VariableTable::findSum(const Sheet& detail,
                                                       const QString& x) const {
    auto sum = std::make_shared<SumTerms>();
    // A name ending in a letter sums every name that starts with it, while one ending in a digit
    // matches only itself: "L" takes "L1", "L12" and "LA", but "L1" takes "L1" alone.
    const bool prefix = !endsWithDigit(x);
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), x,
                               [](const auto& e, const QString& n) { return e.first < n; });
    for (; it != m_sorted.end(); ++it) {
        if (prefix ? !it->first.startsWith(x) : it->first != x)
            break;
        sum->rows.push_back(it->second);
    }
    std::sort(sum->rows.begin(), sum->rows.end());
    sum->text = QStringLiteral("{0");
    bool plain = true;
    for (int r : sum->rows) {
        const QString& q = detail.text(detailcol::Quantity, r);
        if (q.isEmpty())
            continue;
        plain = plain && isPlainNumber(q);
        appendQuantityTerm(sum->text, q);
    }
    sum->text += u'}';
    // The value is set only when every non-empty quantity is a plain number; the braces are
    // stripped and no variables are bound.
    if (plain) {
        // The evaluator adds the terms itself, so that the value is the one
        // the text in a formula gives.
        FormulaEvaluator calc;
        sum->value = calc.evaluate(sum->text.mid(1, sum->text.size() - 2),
                                   std::make_shared<const VariableIndex>(), {});
    }
    return sum;
}

void VariableTable::forgetSumsOf(const Sheet& detail, int row) {
    const std::lock_guard lock(m_sumsLock);
    const quint64 rev = detail.columnRevision(detailcol::Quantity);
    if (m_sumsRev == rev)
        return; // the quantity was as written already
    if (m_sumsRev + 1 != rev) {
        m_sums.clear(); // other quantities changed too
    } else if (!m_sums.empty()) {
        // The sums that take the row: its own name, and every start of it
        // that does not end with a digit.
        const QString& name = detail.text(detailcol::Variable, row);
        // For "A12", the prefix "A" and the full name are erased, but "A1" stays, since an exact
        // "A1" sum cannot hold "A12".
        for (qsizetype n = 1; n <= name.size(); ++n) {
            const QStringView x = QStringView(name).left(n);
            if (n == name.size() || !endsWithDigit(x))
                m_sums.erase(key(x));
        }
    }
    m_sumsRev = rev;
}

std::shared_ptr<const SumTerms> VariableTable::sumOf(const Sheet& detail, const QString& x) {
    const std::lock_guard lock(m_sumsLock);
    sortNames(detail);
    if (m_sumsRev != detail.columnRevision(detailcol::Quantity)) {
        m_sums.clear();
        m_sumsRev = detail.columnRevision(detailcol::Quantity);
    }
    // operator[] inserts an empty pointer first, and the reference stays valid for the fill below.
    std::shared_ptr<const SumTerms>& sum = m_sums[key(x)];
    if (!sum)
        sum = findSum(detail, x);
    return sum;
}

} // namespace quantor
