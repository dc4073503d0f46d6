#include "engine/calc/variabletable.h"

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
    if (!namesCurrent(detail) || m_valueRev + 1 != detail.columnRevision(detailcol::Quantity))
        return; // something else changed too: the next sync re-reads everything
    const auto it = std::lower_bound(m_rows.begin() + 1, m_rows.end(), row);
    if (it != m_rows.end() && *it == row)
        m_values[size_t(it - m_rows.begin())] = numberOr(detail.text(detailcol::Quantity, row), 0);
    m_valueRev = detail.columnRevision(detailcol::Quantity);
}

std::vector<int> VariableTable::rowsNamed(const Sheet& detail, const QString& name, bool prefix) {
    if (m_sortedSheet != &detail || m_sortedStructure != detail.structureRevision() ||
        m_sortedNameRev != detail.columnRevision(detailcol::Variable)) {
        m_sorted.clear();
        for (int r = 1; r < detail.rowCount(); ++r) {
            const QString& n = detail.text(detailcol::Variable, r);
            if (!n.isEmpty())
                m_sorted.emplace_back(n, r);
        }
        std::stable_sort(m_sorted.begin(), m_sorted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_sortedSheet = &detail;
        m_sortedStructure = detail.structureRevision();
        m_sortedNameRev = detail.columnRevision(detailcol::Variable);
    }
    std::vector<int> rows;
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), name,
                               [](const auto& e, const QString& n) { return e.first < n; });
    for (; it != m_sorted.end(); ++it) {
        if (prefix ? !it->first.startsWith(name) : it->first != name)
            break;
        rows.push_back(it->second);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace quantor
