#pragma once

#include <QtGlobal>

namespace quantor {

class Sheet;

// Writes a realistic take-off into a set-up detail sheet: chapters and
// sections of a water supply, drainage and heating installation, SUB blocks,
// SUJ rows with their parts and aside rows, item rows with quota codes,
// remarks in brackets and multipliers, about a fifth of the rows defining
// variables and others using them, SUM(X), SUM(P:M), SUMU and SUMJ calls,
// and units counted in tens and hundreds. Deterministic for a given seed.
// Nothing is evaluated: the texts are written inside a bulk update.
//
// `dressed` adds what a sheet shows on screen besides plain items: a
// subsection heading and a long name that wraps in every block, a cell
// comment, a remark with a line break and a formula left unfinished. The
// plain rows are the same either way.
struct TakeOffOptions {
    int rows = 1000;   // data rows to fill (the sheet grows as needed)
    quint32 seed = 1;
    bool dressed = false;
};
void generateTakeOff(Sheet& detail, const TakeOffOptions& options);

} // namespace quantor
