/*
 * Provides rounded integer scaling and uses it to stretch or shrink a sheet's printed columns to
 * an exact width. fitColumnsToWidth collects the columns named by the page setup's left titles,
 * print range and right titles. It scales each visible width by mulDiv against their total and
 * gives the rounding remainder to the last positive column. It then clears hand-set heights in the
 * print range's rows before recomputing them.
 */
#include "engine/output/report/columnfit.h"

#include "engine/sheet/sheet.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace quantor {

int mulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const qint64 p = qint64(a) * qint64(b);
    const qint64 half = (c < 0 ? -qint64(c) : qint64(c)) / 2;
    const bool negative = (p < 0) != (c < 0);
    const qint64 pa = p < 0 ? -p : p, ca = c < 0 ? -qint64(c) : qint64(c);
    // Adding half of |c| before dividing rounds halves away from zero, e.g. mulDiv(7, 3, 2) = (21
    // + 1) / 2 = 11 and mulDiv(-7, 3, 2) = -11.
    const qint64 q = (pa + half) / ca;
    return int(negative ? -q : q);
}

namespace {

void addColumns(std::vector<int>& cols, int first, int count, int columnCount) {
    if (count <= 0)
        return;
    // Indices below 0 or at or past columnCount are skipped; a column named by two groups is
    // listed twice.
    for (int c = std::max(first, 0); c < first + count && c < columnCount; ++c)
        cols.push_back(c);
}

} // namespace

void fitColumnsToWidth(Sheet& s, int width) {
    const PrintRange& range = s.pageSetup().range;
    std::vector<int> cols;
    addColumns(cols, range.leftTitleCol, range.leftTitleColCount, s.columnCount());
    // A colCount of 0 or less means every column from leftCol to the last.
    const int rangeCount = range.colCount > 0 ? range.colCount : s.columnCount() - range.leftCol;
    addColumns(cols, range.leftCol, rangeCount, s.columnCount());
    addColumns(cols, range.rightTitleCol, range.rightTitleColCount, s.columnCount());

    qint64 total = 0;
    for (int c : cols)
        total += s.isColumnHidden(c) ? 0 : s.columnWidth(c);
    // The total must fit in an int for mulDiv. For example, widths 10, 10 and 10 fitted to 20 give
    // 7 each (sum 21), and the last column becomes 7 + 20 − 21 = 6.
    if (total > 0 && total <= std::numeric_limits<int>::max()) {
        int sum = 0;
        int last = -1;
        for (int c : cols) {
            const int w = s.isColumnHidden(c) ? 0 : mulDiv(s.columnWidth(c), width, int(total));
            s.setColumnWidth(c, std::max(w, 0));
            sum += std::max(w, 0);
            if (w > 0)
                last = c;
        }
        if (last >= 0)
            s.setColumnWidth(last, std::max(s.columnWidth(last) + width - sum, 0));
    }

    const int top = std::max(range.topRow, 0);
    const int bottom = range.rowCount > 0 ? std::min(top + range.rowCount, s.rowCount()) - 1
                                          : s.rowCount() - 1;
    for (int r = top; r <= bottom; ++r)
        s.setRowFlags(r, s.rowFlags(r) & ~rowflag::HandHeight);
    s.recomputeRowHeights(top, bottom);
}

} // namespace quantor
