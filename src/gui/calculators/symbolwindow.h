#pragma once

#include "gui/calculators/activesheets.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QTableWidget;

namespace quantor {

// The symbol window "符号": a grid of symbols and a list of special
// characters; the chosen one is the current symbol, and "插入(&I)" inserts it
// into the active sheet at the caret of its cell editor (or as the current
// cell's text when no editor is open). Without a document it does nothing.
// A modeless, centred tool window.
class SymbolWindow : public QWidget {
    Q_OBJECT
public:
    explicit SymbolWindow(ActiveSheetsSource source, QWidget* parent = nullptr);

    QString currentSymbol() const { return m_current; }
    void setCurrentSymbol(const QString& symbol);
    // "插入(&I)".
    void insertCurrent();

private:
    ActiveSheetsSource m_source;
    QString m_current;
    QLabel* m_shown = nullptr;
    QTableWidget* m_grid = nullptr;
    QListWidget* m_special = nullptr;
};

} // namespace quantor
