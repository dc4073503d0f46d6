#pragma once

#include "engine/sheet/colour.h"

namespace quantor {

// The printing switches of the settings, handed to the report builder by
// whoever holds the settings ("PrintSUB", "PrintFBSpan", "Multiply",
// "PrintColor"), with the colours the printed row marks take.
struct PrintOptions {
    bool subRowsOnly = false;      // PrintSUB: only the SUB rows of the detail sheet
    bool mergeHeadings = true;     // PrintFBSpan: chapter and section rows span the table
    bool multiplySigns = false;    // Multiply: "*" and "/" print as "×" and "÷"
    bool printColours = false;     // PrintColor: cell backgrounds follow the row marks
    ColourSettings colours;
};

} // namespace quantor
