#pragma once

#include "engine/editing/findreplace.h"

#include <QString>

class QWidget;

namespace quantor {

class Messages;
class SheetGrid;
class SheetHistory;

// The row and cell commands of the Edit menu and the context menus, on the
// grid of the active page and its sheet's history (null for a sheet without
// one). They add to the sheet commands what the open cell editor asks for:
// it is closed first, keeping what was typed, except that clearing with the
// editor open changes nothing. A grid without a sheet does nothing.
void insertRows(SheetGrid& grid, SheetHistory* history);
bool deleteRows(SheetGrid& grid, SheetHistory* history, Messages& messages);
void clearContents(SheetGrid& grid, SheetHistory* history);
// Only on the detail page; the caller does nothing on the summary page.
void copyAndPasteRows(SheetGrid& grid, SheetHistory* history);
bool deleteBlankRows(SheetGrid& grid, SheetHistory* history, Messages& messages);
void undo(SheetGrid& grid, SheetHistory* history);
void redo(SheetGrid& grid, SheetHistory* history);

// "插入批注(&M)" on the current cell: the text input dialog with the cell's
// comment; false when it was cancelled. The new comment is a step of `history`.
bool editCellComment(SheetGrid& grid, SheetHistory* history, QWidget* dialogParent);

// Find and replace on the grid's sheet; the grid shows the cell found.
void findNext(SheetGrid& grid, const QString& text, Messages& messages);
void replace(SheetGrid& grid, ReplaceMode mode, const QString& find, const QString& replacement,
             Messages& messages, SheetHistory* history = nullptr);

} // namespace quantor
