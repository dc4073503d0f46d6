#pragma once

#include <QStringList>

namespace quantor {

// The fixed list of units offered when a unit cell of the detail sheet is
// edited, in the order the drop-down shows them.
const QStringList& unitsList();

} // namespace quantor
