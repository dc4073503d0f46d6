/*
 * Checks how text is inserted into a formula editor. It first works on a bare EditorState of text,
 * selection start and selection length. It then works on the current cell when no editor is open,
 * where each insertion goes through a HistoryWriter into the sheet history and reaches the
 * calculation.
 */
#include "tests/engine/editing/editingfixture.h"

#include "engine/editing/editortext.h"
#include "engine/editing/historywriter.h"

using namespace quantor;
using namespace quantor::detailcol;

TEST(EditorText, InsertionsInAnOpenEditor) {
    const struct {
        const char* what;
        const char* text;
        int start, length;
        EditorInsertion insertion;
        const char* result;
        int caret;
    } cases[] = {
        {"text at the caret", "1+2", 1, 0, textInsertion(u8("×"), false), "1×+2", 2},
        {"text over the selection", "1+2", 1, 1, textInsertion(u8("÷"), false), "1÷2", 2},
        {"a pair, caret inside", "12", 2, 0, textInsertion(u8("()"), true), "12()", 3},
        {"wrap the selection", "1+2*3", 2, 3, wrapInsertion(u8("2*3"), u8("("), u8(")")),
         "1+(2*3)", 7},
        {"wrap nothing: caret between", "1+", 2, 0, wrapInsertion({}, u8("["), u8("]")), "1+[]",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Start is a character index and length a character count, and every insertion leaves an
        // empty caret. For example, "1+2*3" with start 2 and length 3 wraps "2*3" into "1+(2*3)",
        // and the caret lands at 7, past the closing bracket.
        EditorState state{u8(c.text), c.start, c.length};
        applyInsertion(state, c.insertion);
        EXPECT_EQ(state.text, u8(c.result));
        EXPECT_EQ(state.selectionStart, c.caret);
        EXPECT_EQ(state.selectionLength, 0);
    }
}

using EditorTextCell = ToolsFixture;

TEST_F(EditorTextCell, WithoutAnEditorTheCurrentCellIsWritten) {
    type(Formula, 4, "2*3");
    EXPECT_EQ(sub(4), u8("6"));
    HistoryWriter writer(history);
    wrapCellText(sheet(), writer, u8("("), u8(")"));
    EXPECT_EQ(at(Formula, 4), u8("(2*3)"));

    // The plain insertion returns false and the paired "()" returns true, and each replaces the
    // whole cell text rather than inserting at a position.
    EXPECT_FALSE(insertTextIntoCell(sheet(), writer, u8("5"), false));
    EXPECT_EQ(sub(4), u8("5")); // written as typed: the calculation hears it
    EXPECT_TRUE(insertTextIntoCell(sheet(), writer, u8("()"), true));
    EXPECT_EQ(at(Formula, 4), u8("()"));
    EXPECT_EQ(history.undoCount(), 3); // each an undo step
    history.undo();
    EXPECT_EQ(sub(4), u8("5"));
}
