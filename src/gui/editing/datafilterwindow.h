#pragma once

#include <QDialog>

class QTableWidget;

namespace quantor {

class Messages;
class Sheet;

// The window "数据筛选": one line per detail column with a tick, the
// column's caption and a drop-down of its values; "开始筛选" hides the rows
// that do not match, closing shows them all again. One at most (open()
// restores it); it deletes itself on close. It works on the detail sheet it
// is given: given another one, it first shows all rows of the old sheet
// again and fills its lines anew; given none, it does nothing. The opener
// takes the sheet away before it goes.
class DataFilterWindow : public QDialog {
    Q_OBJECT
public:
    // The open window restored and set to `detail`, or a new one on it.
    static DataFilterWindow* open(Sheet& detail, Messages& messages, QWidget* parent = nullptr);
    static DataFilterWindow* instance();

    explicit DataFilterWindow(Messages& messages, QWidget* parent = nullptr);
    ~DataFilterWindow() override;

    void setSheet(Sheet* detail);
    Sheet* sheet() const { return m_sheet; }

    QTableWidget* table() const { return m_table; }
    // Ticks the line of column `col` with `value` (as the user would).
    void choose(int col, const QString& value);
    // "开始筛选".
    void startFilter();

    // However it closes (关闭, the title bar, Esc), the rows show again.
    void done(int result) override;

private:
    void fillLines();

    Sheet* m_sheet = nullptr;
    Messages& m_messages;
    QTableWidget* m_table;
};

} // namespace quantor
