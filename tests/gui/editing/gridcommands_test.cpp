/*
 * Tests the grid commands on the GridFixture sheet, where every user write goes through the
 * history writer. A paste is one undo step, a committed edit another. Inserting rows commits an
 * open editor first, clearing is refused while an editor is open, find and replace select and
 * scroll to the hit, and a cell comment is edited through the multi-line input dialog.
 */
#include "gui/editing/gridcommands.h"

#include "gui/editing/inputdialogs.h"
#include "tests/gui/editing/gridfixture.h"
#include "tests/gui/editing/modal.h"

#include <QPushButton>

using namespace quantor;
using namespace quantor::detailcol;

using GridCommands = GridFixture;

TEST_F(GridCommands, UserWritesAreUndoSteps) {
    grid.setCurrentCell(Name, 2);
    // The 2-by-2 block pasted at Name, row 2 fills Name and Unit of rows 2 and 3, so d lands in
    // Unit of row 3.
    grid.pasteText(u8("a\tb\r\nc\td\r\n"));
    EXPECT_EQ(at(Unit, 3), u8("d"));
    EXPECT_EQ(history.undoCount(), 1); // a paste is one step

    grid.setCurrentCell(Formula, 6);
    ASSERT_TRUE(grid.openEditor());
    grid.setEditorText(u8("2*4"));
    grid.commitEditor();
    EXPECT_EQ(at(Subtotal, 6), u8("8"));

    // Undo runs newest first: the committed 2*4 goes first, then the whole paste.
    undo(grid, &history);
    EXPECT_EQ(at(Subtotal, 6), QString());
    undo(grid, &history);
    EXPECT_EQ(at(Name, 2), QString());
    EXPECT_EQ(at(Unit, 3), QString());
    redo(grid, &history);
    EXPECT_EQ(at(Unit, 3), u8("d"));
}

TEST_F(GridCommands, InsertRowsKeepsWhatWasTyped) {
    sheet().setText(Name, 5, u8("r5"));
    grid.setCurrentCell(Name, 4);
    ASSERT_TRUE(grid.openEditor());
    grid.setEditorText(u8("typed"));
    // The typed text is committed to row 4 first, then an empty row is inserted above it, which
    // moves typed to row 5 and r5 to row 6. That makes two undo steps.
    insertRows(grid, &history);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(at(Name, 4), QString());
    EXPECT_EQ(at(Name, 5), u8("typed"));
    EXPECT_EQ(at(Name, 6), u8("r5"));
    EXPECT_EQ(history.undoCount(), 2);
}

TEST_F(GridCommands, ClearWithTheEditorOpenChangesNothing) {
    sheet().setText(Name, 2, u8("keep"));
    grid.setCurrentCell(Name, 2);
    ASSERT_TRUE(grid.openEditor());
    // While the editor is open, clearing is refused: the editor stays open and the cell keeps its
    // text.
    clearContents(grid, &history);
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(at(Name, 2), u8("keep"));

    grid.cancelEditor();
    clearContents(grid, &history);
    EXPECT_EQ(at(Name, 2), QString());
    EXPECT_EQ(history.undoCount(), 1);
}

TEST_F(GridCommands, FindAndReplaceShowTheCell) {
    // Row 300 is far below the 500-pixel grid, so a non-empty cell rectangle after findNext shows
    // the grid scrolled to it.
    sheet().setText(Remark, 300, u8("找我"));
    grid.setCurrentCell(Name, 1);
    findNext(grid, u8("找"), messages);
    EXPECT_EQ(sheet().selection(), (QList<CellRange>{{Remark, 300, Remark, 300}}));
    EXPECT_FALSE(grid.cellRect(Remark, 300).isEmpty()); // scrolled into view

    grid.setCurrentCell(Name, 1);
    replace(grid, ReplaceMode::All, u8("我"), u8("你"), messages);
    EXPECT_EQ(at(Remark, 300), u8("找你"));
    EXPECT_EQ(sheet().selection(), (QList<CellRange>{{Remark, 300, Remark, 300}}));
    EXPECT_EQ(messages.texts(), QStringList{u8("全部替换完成！")});
}

TEST_F(GridCommands, CellCommentThroughTheInputDialog) {
    const struct {
        const char* typed;
        bool ok;
        const char* comment;
    } cases[] = {
        {"  注意", true, "  注意"},
        {"不要", false, "  注意"},
        {"   ", true, ""},
    };
    grid.setCurrentCell(Name, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = sheet().comment(Name, 7);
        onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<InputDialog*>(w);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), u8("编辑批注"));
            EXPECT_EQ(d->text(), before);
            static_cast<QPlainTextEdit*>(d->inputBox())->setPlainText(u8(c.typed));
            (c.ok ? d->okButton() : d->cancelButton())->click();
        });
        EXPECT_EQ(editCellComment(grid, &history, &grid), c.ok);
        EXPECT_EQ(sheet().comment(Name, 7), u8(c.comment));
    }
}
