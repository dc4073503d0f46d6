#pragma once

#include "engine/sheet/colour.h"

#include <functional>

namespace quantor {

// The paint-time background of a cell: (column, row, stored colour) -> the
// colour to paint. A view asks it for every data cell it paints.
using BackgroundRule = std::function<Colour(int col, int row, Colour stored)>;

} // namespace quantor
