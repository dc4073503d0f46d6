#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace quantor {

class SheetGrid;
class SheetHistory;

// What the calculators and input aids act on: the active document window's
// detail grid with its undo history, and the grid of the page it shows. The
// main window hands a source that answers this at the moment of use; all
// null when no document is open.
struct ActiveSheets {
    SheetGrid* detailGrid = nullptr;
    SheetHistory* detailHistory = nullptr;
    SheetGrid* activeGrid = nullptr;

    bool hasDocument() const { return detailGrid != nullptr; }
    bool detailShown() const { return detailGrid && activeGrid == detailGrid; }
};
using ActiveSheetsSource = std::function<ActiveSheets()>;

// The single-instance rule of the tool windows: the open one is brought back
// to normal state and raised, else `make` creates one (deleted on close).
template <class Window, class Make> Window* showToolWindow(QPointer<Window>& slot, Make make) {
    if (!slot) {
        slot = make();
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    slot->showNormal();
    slot->raise();
    return slot;
}

// Centres a top-level window on its screen.
void centreOnScreen(QWidget& window);

} // namespace quantor
