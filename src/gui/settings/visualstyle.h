#pragma once

#include <QString>

class QWidget;

namespace quantor {

// The three looks of the menu "界面风格(&K)", as stored under Skin/Style:
// 0 "Office2003", 1 "标准", 2 "OfficeXP". A look is a palette and a style
// sheet set on the main window; its menus, toolbars, status bar and the
// popup menus of its document windows inherit them.
enum class VisualStyle { Office2003 = 0, Standard = 1, OfficeXP = 2 };

bool isVisualStyle(int value);
// The style sheet of a look; empty for a value that is none.
QString visualStyleSheet(int value);
// Sets the look on `window`; a value that is no look changes nothing.
void applyVisualStyle(QWidget& window, int value);

} // namespace quantor
