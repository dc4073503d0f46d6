/*
 * Tests popupPosition, which puts the popup 6 px below the cell, or 6 px above it when there is no
 * room below, and then clamps it into the screen. For example, a cell at y 375 with height 20
 * would end the popup at 701, so it opens at 375 - 6 - 300 = 69.
 */
#include "gui/sheetgrid/popupplacement.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(PopupPlacement, OpensUnderTheCellOrAboveItAndStaysOnScreen) {
    const QRect screen(0, 0, 1000, 700);
    const QSize size(200, 300);
    const struct {
        const char* what;
        QRect cell;
        QPoint expected;
    } cases[] = {
        {"room below", {100, 100, 80, 20}, {100, 126}},
        {"just fits below", {100, 374, 80, 20}, {100, 400}},
        {"no room below: above", {100, 375, 80, 20}, {100, 69}},
        {"at the right edge: moved left", {900, 100, 80, 20}, {800, 126}},
        {"room neither below nor above: on screen", {100, 250, 80, 200}, {100, 400}},
        {"cell above the screen", {100, -50, 80, 20}, {100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // When the popup fits neither below nor above the cell, clamping alone places it: 700 -
        // 300 = 400.
        const QPoint at = popupPosition(c.cell, size, 6, screen);
        EXPECT_EQ(at, c.expected);
        EXPECT_TRUE(screen.contains(QRect(at, size)));
    }
    // Larger than the screen: its top left corner stays in view.
    EXPECT_EQ(popupPosition({100, 100, 80, 20}, {1200, 900}, 6, screen), QPoint(0, 0));
}
