/*
 * Tests wrapSelection and insertText on three kinds of target: a sheet grid through GridFixture, a
 * QLineEdit and a QPlainTextEdit. In the grid they work on the open cell editor when there is one,
 * and otherwise write the current cell. Before each operation the clipboard is given other text,
 * to check that wrapping leaves it empty while inserting leaves it holding the inserted text.
 */
#include "gui/editing/textinsertion.h"

#include "tests/gui/editing/gridfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

using namespace quantor;
using namespace quantor::detailcol;

using TextInsertion = GridFixture;

TEST_F(TextInsertion, WrapTheEditorsSelection) {
    sheet().setText(Formula, 3, u8("1+2*3"));
    // The editor opens on Formula row 3 with a selection given as start 2 and length 3, which is
    // "2*3". Wrapping gives "1+(2*3)", with the caret at 7 after the ")".
    editWithSelection(Formula, 3, 2, 3);
    QApplication::clipboard()->setText(u8("别的"));
    wrapSelection(grid, u8("("), u8(")"));
    EXPECT_EQ(grid.editorText(), u8("1+(2*3)"));
    EXPECT_EQ(grid.editorCaret(), 7);
    EXPECT_EQ(QApplication::clipboard()->text(), QString());

    // Committing evaluates 1+(2*3) = 7 into Subtotal, and the whole edit is one undo step.
    grid.commitEditor();
    EXPECT_EQ(at(Subtotal, 3), u8("7"));
    EXPECT_EQ(history.undoCount(), 1);
}

TEST_F(TextInsertion, InTheEditorAtTheCaret) {
    // Each case starts with the caret at 2 and nothing selected. Wrapping nothing puts the caret
    // between the halves, and an inserted pair also leaves it inside the pair, so both end at 3.
    const struct {
        const char* what;
        bool wrap, pair;
        const char* text;
        const char* result;
        int caret;
        const char* clipboard;
    } cases[] = {
        {"wrap nothing: caret between", true, false, "[]", "12[]", 3, ""},
        {"insert a text", false, false, "×", "12×", 3, "×"},
        {"insert a pair", false, true, "()", "12()", 3, "()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sheet().setText(Formula, 4, u8("12"));
        editWithSelection(Formula, 4, 2, 0);
        QApplication::clipboard()->setText(u8("别的"));
        const QString text = u8(c.text);
        // A wrap case splits the two-character text into its opening and closing halves.
        if (c.wrap)
            wrapSelection(grid, text.left(1), text.mid(1));
        else
            insertText(grid, text, c.pair);
        EXPECT_EQ(grid.editorText(), u8(c.result));
        EXPECT_EQ(grid.editorCaret(), c.caret);
        EXPECT_EQ(QApplication::clipboard()->text(), u8(c.clipboard));
        // Cancelling discards the edit, so the next case starts again from "12".
        grid.cancelEditor();
    }
}

TEST_F(TextInsertion, WithoutAnEditorTheCellIsWritten) {
    sheet().setText(Formula, 5, u8("2*3"));
    grid.setCurrentCell(Formula, 5);
    // With no editor open, the cell itself becomes "(2*3)". The editor is then opened with the
    // caret at 5, after the closing bracket.
    wrapSelection(grid, u8("("), u8(")"));
    EXPECT_EQ(at(Formula, 5), u8("(2*3)"));
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editorCaret(), 5);
    grid.cancelEditor();

    // Without an editor, the inserted text replaces the cell. Plain text is committed, which is
    // why Subtotal reads 4 and no editor stays open. A pair instead opens the editor, with the
    // caret at 2.
    insertText(grid, u8("4"), false);
    EXPECT_EQ(at(Subtotal, 5), u8("4"));
    EXPECT_FALSE(grid.isEditing());
    insertText(grid, u8("()"), true);
    EXPECT_EQ(at(Formula, 5), u8("()"));
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editorCaret(), 2);
    // The wrap, the "4" and the pair each make one step.
    EXPECT_EQ(history.undoCount(), 3); // through the grid's writer: undo steps
}

// setSelection(2, 3) selects "2*3". After wrapping, the caret is at 7, past "}". Inserting the
// pair puts it at 8, between "(" and ")", and leaves the pair on the clipboard.
TEST(TextInsertionPlain, LineEditAndTextBox) {
    QLineEdit line(u8("1+2*3"));
    line.setSelection(2, 3);
    wrapSelection(line, u8("{"), u8("}"));
    EXPECT_EQ(line.text(), u8("1+{2*3}"));
    EXPECT_EQ(line.cursorPosition(), 7);
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
    insertText(line, u8("()"), true);
    EXPECT_EQ(line.text(), u8("1+{2*3}()"));
    EXPECT_EQ(line.cursorPosition(), 8);
    EXPECT_EQ(QApplication::clipboard()->text(), u8("()"));

    // The selection [0, 3) spans the newline and is wrapped as a whole. The caret ends at 5, after
    // ")".
    QPlainTextEdit box(u8("a\nb"));
    QTextCursor c = box.textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    wrapSelection(box, u8("("), u8(")"));
    EXPECT_EQ(box.toPlainText(), u8("(a\nb)"));
    EXPECT_EQ(box.textCursor().position(), 5);
}
