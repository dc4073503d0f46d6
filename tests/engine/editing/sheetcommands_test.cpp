/*
 * Checks the commands that act on the selection or the current row: inserting, deleting, copying
 * and clearing rows, deleting blank rows, setting cell comments and appending a row. The commands
 * that take the history are checked for the undo steps they leave and for what undo restores.
 * Commands that ask first do so through the scripted message boxes, whose queued answers decide
 * whether they go ahead.
 */
#include "tests/engine/editing/editingfixture.h"

#include "engine/document/rowkind.h"
#include "engine/editing/editingtexts.h"
#include "engine/editing/sheetcommands.h"
#include "engine/sheet/colour.h"

using namespace quantor;
using namespace quantor::detailcol;

using SheetCommands = ToolsFixture;

namespace {
// The rows' only texts are their names, r1 onward, in the third column, so names() identifies each
// row.
const char* const FiveRows = "\t\tr1\n\t\tr2\n\t\tr3\n\t\tr4\n\t\tr5\n\t\tr6\n";
}

TEST_F(SheetCommands, InsertRowsBeforeTheSelectionOrTheCurrentRow) {
    load(FiveRows);
    // Selecting rows 4 to 6 inserts as many empty rows, three, before row 4, so the row count goes
    // from 1001 to 1004.
    selectRows(4, 6);
    insertRows(sheet(), &history);
    EXPECT_EQ(names(3, 7), (QStringList{u8("r3"), {}, {}, {}, u8("r4")}));
    EXPECT_EQ(sheet().rowCount(), 1004);

    history.undo(); // one step
    EXPECT_EQ(names(3, 4), (QStringList{u8("r3"), u8("r4")}));

    // With the selection emptied, the current row, 2, decides, and one empty row goes in before
    // it.
    sheet().setSelection({});
    sheet().setCurrentCell(5, 2);
    insertRows(sheet(), &history);
    EXPECT_EQ(names(1, 3), (QStringList{u8("r1"), {}, u8("r2")}));
}

TEST_F(SheetCommands, DeleteRowsAsksFirstAndIsOneStep) {
    load(FiveRows);
    selectRows(2, 3);
    // The scripted No makes deleteRows return false and leave the rows, and the question is the
    // only box shown.
    messages.answers = {Messages::No};
    EXPECT_FALSE(deleteRows(sheet(), &history, messages));
    EXPECT_EQ(names(2, 3), (QStringList{u8("r2"), u8("r3")}));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], (Messages::Box{tooltext::DeleteRowsQuestion, u8("提示"),
                                                Messages::Information, Messages::YesNo}));

    messages.answers = {Messages::Yes};
    EXPECT_TRUE(deleteRows(sheet(), &history, messages));
    // Rows 2 and 3 go, so r4 moves up to row 2 and the count falls from 1001 to 999.
    EXPECT_EQ(names(1, 2), (QStringList{u8("r1"), u8("r4")}));
    EXPECT_EQ(sheet().rowCount(), 999);

    history.undo();
    EXPECT_EQ(names(1, 4), (QStringList{u8("r1"), u8("r2"), u8("r3"), u8("r4")}));
}

TEST_F(SheetCommands, ClearingSubtotalsClearsTheirFormulas) {
    // Clearing Subtotal cells also clears the Formula and Multiplier of those rows, and both
    // results with them. Rows below the selection keep all four, and the Formula and Multiplier
    // backgrounds go back to the window colour.
    for (const int bottom : {3, 1}) { // several rows, then a single row
        SCOPED_TRACE(bottom);
        load("\t\t\tm\t1+1\t2\n"
             "\t\t\tm\t2+2\t2\n"
             "\t\t\tm\t3+3\t2\n"
             "\t\t\tm\t4+4\t2\n");
        calc.fullRecalculation();
        sheet().setCurrentCell(Subtotal, 1);
        sheet().setSelection({CellRange{Subtotal, 1, Subtotal, bottom}});
        clearContents(sheet(), &history, detailMayEdit);
        for (int r = 1; r <= 4; ++r) {
            SCOPED_TRACE(r);
            const bool cleared = r <= bottom;
            EXPECT_EQ(at(Formula, r).isEmpty(), cleared);
            EXPECT_EQ(at(Multiplier, r).isEmpty(), cleared);
            EXPECT_EQ(sub(r).isEmpty(), cleared);
            EXPECT_EQ(qty(r).isEmpty(), cleared);
        }
        EXPECT_EQ(sheet().background(Formula, 1), colours::Window);
        EXPECT_EQ(sheet().background(Multiplier, 1), colours::Window);
        // One undo brings the formulas and their results back.
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(at(Formula, 1), QStringLiteral("1+1"));
        EXPECT_EQ(qty(1), QStringLiteral("4"));
        // The clear was the only recorded step; the history is cleared before the next pass of the
        // loop.
        EXPECT_FALSE(history.canUndo());
        history.clear();
    }
}

