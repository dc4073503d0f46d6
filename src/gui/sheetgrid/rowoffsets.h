#pragma once

#include <QtGlobal>

#include <vector>

namespace quantor {

// The vertical positions of a sheet's rows as cumulative heights, kept in a
// Fenwick tree: one row's height changes in O(log n), the position of a row
// and the row at a position are found in O(log n), so that painting a screen
// never walks over all rows. Heights are in screen pixels (zoom applied, a
// hidden row is 0 high). Owned by the grid that shows the sheet.
class RowOffsets {
public:
    // Replaces all heights; O(n).
    void assign(const std::vector<int>& heights);
    int count() const { return int(m_heights.size()); }
    int height(int row) const { return m_heights[size_t(row)]; }
    void setHeight(int row, int height);
    // The sum of the heights of the rows above `row` (0 <= row <= count()).
    qint64 offset(int row) const;
    qint64 total() const { return offset(count()); }
    // The row whose band [offset, offset + height) holds y; rows of height 0
    // are never answered. count() when y lies at or beyond the total, 0 for y < 0.
    int rowAt(qint64 y) const;

private:
    std::vector<int> m_heights;
    std::vector<qint64> m_tree; // 1-based Fenwick tree over m_heights
    int m_topBit = 0;
};

} // namespace quantor
