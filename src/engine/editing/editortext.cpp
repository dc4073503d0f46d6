/*
 * Turns a symbol or a wrap into an EditorInsertion, applies one to a widget-free EditorState, or,
 * with no editor open, writes the current cell through the given CellWriter.
 */
#include "engine/editing/editortext.h"

#include "engine/editing/cellwriter.h"
#include "engine/sheet/sheet.h"

#include <algorithm>

namespace quantor {

EditorInsertion textInsertion(const QString& text, bool pair) { return {text, pair}; }

EditorInsertion wrapInsertion(const QString& selected, const QString& prefix,
                              const QString& suffix) {
    // With nothing selected the two halves go in together and the caret lands between them: "("
    // and ")" give "()" with the caret one back.
    if (selected.isEmpty())
        return {prefix + suffix, true};
    return {prefix + selected + suffix, false};
}

void applyInsertion(EditorState& state, const EditorInsertion& insertion) {
    // Both ends are clamped into the text: text "ab" with start 5 and length 3 gives start 2 and
    // length 0, so the insertion is appended.
    const int start = std::clamp(state.selectionStart, 0, int(state.text.size()));
    const int length = std::clamp(state.selectionLength, 0, int(state.text.size()) - start);
    state.text.replace(start, length, insertion.text);
    int caret = start + int(insertion.text.size());
    if (insertion.caretOneBack)
        caret = std::max(caret - 1, 0);
    state.selectionStart = caret;
    state.selectionLength = 0;
}

bool insertTextIntoCell(Sheet& sheet, CellWriter& writer, const QString& text, bool pair) {
    writer.write(sheet, sheet.currentColumn(), sheet.currentRow(), text);
    return pair;
}

void wrapCellText(Sheet& sheet, CellWriter& writer, const QString& prefix, const QString& suffix) {
    const int col = sheet.currentColumn(), row = sheet.currentRow();
    writer.write(sheet, col, row, prefix + sheet.text(col, row) + suffix);
}

} // namespace quantor
