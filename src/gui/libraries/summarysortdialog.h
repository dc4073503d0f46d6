#pragma once

#include <QDialog>

class QRadioButton;

namespace quantor {

// The modal dialog "排序" of the summary sheet: sort on 定额编号 or on
// 项目名称 (preselected). On 确定(&O) the caller sorts with
// applyitem::sortSummary(summary, column()).
class SummarySortDialog : public QDialog {
    Q_OBJECT
public:
    explicit SummarySortDialog(QWidget* parent = nullptr);
    // The summary column chosen (summarycol::Code or summarycol::Name).
    int column() const;
    QRadioButton* codeButton() const { return m_code; }
    QRadioButton* nameButton() const { return m_name; }

private:
    QRadioButton* m_code = nullptr;
    QRadioButton* m_name = nullptr;
};

} // namespace quantor
