#pragma once

#include "engine/calc/calcsettings.h"
#include "engine/sheet/numberformat.h"

#include <QString>

namespace quantor {

class CalcHost;
class Document;
class Sheet;
class SheetHistory;

// Summary modes and sort options; the summary notes store their numbers.
// A number outside the list read from a file is kept as it is and counts as
// the whole-project mode or no sorting.
enum class SummaryMode : int { WholeProject = 0, BySystem = 1, SubTables = 2, ByCode = 3 };
enum class SummarySort : int { None = 0, ByName = 1, ByCode = 2 };

// The mode and sort option of the last build (notes of cells (0,0) and
// (1,0)), 0 when empty or not a number.
SummaryMode storedSummaryMode(const Sheet& summary);
SummarySort storedSummarySort(const Sheet& summary);

// Builds the summary sheet: mode 2 lifts the SUB tables, the others group
// the detail rows (by name, by name within each chapter, by quota code).
// Writes the mode and sort notes and hides the summary formula column.
void buildSummary(Document& doc, SummaryMode mode, SummarySort sort, CalcHost* host = nullptr);

// What showing the summary page asks for.
enum class SummaryPageAction { OpenOptionsDialog, Rebuilt, Nothing };
SummaryPageAction summaryPageShown(Document& doc, const CalcSettings& settings,
                                   CalcHost* host = nullptr);

// Fills the reverse-lookup sheet with the detail rows behind summary line
// `line`: by its source-row list, else by its name.
void reverseLookup(Document& doc, int line);

// "求和:" and the sum of column `col` from `top` to `bottom`, each cell read
// as a number (0 when it is not one).
QString selectionSum(const Sheet& sheet, int col, int top, int bottom, NumberPattern pattern);

// Writes code, name and unit into every detail row behind summary line
// `line` (inside one bulk update, so nothing is evaluated), then into the
// line itself, and looks the line up again. False when the line has no
// source-row list; nothing changes then. With `history` the detail writes
// are one undo step.
bool batchRename(Document& doc, int line, const QString& code, const QString& name,
                 const QString& unit, SheetHistory* history = nullptr);

// Field lengths of the grouping table; longer values are cut.
namespace groupfield {
inline constexpr int Id = 6000, Debh = 20, Name = 200, Unit = 20, Amount = 50, Memo = 100;
}

} // namespace quantor
