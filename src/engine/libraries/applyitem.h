#pragma once

#include "engine/libraries/itemline.h"

#include <QStringList>

namespace quantor {

class Messages;
class QuotaLibrary;
class Sheet;
class SheetHistory;

// Applying quota items, common items and project item list entries to the
// detail sheet (工程量明细) or the summary sheet (工程量汇总). Every routine
// that changes a sheet records one step in `history` (the sheet's undo
// history); with none the same is written directly. Rows outside the
// sheet's data rows are left alone.
namespace applyitem {

enum class Target { Detail, Summary };

// The columns code, name and unit go to on each sheet.
int codeColumn(Target target);
int nameColumn(Target target);
int unitColumn(Target target);

// A detail row is empty when its code and location are; a summary row when
// its code and name are.
bool isEmptyRow(const Sheet& sheet, Target target, int row);

// Writes code, name and unit into `row` (one step). Used for a code found
// on Enter, an item dropped on a sheet and a project item list entry.
bool writeItem(Sheet& sheet, SheetHistory* history, Target target, int row, const ItemLine& item);

// A double-click on an item line: fills the current row when it is empty,
// else inserts a row there and fills the new one (one step). Returns the
// row written, -1 when the current row is not a data row.
int applyAtCurrentRow(Sheet& sheet, SheetHistory* history, Target target, const ItemLine& item);

enum class CodeResult { Applied, NotFound, NotFoundReported };
// Enter in the code column: looks the code up exactly as typed. Found, it
// is written into `row`; not found while a library is selected, the
// message is shown (the editor then keeps the code, all selected).
CodeResult applyCode(const QuotaLibrary* library, bool librarySelected, const QString& code, Sheet& sheet,
                     SheetHistory* history, Target target, int row, Messages& messages);

// The project item list ("工程项目明细表"): code\name\unit of every detail row
// down to the last one with a name, skipping rows without a name and
// entries already listed (compared without regard to case).
QStringList projectItemEntries(const Sheet& detail);

// Sorts the summary rows below the caption row on column 1 (code) or 2
// (name), ascending in pinyin order with codes by their numbers
// (comparePinyin), equal keys by the other of the two, rows without a key
// last; rows move whole, with their notes (the source-row lists). Not
// recorded.
void sortSummary(Sheet& summary, int column);

// A double-click on a common item: the current cell's text followed by the
// item's text (one step).
bool appendToCurrentCell(Sheet& sheet, SheetHistory* history, const QString& text);

// "添加为常用项(&Y)": the current column's texts of the selection's rows,
// top to bottom, empty ones included.
QStringList selectionTexts(const Sheet& sheet);

} // namespace applyitem
} // namespace quantor
