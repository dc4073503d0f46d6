#pragma once

#include "engine/sheet/colour.h"

#include <QColor>
#include <QPalette>

namespace quantor {

// The colour a stored colour shows on screen: 0x00BBGGRR as it is, a system
// colour (0xFF0000nn) as the matching role of `palette`, colours::None as the
// palette's base (the default cell background). Unknown system colour numbers
// give the window colour.
QColor screenColour(Colour colour, const QPalette& palette);

} // namespace quantor
