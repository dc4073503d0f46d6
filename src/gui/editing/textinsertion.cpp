/*
 * Applies the editing engine's insertion and wrapping results to live editors: a sheet grid (its
 * open cell editor or current cell), a QLineEdit or a QPlainTextEdit. textInsertion and
 * wrapInsertion compute the text and whether the caret should end one character back. The apply
 * helpers put that text at the caret, replacing any selection, and the public functions then set
 * or clear the clipboard.
 */
#include "gui/editing/textinsertion.h"

#include "gui/sheetgrid/sheetgrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace quantor {

namespace {

void leaveOnClipboard(const QString& text) {
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(text);
}

void emptyClipboard() {
    if (QClipboard* c = QGuiApplication::clipboard())
        c->clear();
}

void apply(QLineEdit& edit, const EditorInsertion& insertion) {
    edit.insert(insertion.text);
    // Moves one character to the left without extending a selection.
    if (insertion.caretOneBack)
        edit.cursorBackward(false);
}

void apply(QPlainTextEdit& edit, const EditorInsertion& insertion) {
    QTextCursor c = edit.textCursor();
    c.insertText(insertion.text);
    if (insertion.caretOneBack)
        c.movePosition(QTextCursor::PreviousCharacter);
    // textCursor returns a copy, so it must be set back for the edit to show the moved caret.
    edit.setTextCursor(c);
}

QString selectedText(const QPlainTextEdit& edit) {
    // Qt hands selected line breaks over as paragraph separators.
    return edit.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

void insertText(SheetGrid& grid, const QString& text, bool pair) {
    Sheet* sheet = grid.sheet();
    // Without a sheet nothing is written and the clipboard is left untouched.
    if (!sheet)
        return;
    if (grid.isEditing()) {
        const EditorInsertion insertion = textInsertion(text, pair);
        grid.insertText(insertion.text, insertion.caretOneBack);
        leaveOnClipboard(text);
        return;
    }
    // When no editor is open, the cell is written directly, and the editor opens only when
    // insertTextIntoCell returns true.
    if (insertTextIntoCell(*sheet, grid.cellWriter(), text, pair))
        grid.openEditor();
}

void wrapSelection(SheetGrid& grid, const QString& prefix, const QString& suffix) {
    Sheet* sheet = grid.sheet();
    if (!sheet)
        return;
    if (grid.isEditing()) {
        const EditorInsertion insertion = wrapInsertion(grid.editorSelectedText(), prefix, suffix);
        grid.insertText(insertion.text, insertion.caretOneBack);
        emptyClipboard();
        return;
    }
    // Unlike insertion, wrapping a cell's text always opens the editor afterwards.
    wrapCellText(*sheet, grid.cellWriter(), prefix, suffix);
    grid.openEditor();
}

void insertText(QLineEdit& edit, const QString& text, bool pair) {
    apply(edit, textInsertion(text, pair));
    leaveOnClipboard(text);
}

void insertText(QPlainTextEdit& edit, const QString& text, bool pair) {
    apply(edit, textInsertion(text, pair));
    leaveOnClipboard(text);
}

void wrapSelection(QLineEdit& edit, const QString& prefix, const QString& suffix) {
    apply(edit, wrapInsertion(edit.selectedText(), prefix, suffix));
    emptyClipboard();
}

void wrapSelection(QPlainTextEdit& edit, const QString& prefix, const QString& suffix) {
    apply(edit, wrapInsertion(selectedText(edit), prefix, suffix));
    emptyClipboard();
}

} // namespace quantor
