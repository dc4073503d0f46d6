#pragma once

#include <QDialog>

class QLineEdit;
class QTextEdit;

namespace quantor {

class SheetHistory;

// The window "计算公式智能查错": shows the formula of one detail row, names
// its first suspicious character and marks it in red; "应用" writes the
// corrected formula back into that row's formula cell as one undo step,
// "关闭" closes. There is one at most (open() restores it). It shows up
// beside the sheet without taking the keyboard from it: the user reaches it
// by mouse or by a window key. It remembers the row and its formula when
// created and deletes itself on close; the opener takes the history away
// before its document goes, after which "应用" only closes.
class DiagnosisWindow : public QDialog {
    Q_OBJECT
public:
    // The open window restored, or a new one on the formula of `row` of the
    // history's sheet, shown modeless and diagnosed.
    static DiagnosisWindow* open(SheetHistory& history, int row, QWidget* parent = nullptr);
    static DiagnosisWindow* instance();
    // Hides the window and lets the next open() make a new one; the window
    // itself goes once control is back in the event loop, never from under
    // code that walks the windows (a formula can fail while it does).
    void retire();

    DiagnosisWindow(SheetHistory& history, int row, QWidget* parent = nullptr);
    ~DiagnosisWindow() override;

    void setHistory(SheetHistory* history) { m_history = history; }

    QTextEdit* editor() const { return m_editor; }
    QString message() const;
    static int column(); // always the formula column
    int row() const { return m_row; }

    void diagnose();
    void apply();

signals:
    // The formula was written into (col, row): the opener makes it the current cell.
    void applied(int col, int row);

private:
    void mark(int position, int length);

    SheetHistory* m_history;
    int m_row;
    QString m_text;
    QTextEdit* m_editor;
    QLineEdit* m_message;
};

} // namespace quantor
