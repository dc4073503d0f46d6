#pragma once

#include <QString>

namespace quantor {

// Rows copied whole (by their row headers) go back in as whole rows,
// whichever column the cursor is in. The clipboard keeps only the text, so
// the grids remember the text they last put there and whether it held whole
// rows.
void rememberCopiedText(const QString& text, bool wholeRows);
// True when `clipboardText` is what a grid last copied as whole rows.
bool holdsWholeRows(const QString& clipboardText);

} // namespace quantor
