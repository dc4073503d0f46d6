/*
 * Indexes a sheet's merged ranges under every row they span, so end() scans only the merges
 * touching one row instead of the whole sheet.
 */
#include "print/mergeindex.h"

#include <algorithm>

namespace quantor {

MergeIndex::MergeIndex(const Sheet& sheet) : m_lastColumn(sheet.columnCount() - 1) {
    for (const CellRange& m : sheet.mergedRanges()) {
        if (m.bottom - m.top > 100000 || m.top < 0)
            continue; // no merge of the program's is that tall
        for (int r = m.top; r <= m.bottom; ++r)
            m_byRow[r].push_back(m);
    }
}

int MergeIndex::end(int col, int row) const {
    auto it = m_byRow.constFind(row);
    if (it == m_byRow.constEnd())
        return col;
    for (const CellRange& m : *it) {
        if (col < m.left || col > m.right)
            continue;
        // Only the top-left cell owns the span; every other covered cell reports -1 so its painter
        // skips it.
        return col == m.left && row == m.top ? std::min(m.right, m_lastColumn) : -1;
    }
    return col;
}

} // namespace quantor
