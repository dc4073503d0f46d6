#pragma once

#include "engine/sheet/sheet.h"

#include <QHash>
#include <QList>

namespace quantor {

// The merged ranges of a sheet by row, for lookups per cell.
class MergeIndex {
public:
    explicit MergeIndex(const Sheet& sheet);
    // The last column of the merge that starts at (col, row), col itself
    // when the cell is not merged, or -1 when a merge to its left (or one
    // from a row above) covers it.
    int end(int col, int row) const;
    bool isEmpty() const { return m_byRow.isEmpty(); }

private:
    QHash<int, QList<CellRange>> m_byRow;
    int m_lastColumn = 0;
};

} // namespace quantor
