#pragma once

#include <QString>

namespace quantor {

class Messages;
class Sheet;
class SheetHistory;

// Find and replace on one sheet, as the find and replace dialogs ask for it.
//
// The scan starts in the current row (row 1 when the current row is the
// last one), one column right of the current cell (column 1 when that is
// past the last column), and runs to the end of the sheet, in later rows
// from column 1; it does not wrap round. The row-number column and hidden
// columns are not searched. A cell matches when its text contains the find
// text exactly as given (blanks kept, letter case counts); a find text that
// is blank does nothing. Replacing ignores letter case, so a matching cell
// loses every occurrence in any case. A found cell becomes the current cell;
// replaced texts are written as typed (the change notification follows),
// through `history` when given, one step per replace command.

// True when a match was found. Without one "查找完毕!" is shown.
bool findNext(Sheet& sheet, const QString& text, Messages& messages);

enum class ReplaceMode { One = 1, All = 2 };
// One: the next matching cell is replaced; nothing is said when there is
// none. All: every matching cell from the start to the end of the sheet is
// replaced once (a replacement holding the find text is not replaced again)
// and "全部替换完成！" is shown, also when nothing was replaced. Returns the
// number of cells replaced.
int replace(Sheet& sheet, ReplaceMode mode, const QString& find, const QString& replacement,
            Messages& messages, SheetHistory* history = nullptr);

} // namespace quantor
