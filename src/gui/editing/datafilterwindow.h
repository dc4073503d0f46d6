#pragma once

#include <QDialog>

class QTableWidget;

namespace quantor {

class Messages;
class Sheet;

// The window "数据筛选": one line per detail column with a tick, the
// column's caption and a drop-down of its values; "开始筛选" hides the rows
// that do not match, closing shows them all again. One at most (open()
// restores it); it deletes itself on close, and the opener closes it before
// the sheet goes away.
class DataFilterWindow : public QDialog {
    Q_OBJECT
public:
    static DataFilterWindow* open(Sheet& detail, Messages& messages, QWidget* parent = nullptr);
    static DataFilterWindow* instance();

    DataFilterWindow(Sheet& detail, Messages& messages, QWidget* parent = nullptr);
    ~DataFilterWindow() override;

    QTableWidget* table() const { return m_table; }
    // Ticks the line of column `col` with `value` (as the user would).
    void choose(int col, const QString& value);
    // "开始筛选".
    void startFilter();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Sheet& m_sheet;
    Messages& m_messages;
    QTableWidget* m_table;
};

} // namespace quantor
