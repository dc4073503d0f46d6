#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quantor {

// Where a pop-up of `size` opens for a cell at `cell` (both in screen
// coordinates): `gap` pixels under it, left edges flush; above it when
// there is no room below but room above; and always moved inside
// `available` (the screen's available geometry) as far as it fits.
QPoint popupPosition(const QRect& cell, const QSize& size, int gap, const QRect& available);

} // namespace quantor
