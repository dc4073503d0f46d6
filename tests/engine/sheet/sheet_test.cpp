/*
 * Covers Sheet: the per-cell change handler, which is silenced during nested bulk updates and
 * while it runs, observer notifications, row insertion and deletion moving texts, notes and merged
 * ranges, shared cell styles and the hidden texts kept per cell. It also covers the setup
 * functions that shape new detail, summary and reverse-lookup sheets. Sheet(columns, rows) counts
 * row 0 for captions and column 0 for row numbers; a write to row 0 is kept but not reported.
 */
#include "engine/document/columns.h"
#include "engine/document/sheetsetup.h"
#include "engine/sheet/sheet.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quantor;

namespace {

// Records each (column, row) the change handler is called with, in call order.
struct Recorder {
    std::vector<std::pair<int, int>> calls;
    void attach(Sheet& s) {
        s.setChangeHandler([this](int c, int r) { calls.emplace_back(c, r); });
    }
};

// Collects every SheetChange the sheet sends its observers, in the order they arrive.
struct ViewSpy : SheetObserver {
    std::vector<SheetChange> changes;
    void sheetChanged(const Sheet&, const SheetChange& c) override { changes.push_back(c); }
};

} // namespace

TEST(SheetNotification, EveryDataCellWriteIsReported) {
    // Sheet(11, 10) has columns 0–10 and rows 0–9, so column 11 is past the edge.
    Sheet s(11, 10);
    Recorder rec;
    rec.attach(s);
    s.setText(5, 3, QStringLiteral("2*3"));
    s.setText(5, 3, QStringLiteral("2*3")); // the same text again is a write too
    s.setText(0, 3, QStringLiteral("x"));   // row-number column
    s.setText(3, 0, QStringLiteral("x"));   // caption row
    s.setText(11, 3, QStringLiteral("x"));  // outside the sheet
    s.setNote(6, 3, QStringLiteral("2"));   // notes and comments are not text
    s.setComment(6, 3, QStringLiteral("c"));
    // Only the two text writes inside the data area reach the handler.
    EXPECT_EQ(rec.calls, (std::vector<std::pair<int, int>>{{5, 3}, {5, 3}}));
    EXPECT_EQ(s.text(3, 0), QStringLiteral("x"));
}

// Updates nest by count: the handler stays silent until the last endUpdate, and writes made during
// the update are not reported afterwards.
TEST(SheetNotification, NothingDuringBulkUpdate) {
    Sheet s(11, 10);
    Recorder rec;
    rec.attach(s);
    s.beginUpdate();
    s.beginUpdate();
    s.setText(1, 1, QStringLiteral("a"));
    s.endUpdate();
    s.setText(1, 2, QStringLiteral("b")); // still inside the outer update
    s.endUpdate();
    EXPECT_TRUE(rec.calls.empty());
    s.setText(1, 3, QStringLiteral("c"));
    EXPECT_EQ(rec.calls.size(), 1u);
    // An extra endUpdate does not push the count below zero, so the sheet is not left updating.
    s.endUpdate(); // unbalanced end is harmless
    EXPECT_FALSE(s.isUpdating());
}

// While the handler runs, isNotifying is true and its own writes, to this row or the next, raise
// no further calls.
TEST(SheetNotification, NoReentryFromTheHandler) {
    Sheet s(11, 10);
    std::vector<std::pair<int, int>> calls;
    s.setChangeHandler([&](int c, int r) {
        calls.emplace_back(c, r);
        EXPECT_TRUE(s.isNotifying());
        s.setText(7, r, QStringLiteral("6")); // written by the handler: not reported
        s.setText(5, r + 1, QStringLiteral("1"));
    });
    s.setText(5, 2, QStringLiteral("2*3"));
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{5, 2}}));
    EXPECT_EQ(s.text(7, 2), QStringLiteral("6"));
    EXPECT_FALSE(s.isNotifying());
    s.setText(5, 4, QStringLiteral("1")); // reported again once the handler returned
    EXPECT_EQ(calls.size(), 2u);
}

// The guard is cleared even when the handler throws; otherwise every later write would go
// unreported.
TEST(SheetNotification, HandlerExceptionClearsTheGuard) {
    Sheet s(11, 10);
    s.setChangeHandler([](int, int) { throw std::runtime_error("boom"); });
    EXPECT_THROW(s.setText(1, 1, QStringLiteral("a")), std::runtime_error);
    EXPECT_FALSE(s.isNotifying());
}

// Inside a BulkUpdate scope, per-cell writes and the row insertion are folded into one Reset sent
// when the scope ends; single writes after it come as Cells changes again.
TEST(SheetNotification, ViewsHearOneResetAfterABulkUpdate) {
    Sheet s(11, 10);
    ViewSpy spy;
    s.addObserver(&spy);
    {
        BulkUpdate bulk(s);
        for (int r = 1; r < 10; ++r)
            s.setText(1, r, QStringLiteral("x"));
        s.insertRows(2, 3);
    }
    ASSERT_EQ(spy.changes.size(), 1u);
    EXPECT_EQ(spy.changes[0].kind, SheetChange::Reset);
    s.setText(2, 2, QStringLiteral("y"));
    EXPECT_EQ(spy.changes.back().kind, SheetChange::Cells);
    EXPECT_EQ(spy.changes.back().first, 2);
    // spy is destroyed before s, so it is removed while it still exists.
    s.removeObserver(&spy);
}