TEST_F(SheetCommands, ClearIsOneStepOverEveryRectangle) {
    load("a\tb\tc\n"
         "d\te\tf\n");
    sheet().setCurrentCell(Code, 1);
    // Two rectangles are cleared in one step. The written rows file shows cleared cells as empty
    // fields, with trailing empty cells dropped.
    sheet().setSelection({CellRange{Code, 1, Location, 1}, CellRange{Name, 2, Name, 2}});
    clearContents(sheet(), &history);
    EXPECT_EQ(rowsfile::write(sheet()), QByteArray("\t\tc\nd\te\n"));
    EXPECT_EQ(history.undoCount(), 1);
    history.undo();
    EXPECT_EQ(rowsfile::write(sheet()), QByteArray("a\tb\tc\nd\te\tf\n"));
}

// Typing in Variable colours the cell. Even with no selection, clearContents clears the typed cell
// and puts the window colour back.
TEST_F(SheetCommands, ClearingTheVariableColumnRestoresItsColour) {
    type(Variable, 2, "L");
    EXPECT_NE(sheet().background(Variable, 2), colours::Window);
    sheet().setSelection({});
    clearContents(sheet(), &history);
    EXPECT_EQ(at(Variable, 2), QString());
    EXPECT_EQ(sheet().background(Variable, 2), colours::Window);
}

TEST_F(SheetCommands, CopyAndPasteRowsPutsCopiesBelowWithTheirHeights) {
    load("\t\tr1\n\t\tr2\n*\t\t章\n\t\t管\tm\t2*3\t\t\t\tX\n\t\tr5\n");
    calc.fullRecalculation();
    sheet().setRowHeight(3, 40);
    sheet().setRowHeight(4, 55, true);
    selectRows(3, 4);
    // Rows 3 and 4 are pasted right below themselves as rows 5 and 6. They keep their code,
    // variable, row heights and a formula the calculation evaluates, and r5 moves down to row 7.
    copyAndPasteRows(sheet(), &history);

    EXPECT_EQ(names(3, 7), (QStringList{u8("章"), u8("管"), u8("章"), u8("管"), u8("r5")}));
    EXPECT_EQ(at(Code, 5), u8("*"));
    EXPECT_EQ(at(Variable, 6), u8("X"));
    EXPECT_EQ(sub(6), u8("6"));
    EXPECT_EQ(sheet().rowHeight(5), 40);
    EXPECT_EQ(sheet().rowHeight(6), 55);
    EXPECT_EQ(history.undoCount(), 1); // the rows and their texts: one action

    history.undo();
    EXPECT_EQ(names(5, 5), QStringList{u8("r5")});
    // After undo, row 5 is r5 again at the default height, so the pasted height does not linger.
    EXPECT_EQ(sheet().rowHeight(5), sheet().defaultRowHeight());
}

TEST_F(SheetCommands, DeleteBlankRows) {
    messages.answers = {Messages::No};
    // A fresh document has 1001 rows counting its caption row, and declining the question leaves
    // every one of them.
    EXPECT_FALSE(deleteBlankRows(sheet(), &history, messages));
    EXPECT_EQ(sheet().rowCount(), 1001);
    EXPECT_EQ(messages.texts(), QStringList{tooltext::DeleteBlankRowsQuestion});

    // A new document keeps only its caption row.
    messages.answers = {Messages::Yes};
    // Each blank row deleted is its own step, so the history fills to its limit.
    EXPECT_TRUE(deleteBlankRows(sheet(), &history, messages));
    EXPECT_EQ(sheet().rowCount(), 1);
    EXPECT_EQ(sheet().caption(Name), u8("项目名称"));
    EXPECT_EQ(history.undoCount(), SheetHistory::MaxCount); // one step per row
}

// A row stays only if a searched column holds text, and a lone blank counts as text. Rows 1, 4 and
// 6 stay and close up to rows 1 to 3, so four rows remain with the caption row.
TEST_F(SheetCommands, DeleteBlankRowsKeepsRowsWithAnyText) {
    sheet().setText(Name, 1, u8("a"));
    sheet().setComment(Name, 2, u8("批注")); // a comment is no text
    sheet().setText(Number, 3, u8("3"));     // nor is the row-number column
    sheet().setText(Variable, 4, u8("v"));
    sheet().setText(Remark, 6, u8(" "));
    messages.answers = {Messages::Yes};
    deleteBlankRows(sheet(), &history, messages);
    EXPECT_EQ(sheet().rowCount(), 4);
    EXPECT_EQ(at(Name, 1), u8("a"));
    EXPECT_EQ(at(Variable, 2), u8("v"));
    EXPECT_EQ(at(Remark, 3), u8(" "));
}

TEST_F(SheetCommands, CellComment) {
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"注意", "注意"},
        {"  前面有空格", "  前面有空格"},
        {"   ", ""},
        {"", ""},
    };
    // A comment of blanks only, or an empty one, is stored as empty, while leading blanks before
    // real text are kept. Each case first plants the old comment outside the history, so the undo
    // must restore it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sheet().setComment(Name, 4, u8("旧"));
        setCellComment(sheet(), &history, Name, 4, u8(c.text));
        EXPECT_EQ(sheet().comment(Name, 4), u8(c.stored));
        ASSERT_TRUE(history.undo()); // one step, as any edit
        EXPECT_EQ(sheet().comment(Name, 4), u8("旧"));
    }
}

TEST_F(SheetCommands, AppendRowAddsOneEmptyRow) {
    // Appending a row records no step.
    appendRow(sheet());
    EXPECT_EQ(sheet().rowCount(), 1002);
    EXPECT_EQ(history.undoCount(), 0);
}
