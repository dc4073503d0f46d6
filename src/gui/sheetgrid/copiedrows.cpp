/*
 * Keeps, in one function-local static, the text last passed to rememberCopiedText and its
 * whole-rows flag; holdsWholeRows answers true only for that same non-empty text.
 */
#include "gui/sheetgrid/copiedrows.h"

namespace quantor {

namespace {
struct Copied {
    QString text;
    bool wholeRows = false;
};
Copied& lastCopied() {
    static Copied copied;
    return copied;
}
} // namespace

void rememberCopiedText(const QString& text, bool wholeRows) { lastCopied() = {text, wholeRows}; }

bool holdsWholeRows(const QString& clipboardText) {
    const Copied& c = lastCopied();
    return c.wholeRows && !clipboardText.isEmpty() && c.text == clipboardText;
}

} // namespace quantor
