#pragma once

#include "engine/calc/variableindex.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace quantor {

class Sheet;

// What SUM(X) takes from the sheet as it is: the rows whose 变量 matches X,
// in row order, and their terms as the expansion writes them.
struct SumTerms {
    std::vector<int> rows;
    QString text; // "{0+q1+q2…}"
    // The text's value, when every term is a plain number: the sum can then
    // stand in a formula as that one number.
    std::optional<long double> value;
};

// The document's variables: position 0 is the placeholder "0" with value 0,
// then one entry per detail row whose 变量 cell is not empty, top to bottom,
// named by that cell and valued by the row's 工程量 read as a number (0 when
// it is not one). A name defined twice has the value of the topmost row.
//
// Rebuilding is cheap to ask for: the table remembers the sheet revisions it
// was built from and only re-reads what changed since.
//
// It also keeps what each SUM(X) took, until a quantity of a row it took is
// written or the names change: a SUM read by many rows between changes is
// found once, and a prefix is a range of the names sorted.
class VariableTable {
public:
    VariableTable();

    // Rebuilds from the detail sheet, whatever it remembers.
    void rebuild(const Sheet& detail);
    // Brings the table up to date with the sheet: the same result as
    // rebuild(), without the work when nothing it reads has changed.
    void sync(const Sheet& detail);
    // The engine wrote row's 工程量: updates that value in place when that
    // was the only change since the last sync.
    void quantityWritten(const Sheet& detail, int row);

    const std::shared_ptr<const VariableIndex>& index() const { return m_index; }
    std::span<const long double> values() const { return m_values; }
    const QStringList& names() const { return m_index->names(); }
    int size() const { return int(m_values.size()); }
    // The detail row of entry i (i >= 1).
    int rowOf(int entry) const { return m_rows[size_t(entry)]; }

    // What SUM(x) takes: rows whose 变量 text equals x when x ends with a
    // digit, or begins with x otherwise, and whose quantity is not empty
    // (`rows` has the ones with an empty quantity too). Follows the sheet's
    // names and quantities as they are now. Safe to call from several
    // threads that only read the sheet.
    std::shared_ptr<const SumTerms> sumOf(const Sheet& detail, const QString& x);

private:
    void sortNames(const Sheet& detail);
    void forgetSumsOf(const Sheet& detail, int row);
    std::shared_ptr<const SumTerms> findSum(const Sheet& detail, const QString& x) const;
    void rebuildNames(const Sheet& detail);
    void refreshValues(const Sheet& detail);
    bool namesCurrent(const Sheet& detail) const;

    std::shared_ptr<const VariableIndex> m_index;
    std::vector<long double> m_values;
    std::vector<int> m_rows; // detail row of each entry; m_rows[0] = 0

    // Names sorted (code units) with their rows, for the SUM lookups. Kept
    // apart from the values: a full recalculation keeps the values it started
    // with while SUM always follows the sheet.
    std::vector<std::pair<QString, int>> m_sorted;
    quint64 m_sortedStructure = ~0ull, m_sortedNameRev = ~0ull;
    const Sheet* m_sortedSheet = nullptr;
    // SUM(X) by X, true for the quantities of quantity revision m_sumsRev.
    std::unordered_map<std::u16string, std::shared_ptr<const SumTerms>> m_sums;
    quint64 m_sumsRev = ~0ull;
    std::mutex m_sumsLock;

    quint64 m_structure = ~0ull, m_nameRev = ~0ull, m_valueRev = ~0ull;
    const Sheet* m_sheet = nullptr;
};

} // namespace quantor
