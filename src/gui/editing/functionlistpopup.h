#pragma once

#include <QFrame>

class QListWidget;

namespace quantor {

class SheetGrid;

// The function list ("智能感知-系统函数") that opens under a formula cell
// when "=" is typed there: 37 painted lines of functions and brackets.
// Picking one (double click, Enter or Space) appends it to the open
// editor's text; separators do nothing. It hides when it loses the focus
// and gives the focus back to the grid. Owned by the grid's window; it
// listens to the grid's functionListRequested.
class FunctionListPopup : public QFrame {
    Q_OBJECT
public:
    explicit FunctionListPopup(SheetGrid& grid, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    // Shows the list under (col, row) of the grid.
    void showFor(int col, int row);
    // Picks line `index`; false for a separator or no line.
    bool pick(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SheetGrid& m_grid;
    QListWidget* m_list;
};

} // namespace quantor
