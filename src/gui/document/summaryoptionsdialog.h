#pragma once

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
    SummaryOptionsDialog(int mode, int sort, QWidget* parent = nullptr);

    // The ticked mode, 0 when none is ticked.
    int mode() const;
    int sort() const;
    void setMode(int mode);
    void setSort(int sort);

    QListWidget* modeList() const { return m_modes; }

private:
    void itemChanged(QListWidgetItem* item);

    QListWidget* m_modes;
    QButtonGroup* m_sorts;
    bool m_ticking = false;
};

} // namespace quantor
