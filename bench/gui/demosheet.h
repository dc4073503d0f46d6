#pragma once

#include "engine/sheet/colour.h"

namespace quantor {

class Sheet;

// Fills `sheet` as a detail sheet of `rows` rows (caption row included) that
// looks like a real estimate: chapters, sections, subsections, items with
// codes, units, formulas with bracketed remarks, multipliers, results and
// their colours, SUB and SUJ rows, variables, comments, long wrapping names
// and a few line breaks. Row heights are left at the default.
void fillDemoDetailSheet(Sheet& sheet, int rows, const ColourSettings& colours = {});

} // namespace quantor
