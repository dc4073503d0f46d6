#include "gui/sheetgrid/popupplacement.h"

#include <algorithm>

namespace quantor {

QPoint popupPosition(const QRect& cell, const QSize& size, int gap, const QRect& available) {
    int y = cell.bottom() + 1 + gap;
    const int above = cell.top() - gap - size.height();
    if (y + size.height() > available.bottom() + 1 && above >= available.top())
        y = above;
    // Clamped to the far edge first, so that a pop-up larger than the screen
    // keeps its top (and left) edge in view.
    y = std::max(available.top(), std::min(y, available.bottom() + 1 - size.height()));
    const int x = std::max(available.left(),
                           std::min(cell.left(), available.right() + 1 - size.width()));
    return {x, y};
}

} // namespace quantor
