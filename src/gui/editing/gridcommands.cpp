/*
 * Wraps the sheet-level editing commands for use on a SheetGrid. Most commands first pass through
 * settled(), which commits the cell editor and returns the grid's sheet, then call the same-named
 * sheet command on it. Find and replace also move the grid's current cell to the sheet's current
 * cell when they succeed. The comment command reads and writes the comment through the multi-line
 * text input dialog.
 */
#include "gui/editing/gridcommands.h"

#include "engine/editing/editingtexts.h"
#include "engine/editing/sheetcommands.h"
#include "engine/editing/sheethistory.h"
#include "gui/editing/inputdialogs.h"
#include "gui/sheetgrid/sheetgrid.h"

namespace quantor {

namespace {

// The grid's sheet with its editor closed (what was typed is kept).
Sheet* settled(SheetGrid& grid) {
    // Committing first means a command acts on the typed text, and undo or redo come after that
    // edit instead of passing over it.
    grid.commitEditor();
    return grid.sheet();
}

void showCurrentCell(SheetGrid& grid) {
    const Sheet& s = *grid.sheet();
    grid.setCurrentCell(s.currentColumn(), s.currentRow());
}

} // namespace

void insertRows(SheetGrid& grid, SheetHistory* history) {
    if (Sheet* s = settled(grid))
        insertRows(*s, history);
}

bool deleteRows(SheetGrid& grid, SheetHistory* history, Messages& messages) {
    Sheet* s = settled(grid);
    return s && deleteRows(*s, history, messages);
}

void clearContents(SheetGrid& grid, SheetHistory* history) {
    if (!grid.sheet() || grid.isEditing())
        return;
    // A cell is cleared only where the grid's mayEdit allows it.
    clearContents(*grid.sheet(), history, [&grid](int col, int row) { return grid.mayEdit(col, row); });
}

void copyAndPasteRows(SheetGrid& grid, SheetHistory* history) {
    if (Sheet* s = settled(grid))
        copyAndPasteRows(*s, history);
}

bool deleteBlankRows(SheetGrid& grid, SheetHistory* history, Messages& messages) {
    Sheet* s = settled(grid);
    return s && deleteBlankRows(*s, history, messages);
}

void undo(SheetGrid& grid, SheetHistory* history) {
    // The editor is committed even when there is no history to undo.
    if (settled(grid) && history)
        history->undo();
}

void redo(SheetGrid& grid, SheetHistory* history) {
    if (settled(grid) && history)
        history->redo();
}

bool editCellComment(SheetGrid& grid, SheetHistory* history, QWidget* dialogParent) {
    Sheet* s = grid.sheet();
    if (!s)
        return false;
    const int col = s->currentColumn(), row = s->currentRow();
    // The dialog starts from the cell's existing comment; on cancel setCellComment is never
    // reached, so no history step is recorded.
    QString text = s->comment(col, row);
    if (!textInputDialog(dialogParent, tooltext::CommentCaption, tooltext::CommentPrompt, text))
        return false;
    setCellComment(*s, history, col, row, text);
    return true;
}

void findNext(SheetGrid& grid, const QString& text, Messages& messages) {
    if (Sheet* s = settled(grid); s && findNext(*s, text, messages))
        showCurrentCell(grid);
}

void replace(SheetGrid& grid, ReplaceMode mode, const QString& find, const QString& replacement,
             Messages& messages, SheetHistory* history) {
    if (Sheet* s = settled(grid); s && replace(*s, mode, find, replacement, messages, history) > 0)
        showCurrentCell(grid);
}

} // namespace quantor
