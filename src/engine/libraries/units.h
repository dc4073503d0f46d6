#pragma once

#include <QStringList>

namespace quantor {

// The fixed list of units offered when a unit cell of the detail sheet is
// edited, in the order the drop-down shows them.
const QStringList& unitsList();

// The units offered in the unit column of the main-material tree, in order
// (a shorter list of its own; other text may be typed as well).
const QStringList& materialUnitsList();

} // namespace quantor
