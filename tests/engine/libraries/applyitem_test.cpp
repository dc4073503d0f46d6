/*
 * These tests cover how a library item, given as code, name and unit, is written into the detail
 * and summary sheets. Items can be applied at the current row, dropped onto a row, or looked up by
 * code with a message when the code is not found. The tests also cover the de-duplicated list of
 * items already in the project, summary sorting, and appending text to the current cell. Each
 * write goes through a SheetHistory and is checked to form a single undo step. The fixture's
 * load() fills detail rows from tab-separated text starting at the code column.
 */
#include "tests/engine/editing/editingfixture.h"

#include "engine/libraries/applyitem.h"
#include "engine/libraries/librarytexts.h"
#include "engine/libraries/quotalibrary.h"

using namespace quantor;
using namespace quantor::applyitem;

namespace {

// summaryHistory is bound to doc.summary, so summary edits are counted and undone apart from the
// detail history.
class ApplyItem : public ToolsFixture {
protected:
    SheetHistory summaryHistory{doc.summary};
    const ItemLine pipe{QStringLiteral("8-1"), u8("镀锌钢管 DN15"), QStringLiteral("m")};

    // This collects texts from column `from` through column `to` of row r. text() takes the column
    // first.
    QStringList row(const Sheet& s, int r, int from, int to) const {
        QStringList t;
        for (int c = from; c <= to; ++c)
            t << s.text(c, r);
        return t;
    }
};

} // namespace

// Row 1 holds only a name, so it counts as empty and is overwritten in place. Row 2 has a
// location, so a new row is inserted above it, which returns 2 and pushes "一层" down to row 3.
TEST_F(ApplyItem, DoubleClickFillsAnEmptyRowOrInsertsOneAboveAndIsOneStep) {
    // Row 1 has only a name (counts as empty), row 2 only a location.
    load("\t\t旧名称\n\t一层\t\n");
    struct Case {
        int row;
        QStringList written;  // code, location, name, unit of the current row afterwards
        QString below;        // location of the next row
    } cases[] = {
        {1, {u8("8-1"), {}, u8("镀锌钢管 DN15"), u8("m")}, u8("一层")},
        {2, {u8("8-1"), {}, u8("镀锌钢管 DN15"), u8("m")}, u8("一层")},
    };
    for (const Case& c : cases) {
        sheet().setCurrentCell(5, c.row);
        const int before = sheet().rowCount();
        EXPECT_EQ(applyAtCurrentRow(sheet(), &history, Target::Detail, pipe), c.row);
        EXPECT_EQ(row(sheet(), c.row, 1, 4), c.written) << c.row;
        EXPECT_EQ(at(detailcol::Location, c.row + 1), c.below) << c.row;
        EXPECT_EQ(sheet().rowCount(), before + (c.row == 2 ? 1 : 0));
    }
    // Each application is one step: the insertion goes with its writes.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at(detailcol::Location, 2), u8("一层"));
    EXPECT_EQ(at(detailcol::Code, 2), QString());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(row(sheet(), 1, 1, 4), (QStringList{{}, {}, u8("旧名称"), {}}));
}

// The summary has its own columns: code, name and unit in columns 1 to 3. A code alone is enough
// to make a summary row non-empty, so applying to it inserts a row above.
TEST_F(ApplyItem, SummarySheetUsesItsOwnColumnsAndEmptyTest) {
    Sheet& sum = doc.summary;
    sum.setText(summarycol::Code, 1, QStringLiteral("x"));
    sum.setCurrentCell(1, 1);
    EXPECT_EQ(applyAtCurrentRow(sum, &summaryHistory, Target::Summary, pipe), 1);
    EXPECT_EQ(row(sum, 1, 1, 3), (QStringList{u8("8-1"), u8("镀锌钢管 DN15"), u8("m")}));
    EXPECT_EQ(sum.text(summarycol::Code, 2), QStringLiteral("x"));
    EXPECT_TRUE(writeItem(sum, &summaryHistory, Target::Summary, 5, pipe)); // a drop on row 5
    EXPECT_EQ(row(sum, 5, 1, 3), (QStringList{u8("8-1"), u8("镀锌钢管 DN15"), u8("m")}));
    // The refused write on row 0 adds no step, so only the apply and the drop are counted.
    EXPECT_FALSE(writeItem(sum, &summaryHistory, Target::Summary, 0, pipe)); // never the caption row
    EXPECT_EQ(summaryHistory.undoCount(), 2);

    sum.setCurrentCell(1, 0);
    // A current cell on the caption row returns -1, even when no history is given.
    EXPECT_EQ(applyAtCurrentRow(sum, nullptr, Target::Summary, pipe), -1);
}

