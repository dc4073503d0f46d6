#pragma once

#include <QString>

namespace quantor {

class CellWriter;
class Sheet;

// The text insertion and wrapping routines shared by the symbol toolbar, the
// formula keypad and the bracket keys. With the cell editor open they put a
// text in place of the editor's selection (or at its caret); the GUI applies
// that to the real editor and leaves the clipboard as the routines promise.
// Without an editor they write the current cell through the grid's writer,
// which records the write as an undo step.

// What goes in place of the editor's selection, and where the caret ends:
// after it, or one character back (between the two halves of a pair).
struct EditorInsertion {
    QString text;
    bool caretOneBack = false;
    bool operator==(const EditorInsertion&) const = default;
};

// Insert text S; with `pair` the caret ends inside it ("()" -> "(|)").
EditorInsertion textInsertion(const QString& text, bool pair);
// Wrap the selection in P and Q; with nothing selected the caret ends
// between them, otherwise after Q.
EditorInsertion wrapInsertion(const QString& selected, const QString& prefix,
                              const QString& suffix);

// An editor's text and selection, enough to apply an insertion without a
// widget. With nothing selected, selectionStart is the caret.
struct EditorState {
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
    QString selectedText() const { return text.mid(selectionStart, selectionLength); }
};
// Replaces the selection by the insertion; afterwards nothing is selected
// and selectionStart is the caret.
void applyInsertion(EditorState& state, const EditorInsertion& insertion);

// No editor open: the current cell's text becomes S. True when the editor
// should now open on the cell, caret at the end (with `pair`).
bool insertTextIntoCell(Sheet& sheet, CellWriter& writer, const QString& text, bool pair);
// No editor open: the current cell's text becomes P, its text, Q; the
// editor should then open on it with the caret at the end.
void wrapCellText(Sheet& sheet, CellWriter& writer, const QString& prefix, const QString& suffix);

} // namespace quantor
