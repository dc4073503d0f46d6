#pragma once

#include "engine/sheet/sheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quantor {

class CellWriter;
class Messages;
class SheetHistory;

// The row and cell commands of the Edit menu and the sheets' context menus,
// on the sheet of the active page. `history` is that sheet's undo history
// (the steps named below are recorded in it); with none the same is done
// unrecorded. The selection is the sheet's first selected rectangle (or the
// current cell); the caption row is never touched. A command that asks
// first returns whether it went ahead. An open cell editor is the caller's:
// it is closed (keeping what was typed) before these run.

// An empty row at the end.
void appendRow(Sheet& sheet);

// As many empty rows as the selection has, before its top row (one step).
void insertRows(Sheet& sheet, SheetHistory* history);

// A SUB or SUJ row: empty rows inserted as insertRows does, then `formula`
// ("SUB" or "SUJ") written into the formula cell of the current row as if
// typed, so that the calculation evaluates it; one step.
void insertSubtotalRows(Sheet& detail, SheetHistory* history, const QString& formula);

// Asks, then deletes the selection's rows (one step).
bool deleteRows(Sheet& sheet, SheetHistory* history, Messages& messages);

// Clears every selected cell the user may edit (one step). With the
// current cell in the variable column its colour goes back to the window
// colour; in the subtotal column the formula and multiplier of the selected
// rows are cleared too (in the same step), and the calculation clears their
// subtotals and quantities.
using MayEditRule = std::function<bool(int col, int row)>;
void clearContents(Sheet& sheet, SheetHistory* history, const MayEditRule& mayEdit = {});

// Detail sheet only: copies of the selected rows, with their heights, in new
// rows right below the selection (one step).
void copyAndPasteRows(Sheet& sheet, SheetHistory* history);
// The same for rows first..first+count-1.
void copyRowsBelow(Sheet& sheet, SheetHistory* history, int first, int count);

// Pastes a block of cell texts (rows of cells, as the clipboard's
// tab-separated text gives them) with its top left at (col, row), through
// `writer` as one batch. Hidden rows and columns are passed over, as the
// user does not see them, and cells the user may not edit keep their text;
// rows past the end are appended first. Whole rows (copied by their row
// headers, hidden columns included) go in from the first data column
// whatever `col` is, hidden columns included. Gives the range written over;
// nothing when the block is empty or (col, row) is not a data cell.
std::optional<CellRange> pasteBlock(Sheet& sheet, CellWriter& writer, int col, int row,
                                    const QList<QStringList>& block, const MayEditRule& mayEdit,
                                    bool wholeRows = false);

// Asks, then deletes every blank row from the bottom up, each deletion a
// step, inside one bulk update. A row is blank when no cell right of the
// row-number column holds a text.
bool deleteBlankRows(Sheet& sheet, SheetHistory* history, Messages& messages);

// The cell comment ("批注"): a blank text removes it, any other text is
// kept as entered (leading blanks too). One step.
void setCellComment(Sheet& sheet, SheetHistory* history, int col, int row, const QString& text);

} // namespace quantor
