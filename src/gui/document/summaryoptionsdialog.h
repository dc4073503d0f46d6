#pragma once

#include "engine/calc/summary.h"

#include <QDialog>

class QButtonGroup;
class QListWidget;
class QListWidgetItem;

namespace quantor {

// "自动汇总": the choice of a summary mode (one ticked entry at most) and a
// sort option. The caller builds the summary when the dialog is accepted.
class SummaryOptionsDialog : public QDialog {
    Q_OBJECT
public:
    SummaryOptionsDialog(SummaryMode mode, SummarySort sort, QWidget* parent = nullptr);

    // The ticked mode, 0 when none is ticked.
    SummaryMode mode() const;
    SummarySort sort() const;
    void setMode(SummaryMode mode);
    void setSort(SummarySort sort);

    QListWidget* modeList() const { return m_modes; }

private:
    void itemChanged(QListWidgetItem* item);

    QListWidget* m_modes;
    QButtonGroup* m_sorts;
    bool m_ticking = false;
};

} // namespace quantor
