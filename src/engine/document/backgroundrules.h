#pragma once

#include "engine/sheet/backgroundrule.h"

namespace quantor {

class Sheet;

// The rules of the three kinds of sheet, reading the row marks from `sheet`
// and the colours from `colours` at every call, so that a changed setting
// shows the next time a cell is painted. Both must outlive the rule.
BackgroundRule detailBackgroundRule(const Sheet& sheet, const ColourSettings& colours);
BackgroundRule summaryBackgroundRule(const Sheet& sheet, const ColourSettings& colours);
// `printColour` is the print-colour setting, read at every call as well.
BackgroundRule printBackgroundRule(const Sheet& sheet, const bool& printColour,
                                   const ColourSettings& colours);

} // namespace quantor
