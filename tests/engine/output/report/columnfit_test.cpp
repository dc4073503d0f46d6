/*
 * Checks mulDiv's rounding and fitColumnsToWidth, which rescales a sheet's column widths so that
 * they total a given width, sets hidden columns to zero width and resets rows whose height was set
 * by hand.
 */
#include "engine/output/report/columnfit.h"
#include "engine/sheet/sheet.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace quantor;

// 35 × 718 / 985 is 25.51, giving 26; 2.5 goes to 3 and -2.5 to -3; a zero divisor gives -1;
// INT_MAX × 2 / 2 stays INT_MAX, so the product does not overflow; 3 / -2 is -1.5, giving -2.
TEST(ColumnFit, MulDivRoundsHalfAwayFromZero) {
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {35, 718, 985, 26},  {5, 1, 2, 3},       {-5, 1, 2, -3}, {7, 0, 3, 0},
        {1, 1, 0, -1},       {INT_MAX, 2, 2, INT_MAX}, {3, 1, -2, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

// The detail widths sum to 985. Every case must total exactly the target, with hidden columns at
// zero, and rounding must not lose or gain a unit even for 3 columns stretched to 1000 or shrunk
// to 7.
TEST(ColumnFit, PrintedColumnsFillTheWidthExactly) {
    const std::vector<int> detail{35, 60, 100, 180, 50, 250, 80, 65, 65, 40, 60};
    const struct {
        std::vector<int> widths;
        std::vector<int> hidden;
        int width;
    } cases[] = {
        {detail, {}, 718},
        {detail, {}, 1046},
        {detail, {}, 985}, // the sheet's own total: nothing moves
        {detail, {4, 9}, 700},
        {{35, 70, 250, 50, 0, 80, 90}, {4}, 718}, // the summary with its hidden formula column
        {{1, 1, 1}, {}, 1000},
        {{500, 500, 500}, {}, 7},
    };
    for (const auto& c : cases) {
        Sheet s(int(c.widths.size()), 3);
        for (int i = 0; i < int(c.widths.size()); ++i)
            s.setColumnWidth(i, c.widths[size_t(i)]);
        for (int h : c.hidden)
            s.setColumnHidden(h, true);
        // Every case uses the same print range of one left title column starting at column 1.
        s.pageSetup().range.leftTitleColCount = 1;
        s.pageSetup().range.leftCol = 1;
        fitColumnsToWidth(s, c.width);

        int total = 0, before = 0;
        for (int w : c.widths)
            before += w;
        for (int i = 0; i < s.columnCount(); ++i) {
            total += s.columnWidth(i);
            if (s.isColumnHidden(i)) {
                EXPECT_EQ(s.columnWidth(i), 0) << i;
            }
        }
        EXPECT_EQ(total, c.width) << c.width;
        // Only at the sheet's own total, with nothing hidden, must each width come back as it was.
        if (c.hidden.empty() && before == c.width) {
            for (int i = 0; i < s.columnCount(); ++i)
                EXPECT_EQ(s.columnWidth(i), c.widths[size_t(i)]);
        }
    }
}

// Widths 100, 200, 300 and 400 sum to 1000, so fitting to 500 halves each. Row 1 had its height
// set by hand to 80; fitting puts it back to the default and clears the HandHeight flag.
TEST(ColumnFit, KeepsProportionsAndRefitsHandSetRows) {
    Sheet s(4, 3);
    for (int i = 0; i < 4; ++i)
        s.setColumnWidth(i, 100 * (i + 1));
    s.pageSetup().range.leftTitleColCount = 1;
    s.pageSetup().range.leftCol = 1;
    s.setRowHeight(1, 80, true);
    fitColumnsToWidth(s, 500);
    EXPECT_EQ(s.columnWidth(0), 50);
    EXPECT_EQ(s.columnWidth(1), 100);
    EXPECT_EQ(s.columnWidth(2), 150);
    EXPECT_EQ(s.columnWidth(3), 200);
    EXPECT_EQ(s.rowHeight(1), s.defaultRowHeight());
    EXPECT_FALSE(s.rowFlags(1) & rowflag::HandHeight);
}

// With every column hidden there is no visible width to scale, so even the hidden column keeps its
// 40 instead of going to zero.
TEST(ColumnFit, NoWidthToShareChangesNothing) {
    Sheet s(3, 2);
    for (int i = 0; i < 3; ++i)
        s.setColumnHidden(i, true);
    s.setColumnWidth(1, 40);
    fitColumnsToWidth(s, 700);
    EXPECT_EQ(s.columnWidth(1), 40);
}
