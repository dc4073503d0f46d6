#pragma once

#include <QDialog>

#include <vector>

class QListWidget;

namespace quantor {

class Sheet;

// "列配置": one check box per column of a sheet from column 1 on, by its
// caption, checked when the column is shown. Only collects the choice; the
// caller applies it when the dialog is accepted and anyBoxClicked() holds.
class ColumnSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColumnSetupDialog(const Sheet& sheet, QWidget* parent = nullptr);

    std::vector<bool> visible() const;
    bool anyBoxClicked() const { return m_clicked; }
    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list;
    bool m_clicked = false;
};

} // namespace quantor
