#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace quantor {

// "禾木工程预算手册": the read-only handbook of steel sections, pipes,
// insulation quantities, formulas, densities and fitting prices. A topic
// tree on the left, the chosen topic's table on the right with its formula
// note above. Writes nothing and cannot fail. A modeless, centred tool window.
class HandbookWindow : public QWidget {
    Q_OBJECT
public:
    explicit HandbookWindow(QWidget* parent = nullptr);

    // Shows a topic as if its tree node were selected (the root hides the table).
    void showTopic(const QString& topic);

private:
    QTreeWidget* m_tree = nullptr;
    // The caption rows sit in a grid of their own above the data, so that
    // they stay in place while the data scrolls; both share column widths
    // and the horizontal scroll position.
    QTableWidget* m_captions = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_calculate = nullptr;
};

} // namespace quantor
