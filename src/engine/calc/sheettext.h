#pragma once

#include "engine/document/columns.h"
#include "engine/sheet/numberformat.h"
#include "engine/sheet/sheet.h"

#include <QStringList>

namespace quantor {

// Small reading and writing helpers the calculation shares.

// Blanks and control characters removed at both ends (not other spaces).
QStringView trimmedView(QStringView text);
inline QString trimmedText(QStringView text) { return trimmedView(text).toString(); }
inline bool isBlank(QStringView text) { return trimmedView(text).isEmpty(); }

// A cell's text read as a number, `fallback` when it is not one.
inline long double cellNumber(const Sheet& s, int col, int row, long double fallback = 0) {
    return numberOr(s.text(col, row), fallback);
}

// Writes only when the text differs, so that unchanged results cost nothing
// and caches keyed on sheet revisions stay valid.
inline void putText(Sheet& s, int col, int row, const QString& text) {
    if (s.text(col, row) != text)
        s.setText(col, row, text);
}

// A row's quantity q as a term of a sum: "+q", or q itself when it starts
// with "-".
inline void appendQuantityTerm(QString& out, const QString& quantity) {
    if (!quantity.startsWith(u'-'))
        out += u'+';
    out += quantity;
}

// Lines of a cell text: CR LF, LF and CR each end a line.
QStringList cellLines(const QString& text);

// 1, 10 or 100 by the unit's first characters ("100m", "10m2").
int unitDivisor(QStringView unit);

} // namespace quantor
