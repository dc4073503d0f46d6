#pragma once

#include "engine/calculators/handbookprices.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace quantor {

class HandbookHeader;
class HandbookModel;
class Messages;

// "禾木工程预算手册": the handbook of steel sections, pipes, insulation
// quantities, formulas, densities and fitting prices. A topic tree on the
// left, the chosen topic's table on the right with its formula note above,
// in one view whose header holds the caption rows. The price cells are the
// estimator's: each edit is saved at once to the prices file (`pricesPath`);
// a damaged file is reported when the window opens and replaced only after
// the user agrees. A modeless, centred tool window.
class HandbookWindow : public QWidget {
    Q_OBJECT
public:
    HandbookWindow(const QString& pricesPath, Messages& messages, QWidget* parent = nullptr);

    // Shows a topic as if its tree node were selected (the root hides the
    // table); it opens at its top left.
    void showTopic(const QString& topic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void savePrice(const HandbookPriceCell& cell, const QString& value);
    void fitColumns();

    QString m_pricesPath;
    Messages& m_messages;
    HandbookPrices m_prices;
    QTreeWidget* m_tree = nullptr;
    QTableView* m_view = nullptr;
    HandbookHeader* m_header = nullptr;
    HandbookModel* m_model = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_calculate = nullptr;
};

} // namespace quantor
