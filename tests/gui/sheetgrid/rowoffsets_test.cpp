/*
 * Checks RowOffsets against plain linear sums over random row heights. About a quarter of the
 * heights are 0, standing for hidden rows. After each of three rounds, one random row is changed
 * through setHeight, and every offset and every y position is compared again.
 */
#include "gui/sheetgrid/rowoffsets.h"

#include <gtest/gtest.h>

#include <random>

using namespace quantor;

namespace {

// The slow answers the tree must agree with.
qint64 slowOffset(const std::vector<int>& h, int row) {
    qint64 s = 0;
    for (int i = 0; i < row; ++i)
        s += h[size_t(i)];
    return s;
}

// Gives 0 for a negative y and the row count for a y past the last row. Rows of height 0 are never
// returned, because y < top + 0 cannot hold there.
int slowRowAt(const std::vector<int>& h, qint64 y) {
    if (y < 0)
        return 0;
    qint64 top = 0;
    for (int i = 0; i < int(h.size()); ++i) {
        if (y < top + h[size_t(i)])
            return i;
        top += h[size_t(i)];
    }
    return int(h.size());
}

} // namespace

TEST(RowOffsets, AgreesWithSummingAfterUpdates) {
    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 7, 64, 1000}) {
        std::vector<int> h(static_cast<size_t>(n));
        for (int& x : h)
            x = rng() % 4 == 0 ? 0 : int(rng() % 40) + 1; // some hidden rows
        RowOffsets offsets;
        offsets.assign(h);
        for (int step = 0; step < 3; ++step) {
            for (int r = 0; r <= n; ++r)
                ASSERT_EQ(offsets.offset(r), slowOffset(h, r)) << n << " row " << r;
            const qint64 total = slowOffset(h, n);
            // The range runs from -1 to total + 1 so that both ends beyond the rows are checked as
            // well.
            for (qint64 y = -1; y <= total + 1; ++y)
                ASSERT_EQ(offsets.rowAt(y), slowRowAt(h, y)) << n << " y " << y;
            if (n > 0) {
                const int r = int(rng() % unsigned(n));
                // The first change hides a row and the later ones give it height 25, so hiding and
                // showing a row both go through the update.
                h[size_t(r)] = step == 0 ? 0 : 25;
                offsets.setHeight(r, h[size_t(r)]);
            }
        }
    }
}
