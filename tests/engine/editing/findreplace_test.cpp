/*
 * Checks the find and replace scan over the detail sheet. findNext moves the current cell to the
 * next match and reports a miss through the scripted message boxes, while replace in One or All
 * mode rewrites cell texts in place. Test data goes in through silent writes, so only the
 * replacements reach the calculation, and those leave no undo step.
 */
#include "tests/engine/editing/editingfixture.h"

#include "engine/editing/editingtexts.h"
#include "engine/editing/findreplace.h"

#include <QPoint>

// Gives googletest a readable form for QPoint in failure output; it sits in Qt's namespace so
// argument-dependent lookup finds it.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
QT_END_NAMESPACE

using namespace quantor;
using namespace quantor::detailcol;

namespace {

class FindReplace : public ToolsFixture {
protected:
    QPoint current() { return {sheet().currentColumn(), sheet().currentRow()}; }
    // Writes without the calculation noticing: these tests are about the scan.
    void put(int col, int row, const char* text) {
        SilentWrites silent(sheet());
        sheet().setText(col, row, u8(text));
    }
};

} // namespace

TEST_F(FindReplace, WhereTheScanStarts) {
    const struct {
        const char* what;
        QPoint from;
        QPoint found;
    } cases[] = {
        {"from column 9 the same row's column 10 comes first", {9, 3}, {10, 3}},
        {"from column 10 the same row again from column 1", {10, 3}, {1, 3}},
        {"the current cell itself is found again that way", {10, 5}, {10, 5}},
        {"after the current cell in its row", {2, 3}, {10, 3}},
        {"later rows from column 1", {2, 4}, {10, 5}},
        {"the last row starts over at row 1", {2, 1000}, {1, 3}},
    };
    // By the cases below, the scan takes the rest of the current row after the current column.
    // From column 10 it rescans that same row from column 1, and later rows start at column 1.
    // Only a start in the last row, 1000, begins again at row 1, so a lone match in the current
    // cell is found again.
    put(1, 3, "x");
    put(10, 3, "x");
    put(10, 5, "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sheet().setCurrentCell(c.from.x(), c.from.y());
        EXPECT_TRUE(findNext(sheet(), u8("x"), messages));
        EXPECT_EQ(current(), c.found);
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A failed search leaves the current cell where it was and shows exactly one information box,
// while a find text of blanks only returns false without any box.
TEST_F(FindReplace, NoMatchSaysSoAndStays) {
    put(Name, 2, "abc");
    sheet().setCurrentCell(Name, 5);
    EXPECT_FALSE(findNext(sheet(), u8("abc"), messages)); // no wrap round to row 2
    EXPECT_EQ(current(), QPoint(Name, 5));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], (Messages::Box{tooltext::FindFinished, u8("提示"),
                                                Messages::Information, Messages::OkButton}));

    messages.shown.clear();
    EXPECT_FALSE(findNext(sheet(), u8("  "), messages)); // blanks: nothing at all
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(FindReplace, WhatMatches) {
    const struct {
        const char* cell;
        const char* find;
        bool found;
    } cases[] = {
        {"AB ab", "ab", true},
        {"AB", "ab", false}, // letter case counts when finding
        {"a b", " b", true}, // blanks of the find text count
        {"ab", "ab ", false},
    };
    // Each case overwrites the same cell and starts again from row 1, so no case sees another
    // case's text.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " / " + c.find);
        put(Name, 2, c.cell);
        sheet().setCurrentCell(Name, 1);
        EXPECT_EQ(findNext(sheet(), u8(c.find), messages), c.found);
    }
}

// The scan skips Number and the hidden Unit column, so starting from row 1 it lands on Remark in
// row 2.
TEST_F(FindReplace, RowNumbersAndHiddenColumnsAreNotSearched) {
    put(Number, 2, "x");
    put(Unit, 2, "x");
    put(Remark, 2, "x");
    sheet().setColumnHidden(Unit, true);
    sheet().setCurrentCell(Name, 1);
    EXPECT_TRUE(findNext(sheet(), u8("x"), messages));
    EXPECT_EQ(current(), QPoint(Remark, 2));
}

TEST_F(FindReplace, ReplaceOneIgnoresCaseAndRaisesTheNotification) {
    put(Name, 2, "AB ab");
    put(Formula, 3, "A*2");
    sheet().setCurrentCell(Name, 1);
    // Unlike finding, replacing ignores letter case, so both "AB" and "ab" become "x". The current
    // cell moves to the cell that was changed.
    EXPECT_EQ(replace(sheet(), ReplaceMode::One, u8("ab"), u8("x"), messages), 1);
    EXPECT_EQ(at(Name, 2), u8("x x"));
    EXPECT_EQ(current(), QPoint(Name, 2));

    // "A*2" becomes "3*2", so Subtotal shows 6. A find text with no match returns 0 and shows no
    // box.
    EXPECT_EQ(replace(sheet(), ReplaceMode::One, u8("A*"), u8("3*"), messages), 1);
    EXPECT_EQ(sub(3), u8("6")); // the calculation heard of it
    EXPECT_EQ(history.undoCount(), 0); // direct writes

    EXPECT_EQ(replace(sheet(), ReplaceMode::One, u8("zz"), u8("y"), messages), 0);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(FindReplace, ReplaceAllVisitsEachCellOnce) {
    put(Name, 1, "a");
    put(Remark, 1, "a a");
    put(Location, 7, "A-a");
    put(Name, 9, "b");
    sheet().setCurrentCell(Number, 1);
    // The returned count is of cells, not of occurrences: three cells change while four "a"s are
    // replaced, the upper-case A of "A-a" included. Text that contains the find text does not
    // loop, and the current cell ends on the last cell changed.
    EXPECT_EQ(replace(sheet(), ReplaceMode::All, u8("a"), u8("aa"), messages), 3);
    EXPECT_EQ(at(Name, 1), u8("aa"));
    EXPECT_EQ(at(Remark, 1), u8("aa aa"));
    EXPECT_EQ(at(Location, 7), u8("aa-aa"));
    EXPECT_EQ(current(), QPoint(Location, 7));
    EXPECT_EQ(messages.texts(), QStringList{tooltext::ReplaceAllDone});
}

// ReplaceAll still shows its completion box when nothing is replaced, and a find text of blanks
// replaces nothing.
TEST_F(FindReplace, ReplaceAllSpeaksEvenWithNothingToDo) {
    put(Name, 2, "  ");
    for (const char* find : {"  ", "zz"}) {
        SCOPED_TRACE(find);
        messages.shown.clear();
        EXPECT_EQ(replace(sheet(), ReplaceMode::All, u8(find), u8("y"), messages), 0);
        EXPECT_EQ(at(Name, 2), u8("  "));
        EXPECT_EQ(messages.texts(), QStringList{tooltext::ReplaceAllDone});
    }
}
