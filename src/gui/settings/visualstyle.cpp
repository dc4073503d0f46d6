/*
 * Turns a stored look number into a palette and a style sheet on the main window. isVisualStyle
 * admits 0 to 2, matching the enum; visualStyleSheet picks one of three fixed sheets; paletteOf
 * changes the window and highlight colours of the application palette. applyVisualStyle checks the
 * number first and then sets both on the window.
 */
#include "gui/settings/visualstyle.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace quantor {

namespace {

// Blue gradients, a pale band behind the menu icons, amber highlights.
const char16_t Office2003Sheet[] = uR"(
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3efff, stop:1 #afd2ff); }
QMenuBar::item:selected { background: #ffeec2; border: 1px solid #000080; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3efff, stop:1 #9ebef5);
           border: 1px solid #6f9dd9; border-radius: 3px; spacing: 2px; }
QToolBar QToolButton:hover { background: #ffeec2; border: 1px solid #000080; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #fec880; border: 1px solid #000080; }
QMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #e3efff, stop:0.08 #e3efff, stop:0.081 #fcfcf9);
        border: 1px solid #002d96; }
QMenu::item { padding: 4px 24px 4px 28px; }
QMenu::item:selected { background: #ffeec2; border: 1px solid #000080; color: black; }
QMenu::separator { height: 1px; background: #6a8ccb; margin: 2px 4px 2px 28px; }
QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3efff, stop:1 #9ebef5); }
)";

// Grey gradient bars with raised buttons; the status bar keeps the plain look.
const char16_t StandardSheet[] = uR"(
QMenuBar { background: #f0f0f0; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfbfb, stop:1 #dcdcdc);
           border: 1px solid #a0a0a0; spacing: 2px; }
QToolBar QToolButton:hover { border: 1px outset #c0c0c0; background: #f4f4f4; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { border: 1px inset #a0a0a0; background: #e4e4e4; }
QMenu { background: #f4f4f4; border: 2px outset #d0d0d0; }
QMenu::item { padding: 4px 24px 4px 24px; }
QMenu::item:selected { background: #0a246a; color: white; }
)";

// Flat: no gradients, thin borders, a pale blue selection with a dark frame.
const char16_t OfficeXPSheet[] = uR"(
QMenuBar { background: #efedde; }
QMenuBar::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }
QToolBar { background: #efedde; border: none; spacing: 2px; }
QToolBar QToolButton { border: 1px solid transparent; }
QToolBar QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #98b5e2; border: 1px solid #316ac5; }
QMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #efedde, stop:0.08 #efedde, stop:0.081 #fcfcf9);
        border: 1px solid #8a867a; }
QMenu::item { padding: 4px 24px 4px 28px; }
QMenu::item:selected { background: #c1d2ee; border: 1px solid #316ac5; color: black; }
QMenu::separator { height: 1px; background: #c5c2b8; margin: 2px 4px 2px 28px; }
QStatusBar { background: #efedde; }
QStatusBar QLabel { border: 1px solid #c5c2b8; }
)";

QPalette paletteOf(VisualStyle style) {
    // Starting from the application palette leaves every role but Window and Highlight as the
    // platform has them.
    QPalette p = QApplication::palette();
    switch (style) {
    case VisualStyle::Office2003:
        p.setColor(QPalette::Window, QColor(0xd6, 0xe5, 0xf5));
        p.setColor(QPalette::Highlight, QColor(0x31, 0x6a, 0xc5));
        break;
    case VisualStyle::Standard:
        p.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
        // This highlight is the same colour the Standard sheet gives a selected menu item.
        p.setColor(QPalette::Highlight, QColor(0x0a, 0x24, 0x6a));
        break;
    case VisualStyle::OfficeXP:
        p.setColor(QPalette::Window, QColor(0xef, 0xed, 0xde));
        // Office2003 and OfficeXP share this highlight; only their window colours differ.
        p.setColor(QPalette::Highlight, QColor(0x31, 0x6a, 0xc5));
        break;
    }
    return p;
}

} // namespace

bool isVisualStyle(int value) { return value >= 0 && value <= 2; }

QString visualStyleSheet(int value) {
    switch (value) {
    // In this sheet and OfficeXP's, the menu gradient jumps from the band colour to near-white
    // between stops 0.08 and 0.081, a hard edge that forms a band down the left of the menu; the
    // 28 px left padding of items keeps their text clear of it.
    case int(VisualStyle::Office2003): return QString::fromUtf16(Office2003Sheet);
    // This sheet has no rules for a selected menu bar item, for menu separators or for the status
    // bar, so those keep the platform's look.
    case int(VisualStyle::Standard): return QString::fromUtf16(StandardSheet);
    // Tool buttons get a transparent one-pixel border here, so the visible border on hover or
    // press does not change their size.
    case int(VisualStyle::OfficeXP): return QString::fromUtf16(OfficeXPSheet);
    }
    return QString();
}

void applyVisualStyle(QWidget& window, int value) {
    if (!isVisualStyle(value))
        return;
    window.setPalette(paletteOf(VisualStyle(value)));
    window.setStyleSheet(visualStyleSheet(value));
}

} // namespace quantor
