/*
 * Checks SheetHistory, which records cell writes and row insertions and deletions on the detail
 * sheet as undo steps. Undo and redo write back through the calculation, and only the last
 * MaxCount steps are kept. Nested beginStep/endStep pairs merge into one step, and steps that
 * change nothing are not recorded. A change of rows made without the history drops its steps,
 * while changes of look alone keep them.
 */
#include "tests/engine/editing/editingfixture.h"

#include "engine/sheet/colour.h"

using namespace quantor;
using namespace quantor::detailcol;

using SheetHistoryTest = ToolsFixture;

TEST_F(SheetHistoryTest, UndoAndRedoWriteThroughTheCalculation) {
    // A write through the history records a step and also reaches the calculation, so Subtotal
    // follows each formula.
    history.write(Formula, 2, u8("2*3"));
    EXPECT_EQ(sub(2), u8("6"));
    history.write(Formula, 2, u8("2*4"));
    EXPECT_EQ(sub(2), u8("8"));

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at(Formula, 2), u8("2*3"));
    EXPECT_EQ(sub(2), u8("6")); // evaluated again: the restored text was announced
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at(Formula, 2), QString());
    EXPECT_EQ(sub(2), QString());
    // Undo past the first step returns false and changes nothing, and redo does the same past the
    // last.
    EXPECT_FALSE(history.undo());

    ASSERT_TRUE(history.redo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(sub(2), u8("8"));
    EXPECT_FALSE(history.redo());
}

TEST_F(SheetHistoryTest, KeepsTheLastFiveSteps) {
    load("\t\ta\n\t\tb\n");
    // Six row insertions: undo reaches back only to the state after the first.
    for (int i = 0; i < 6; ++i)
        history.insertRows(1, 1);
    // 1001 rows plus six insertions make 1007. Only five steps are kept, so five undos leave 1002
    // rows with one empty row above a and b.
    EXPECT_EQ(history.undoCount(), SheetHistory::MaxCount);
    int undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ(undone, 5);
    EXPECT_EQ(sheet().rowCount(), 1002);
    EXPECT_EQ(names(1, 3), (QStringList{QString(), u8("a"), u8("b")}));
}

TEST_F(SheetHistoryTest, ACompoundStepIsUndoneAsOne) {
    // The outer step holds a write, two rows inserted at row 2, a nested write and one row deleted
    // at row 5. Undo reverts them all in reverse order, giving rows - 2 + 1 rows with rows 1 and 2
    // empty again.
    history.beginStep();
    history.write(Name, 1, u8("a"));
    history.insertRows(2, 2);
    history.beginStep(); // nested: still the same step
    history.write(Name, 2, u8("b"));
    history.endStep();
    history.deleteRows(5, 1);
    EXPECT_FALSE(history.canUndo()); // nothing to undo while a step is open
    history.endStep();

    EXPECT_EQ(history.undoCount(), 1);
    const int rows = sheet().rowCount();
    history.undo();
    EXPECT_EQ(sheet().rowCount(), rows - 2 + 1);
    EXPECT_EQ(names(1, 2), (QStringList{QString(), QString()}));
    history.redo();
    EXPECT_EQ(sheet().rowCount(), rows);
    EXPECT_EQ(names(1, 2), (QStringList{u8("a"), u8("b")}));
}

TEST_F(SheetHistoryTest, EmptyStepsAndUnchangedTextsRecordNothing) {
    history.write(Name, 1, u8("a"));
    history.undo();
    ASSERT_EQ(history.redoCount(), 1);
    {
        // A HistoryStep that opens and closes with nothing inside records no step.
        HistoryStep step(&history);
    }
    history.write(Name, 1, QString()); // the text it already has
    EXPECT_EQ(history.undoCount(), 0);
    EXPECT_EQ(history.redoCount(), 1); // so the redo is still there

    // A real change clears the redo list.
    history.write(Name, 3, u8("x"));
    EXPECT_EQ(history.redoCount(), 0); // a new step ends it
}

TEST_F(SheetHistoryTest, DeletedRowsComeBackWithAllTheyHeld) {
    load("A\t\t管道\tm\t2*3\t2\n"
         "B\t\t阀门\t个\t4\t\t\t\tV\n"
         "C\t\t弯头\n");
    calc.fullRecalculation();
    sheet().setComment(Remark, 2, u8("  备注"));
    sheet().setBackground(Location, 2, colours::Red);
    sheet().setRowHeight(2, 44, true);
    // Heights, flags and each cell's text, style and extra data are compared before and after the
    // delete and undo, and so are the note, the comment and the results.
    const std::vector<Row> before = sheet().copyRows(1, 3);

    history.deleteRows(1, 2);
    EXPECT_EQ(at(Code, 1), u8("C"));
    history.undo();

    const std::vector<Row> after = sheet().copyRows(1, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].height, before[i].height);
        EXPECT_EQ(after[i].flags, before[i].flags);
        ASSERT_EQ(after[i].cells.size(), before[i].cells.size());
        for (size_t c = 0; c < after[i].cells.size(); ++c) {
            EXPECT_EQ(after[i].cells[c].text, before[i].cells[c].text);
            EXPECT_EQ(after[i].cells[c].style, before[i].cells[c].style);
            EXPECT_EQ(after[i].cells[c].hasExtra, before[i].cells[c].hasExtra);
        }
    }
    EXPECT_EQ(sheet().note(Multiplier, 1), u8("2"));
    EXPECT_EQ(sheet().comment(Remark, 2), u8("  备注"));
    EXPECT_EQ(sub(1), u8("6"));
    // Row 1's 2*3 gives 6, and with Multiplier 2 it gives a quantity of 12.
    EXPECT_EQ(qty(1), u8("12"));

    // The variable of a row put back counts again.
    type(Formula, 10, "V+1");
    // V is declared by row 2, whose formula is 4, so V+1 gives 5 only if the restored row's
    // variable is known to the calculation again.
    EXPECT_EQ(sub(10), u8("5"));
}

TEST_F(SheetHistoryTest, UndoableCellInputNeedsAHistory) {
    // With a null history undoableCellInput writes nothing, while with a history it writes,
    // records one step and the calculation evaluates the formula.
    undoableCellInput(nullptr, Formula, 3, u8("1+1"));
    EXPECT_EQ(at(Formula, 3), QString());

    undoableCellInput(&history, Formula, 3, u8("1+1"));
    EXPECT_EQ(sub(3), u8("2"));
    EXPECT_EQ(history.undoCount(), 1);
}

TEST_F(SheetHistoryTest, AChangeMadeAroundTheHistoryEndsItsSteps) {
    history.write(Name, 900, u8("x"));
    history.deleteRows(800, 50);
    const quint64 before = history.state();
    // After the delete of rows 800 to 849 and the write to row 900, shrinking to 10 rows outside
    // the history leaves no step that fits. Undo and redo both fail and state() changes.
    sheet().setRowCount(10); // rows removed around the history: no step fits
    EXPECT_FALSE(history.undo());
    EXPECT_FALSE(history.redo());
    EXPECT_NE(history.state(), before);
    EXPECT_EQ(sheet().rowCount(), 10);

    // Changes of the look alone (heights, styles) keep the steps.
    history.write(Name, 2, u8("y"));
    sheet().setRowHeight(5, 40);
    sheet().setBackground(Name, 4, colours::Red);
    // The write to row 2 is still undoable after the height and background changes.
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(at(Name, 2), QString());
}
