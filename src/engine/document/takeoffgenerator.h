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
//
// The letters shape is another estimator's habit: variables named by a
// letter and a number (I1, I2, …, so that one letter's variables number in
// the thousands in a large take-off), rows reading one to three of them,
// SUM(X), SUM(X)*2 and SUM(X)+SUM(Y) over the letters, SUMU(3) to SUMU(8),
// and a SUB block under every heading.
enum class TakeOffShape { Trades, Letters };
struct TakeOffOptions {
    int rows = 1000;   // data rows to fill (the sheet grows as needed)
    quint32 seed = 1;
    bool dressed = false; // the trades shape only
    TakeOffShape shape = TakeOffShape::Trades;
};
void generateTakeOff(Sheet& detail, const TakeOffOptions& options);

} // namespace quantor
