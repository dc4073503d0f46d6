#pragma once

#include "engine/calculators/inputaids.h"
#include "gui/calculators/activesheets.h"

#include <QWidget>

namespace quantor {

// The floating formula keypad "禾木模拟小键盘": 24 buttons that type into the
// detail sheet of the active document window (whichever page it shows),
// opening the cell editor when it is closed. It never takes the focus, so the
// cell editor stays open while it is used. Without a document it does nothing.
class FormulaKeypad : public QWidget {
    Q_OBJECT
public:
    explicit FormulaKeypad(ActiveSheetsSource source, QWidget* parent = nullptr);

    void press(const inputaids::KeypadKey& key);
    // Bottom right of the screen: 30 pixels from the right, 60 above the bottom.
    void placeOnScreen();

private:
    ActiveSheetsSource m_source;
};

} // namespace quantor