// Two library items share the code 8-1. Lookup is exact, so a trailing space misses. A message is
// shown only when a library is selected, including the case where the selected library is not
// loaded. Only the single Applied case writes anything.
TEST_F(ApplyItem, EnterLooksTheCodeUpExactly) {
    QuotaLibrary lib;
    ASSERT_TRUE(lib.read("<r><DeList><Index><debh>8-1</debh><Name>a</Name><Units>m</Units></Index>"
                         "<Index><debh>8-1</debh><Name>b</Name><Units>m</Units></Index></DeList></r>"));
    struct Case {
        const QuotaLibrary* library;
        bool selected;
        const char* code;
        CodeResult result;
    } cases[] = {
        {&lib, true, "8-1", CodeResult::Applied},
        {&lib, true, "8-1 ", CodeResult::NotFoundReported},
        {&lib, false, "9-9", CodeResult::NotFound},
        {nullptr, true, "8-1", CodeResult::NotFoundReported}, // selected but not loaded
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        EXPECT_EQ(applyCode(c.library, c.selected, u8(c.code), sheet(), &history, Target::Detail, 3, messages),
                  c.result)
            << c.code;
        EXPECT_EQ(messages.shown.size(), c.result == CodeResult::NotFoundReported ? 1 : 0) << c.code;
    }
    // Of the two items with code 8-1, the later one, "b", is the one written.
    EXPECT_EQ(row(sheet(), 3, 1, 4), (QStringList{u8("8-1"), {}, u8("b"), u8("m")})); // the later item
    EXPECT_EQ(history.undoCount(), 1);
    EXPECT_EQ(librarytexts::codeNotFound(QStringLiteral("8-1 ")),
              u8("你查找的定额： \"8-1 \" 没有找到？\r\r请检查：1、定额编号是否输入有误。\r\r"
                 "        2、当前工程是否打开定额库。"));
}

TEST_F(ApplyItem, ProjectItemListIsDistinctWithoutCase) {
    load("8-1\t\t钢管\tm\n\t\t\t\n8-1\t一层\t钢管\tM\n\t\t阀门\t个\n8-2\t\t\tm\n");
    EXPECT_EQ(projectItemEntries(sheet()), (QStringList{u8("8-1\\钢管\\m"), u8("\\阀门\\个")}));
}

// Whole rows move with their notes: the note "2" from the 8-1 row ends up on row 1. Rows with a
// blank sort key go last.
TEST_F(ApplyItem, SortSummaryMovesWholeRowsAndKeepsBlankRowsLast) {
    Sheet& sum = doc.summary;
    const char* rows[][2] = {{"8-3", "c"}, {"", "a"}, {"8-1", "b"}};
    for (int i = 0; i < 3; ++i) {
        sum.setText(summarycol::Code, i + 1, u8(rows[i][0]));
        sum.setText(summarycol::Name, i + 1, u8(rows[i][1]));
        sum.setNote(summarycol::Number, i + 1, QString::number(i));
    }
    sortSummary(sum, summarycol::Code);
    EXPECT_EQ((QStringList{sum.text(1, 1), sum.text(1, 2), sum.text(1, 3), sum.text(2, 3)}),
              (QStringList{u8("8-1"), u8("8-3"), QString(), u8("a")}));
    EXPECT_EQ(sum.note(summarycol::Number, 1), QStringLiteral("2"));
    sortSummary(sum, summarycol::Name);
    EXPECT_EQ((QStringList{sum.text(2, 1), sum.text(2, 2), sum.text(2, 3), sum.text(2, 4)}),
              (QStringList{u8("a"), u8("b"), u8("c"), QString()}));
}

// Names sort by pinyin: 阀门, then 管道, then 截止. Codes compare by their numeric parts, so 8-9 < 8-91
// < 8-230 < 10-150. Equal names fall back to the code, which puts 8-91 before 8-230.
TEST_F(ApplyItem, SortSummaryInPinyinOrderCodesByNumberTiesByTheOtherColumn) {
    Sheet& sum = doc.summary;
    const char* rows[][2] = {{"8-230", "管道刷油"}, {"10-150", "阀门"}, {"8-91", "管道刷油"}, {"8-9", "截止阀"}};
    for (int i = 0; i < 4; ++i) {
        sum.setText(summarycol::Code, i + 1, u8(rows[i][0]));
        sum.setText(summarycol::Name, i + 1, u8(rows[i][1]));
    }
    auto column = [&](int col) {
        QStringList t;
        for (int r = 1; r <= 4; ++r)
            t << sum.text(col, r);
        return t;
    };
    sortSummary(sum, summarycol::Name);
    EXPECT_EQ(column(summarycol::Name), (QStringList{u8("阀门"), u8("管道刷油"), u8("管道刷油"), u8("截止阀")}));
    EXPECT_EQ(column(summarycol::Code), (QStringList{u8("10-150"), u8("8-91"), u8("8-230"), u8("8-9")}));
    sortSummary(sum, summarycol::Code);
    EXPECT_EQ(column(summarycol::Code), (QStringList{u8("8-9"), u8("8-91"), u8("8-230"), u8("10-150")}));
}

// The appended text joins the cell's existing text as one undoable step.
TEST_F(ApplyItem, CommonItemsAppendToTheCurrentCellAndFromTheSelection) {
    load("\t\t\t\t3.5*2\n\t\t\n\t\tx\n");
    sheet().setCurrentCell(detailcol::Formula, 1);
    EXPECT_TRUE(appendToCurrentCell(sheet(), &history, u8("[外墙]")));
    EXPECT_EQ(at(detailcol::Formula, 1), u8("3.5*2[外墙]"));
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(at(detailcol::Formula, 1), u8("3.5*2"));

    selectRows(1, 3, detailcol::Name);
    // The result has one entry per selected row, taken from the given column, with empty texts
    // kept.
    EXPECT_EQ(selectionTexts(sheet()), (QStringList{{}, {}, u8("x")}));
}