// Traced: insertRows(2, 2) leaves rows 2–3 empty and moves "2" and its note to row 4, and the
// merge's top from 4 to 6; deleteRows(1, 3) then removes rows 1–3, so row 1 holds "2" and 8 rows
// become 5.
TEST(Sheet, InsertAndDeleteRowsMoveContent) {
    Sheet s(4, 6);
    for (int r = 1; r < 6; ++r) {
        s.setText(1, r, QString::number(r));
        s.setNote(2, r, QStringLiteral("n%1").arg(r));
    }
    s.setMergedRanges({{1, 4, 2, 5}});
    s.insertRows(2, 2);
    EXPECT_EQ(s.rowCount(), 8);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("1"));
    EXPECT_TRUE(s.text(1, 2).isEmpty());
    EXPECT_EQ(s.text(1, 4), QStringLiteral("2"));
    EXPECT_EQ(s.note(2, 4), QStringLiteral("n2"));
    EXPECT_EQ(s.mergedRanges().front().top, 6);
    s.deleteRows(1, 3);
    EXPECT_EQ(s.rowCount(), 5);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("2"));
    s.appendRows(30);
    EXPECT_EQ(s.rowCount(), 35);
    // A start past the end deletes nothing; a count running past the end is cut, so rows 30–34 go
    // and 35 rows become 30.
    s.deleteRows(100, 1); // beyond the end: nothing
    s.deleteRows(30, 100);
    EXPECT_EQ(s.rowCount(), 30);
}

// Text, note, comment and background of one cell are set and cleared without touching each other.
TEST(Sheet, CellPropertiesAreIndependent) {
    Sheet s(11, 5);
    s.setText(6, 1, QStringLiteral("2台"));
    s.setNote(6, 1, QStringLiteral("2"));
    s.setComment(6, 1, QStringLiteral("看图"));
    s.setBackground(6, 1, colours::Yellow);
    EXPECT_EQ(s.note(6, 1), QStringLiteral("2"));
    s.setComment(6, 1, QString()); // deleting the comment keeps the note
    EXPECT_EQ(s.note(6, 1), QStringLiteral("2"));
    EXPECT_TRUE(s.comment(6, 1).isEmpty());
    EXPECT_EQ(s.background(6, 1), colours::Yellow);
    EXPECT_EQ(s.text(6, 1), QStringLiteral("2台"));
    EXPECT_EQ(s.background(7, 1), colours::None);
    // Equal styles are stored once.
    const int styles = s.styleCount();
    s.setBackground(7, 2, colours::Yellow);
    EXPECT_EQ(s.styleCount(), styles);
    EXPECT_EQ(s.cellStyleId(7, 2), s.cellStyleId(6, 1));
}

// Hidden texts are kept by the row, beside its cells: they must follow
// their cell through copies and go with its column or its last text.
TEST(Sheet, HiddenTextsBelongToTheirCell) {
    Sheet s(8, 4);
    s.setNote(2, 1, QStringLiteral("n2"));
    s.setHint(6, 1, QStringLiteral("h6"));
    s.setComment(6, 1, QStringLiteral("c6"));
    // Column 3 was never touched, so it has no cell; column 6 has one through its hint and
    // comment, yet no note.
    EXPECT_FALSE(s.hasCell(3, 1));
    EXPECT_TRUE(s.note(6, 1).isEmpty());

    // Copies one row starting at row 1 and inserts it at row 3, hidden texts included.
    const std::vector<Row> copied = s.copyRows(1, 1);
    s.insertCopiedRows(3, copied);
    EXPECT_EQ(s.note(2, 3), QStringLiteral("n2"));
    EXPECT_EQ(s.comment(6, 3), QStringLiteral("c6"));

    s.setHint(6, 1, QString());
    s.setComment(6, 1, QString()); // the last hidden text of the cell goes
    // With no text, hint or comment left, the cell itself is removed, while the copy on row 3
    // keeps its own comment.
    EXPECT_FALSE(s.hasCell(6, 1));
    EXPECT_EQ(s.comment(6, 3), QStringLiteral("c6")); // the copy keeps its own

    // Shrinking to 5 columns drops columns 5–7 and their hidden texts; growing back to 8 brings
    // empty columns, not the old texts.
    s.setColumnCount(5); // column 6 goes, and its texts with it
    s.setColumnCount(8);
    EXPECT_TRUE(s.comment(6, 3).isEmpty());
    EXPECT_FALSE(s.hasCell(6, 3));
    EXPECT_EQ(s.note(2, 3), QStringLiteral("n2"));
}

