#pragma once

#include <QtGlobal>

namespace quantor {

class Sheet;

// a × b ÷ c rounded half away from zero, in 64 bits; -1 when c is 0.
int mulDiv(int a, int b, int c);

// Fits the printed columns of `staging` (the left title columns, the columns
// of its print range and the right title columns, as its page setup names
// them) to `width` exactly: each gets mulDiv(its width, width, their total),
// and the rounding remainder goes to the last column that came out positive.
// Hidden and zero-width columns stay 0. Then every row of the print range is
// refitted to its content under the new widths, hand-set heights included.
// Nothing changes when the printed columns have no width at all.
void fitColumnsToWidth(Sheet& staging, int width);

} // namespace quantor
