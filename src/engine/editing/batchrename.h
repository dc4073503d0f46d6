#pragma once

#include <QString>

namespace quantor {

class Document;
class SheetHistory;

// "更新明细表" of the batch-rename window: writes code, name and unit into
// every detail row behind summary line `line` (its source-row list), then
// into the line itself, and looks the line up again. The detail cells are
// written inside one bulk update, so nothing is evaluated, and recorded as
// one step of `detailHistory` so that the renaming can be undone. False
// when the line has no source-row list; nothing changes then.
bool renameBehindSummaryLine(Document& doc, SheetHistory& detailHistory, int line,
                             const QString& code, const QString& name, const QString& unit);

} // namespace quantor
