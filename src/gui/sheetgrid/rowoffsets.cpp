#include "gui/sheetgrid/rowoffsets.h"

namespace quantor {

void RowOffsets::assign(const std::vector<int>& heights) {
    m_heights = heights;
    const size_t n = m_heights.size();
    m_tree.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_heights[i - 1];
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
    m_topBit = 1;
    while (size_t(m_topBit) * 2 <= n)
        m_topBit *= 2;
}

void RowOffsets::setHeight(int row, int height) {
    const qint64 delta = qint64(height) - m_heights[size_t(row)];
    if (delta == 0)
        return;
    m_heights[size_t(row)] = height;
    for (size_t i = size_t(row) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

qint64 RowOffsets::offset(int row) const {
    qint64 sum = 0;
    for (size_t i = size_t(row); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

int RowOffsets::rowAt(qint64 y) const {
    if (y < 0)
        return 0;
    // Descend the tree: the largest prefix of rows whose total stays <= y.
    size_t pos = 0;
    qint64 rest = y;
    for (size_t step = size_t(m_topBit); step > 0; step >>= 1) {
        const size_t next = pos + step;
        if (next < m_tree.size() && m_tree[next] <= rest) {
            pos = next;
            rest -= m_tree[next];
        }
    }
    // Rows [0, pos) end at or before y; row pos is the first that reaches past it.
    return int(pos);
}

} // namespace quantor