TEST(SheetSetup, NewDetailSheet) {
    Sheet s;
    setupDetailSheet(s);
    // A new detail sheet has 1000 data rows plus the caption row.
    EXPECT_EQ(s.rowCount(), 1001);
    EXPECT_EQ(s.columnCount(), 11);
    const char16_t* captions[] = {u"序号", u"定额编号", u"计算部位", u"项目名称",
                                  u"单位", u"计算公式", u"倍数",     u"小计",
                                  u"工程量", u"变量",   u"备注"};
    const int widths[] = {35, 60, 100, 180, 50, 250, 80, 65, 65, 40, 60};
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(s.caption(c), QString::fromUtf16(captions[c]));
        EXPECT_EQ(s.columnWidth(c), widths[c]);
    }
    EXPECT_EQ(s.style(s.columnStyle(detailcol::Code)).hAlign, HAlign::Center);
    EXPECT_EQ(s.style(s.columnStyle(detailcol::Subtotal)).hAlign, HAlign::Right);
    EXPECT_EQ(s.style(s.columnStyle(detailcol::Remark)).hAlign, HAlign::General);
    // Location, name, formula, multiplier and remark wrap; the unit column does not.
    for (int c : {2, 3, 5, 6, 10})
        EXPECT_TRUE(s.style(s.columnStyle(c)).wraps()) << c;
    EXPECT_FALSE(s.style(s.columnStyle(4)).wraps());
    EXPECT_TRUE(s.column(detailcol::Formula).rich);
    EXPECT_EQ(s.fixedRows(), 1);
    EXPECT_EQ(s.fixedColumns(), 1);
    EXPECT_FALSE(s.isFrozen());
    EXPECT_EQ(s.currentColumn(), 1);
    EXPECT_EQ(s.currentRow(), 1);
}

TEST(SheetSetup, NewSummaryAndReverseLookupSheets) {
    Sheet sum;
    setupSummarySheet(sum);
    EXPECT_EQ(sum.rowCount(), 101);
    EXPECT_EQ(sum.columnCount(), 7);
    // The summary's formula column is kept but hidden with width 0.
    EXPECT_TRUE(sum.isColumnHidden(summarycol::Formula));
    EXPECT_EQ(sum.columnWidth(summarycol::Formula), 0);
    EXPECT_EQ(sum.caption(summarycol::Quantity), QStringLiteral("工程量"));
    EXPECT_EQ(sum.columnWidth(summarycol::Name), 250);

    Sheet re;
    setupReverseLookupSheet(re);
    EXPECT_EQ(re.rowCount(), 3);
    EXPECT_EQ(re.columnCount(), 11);
    EXPECT_EQ(re.caption(5), QStringLiteral("计算公式"));
    EXPECT_TRUE(re.style(re.columnStyle(5)).wraps());
    EXPECT_FALSE(re.style(re.columnStyle(3)).wraps());
}

// Setting up again clears texts but leaves the handler, so both writes to row 2 are reported.
TEST(SheetSetup, SetupClearsOldContentButKeepsTheHandler) {
    Sheet s;
    Recorder rec;
    rec.attach(s);
    setupDetailSheet(s, 5);
    s.setText(3, 2, QStringLiteral("管道"));
    setupDetailSheet(s, 5);
    EXPECT_TRUE(s.text(3, 2).isEmpty());
    s.setText(3, 2, QStringLiteral("阀门"));
    EXPECT_EQ(rec.calls.size(), 2u);
}

TEST(Sheet, RowHeightsFollowWrappedLines) {
    Sheet s;
    setupDetailSheet(s, 5);
    // Three lines in the wrapping formula column make the row more than twice the default height.
    s.setText(5, 1, QStringLiteral("SUB\r\n管道=7.5\r\n阀门=2"));
    s.recomputeRowHeight(1);
    EXPECT_GT(s.rowHeight(1), s.defaultRowHeight() * 2);
    // The unit column does not wrap, so its line break does not raise the row.
    s.setText(4, 2, QStringLiteral("m\r\nm")); // unit column does not wrap
    s.recomputeRowHeight(2);
    EXPECT_EQ(s.rowHeight(2), s.defaultRowHeight());
    // The true flag marks the height as set by hand, so recomputing leaves it at 50.
    s.setRowHeight(1, 50, true); // sized by hand: kept
    s.recomputeRowHeight(1);
    EXPECT_EQ(s.rowHeight(1), 50);
}

TEST(Sheet, TwoHundredThousandRowsStayCheap) {
    Sheet s;
    setupDetailSheet(s, 200001);
    EXPECT_EQ(s.rowCount(), 200001);
    s.setText(5, 199999, QStringLiteral("1"));
    // Inserting 10 rows at row 1 moves the text at row 199999 to 200009 in a sheet of 200001 rows.
    s.insertRows(1, 10);
    EXPECT_EQ(s.text(5, 200009), QStringLiteral("1"));
}
