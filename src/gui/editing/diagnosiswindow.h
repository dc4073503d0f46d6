#pragma once

#include <QDialog>

class QLineEdit;
class QTextEdit;

namespace quantor {

class SheetHistory;

// The window "计算公式智能查错": shows the formula of one detail cell, names
// its first suspicious character and marks it in red; "应用" writes the
// corrected formula back into that cell as one undo step, "关闭" closes.
// There is one at most (open() restores it). It remembers the cell and its
// text when created and deletes itself on close; the opener closes it
// before the history's document goes away.
class DiagnosisWindow : public QDialog {
    Q_OBJECT
public:
    // The open window restored, or a new one on the current cell of the
    // history's sheet, shown modeless; the diagnosis runs right after it is shown.
    static DiagnosisWindow* open(SheetHistory& history, QWidget* parent = nullptr);
    static DiagnosisWindow* instance();

    DiagnosisWindow(SheetHistory& history, int col, int row, QWidget* parent = nullptr);
    ~DiagnosisWindow() override;

    QTextEdit* editor() const { return m_editor; }
    QString message() const;
    int column() const { return m_col; }
    int row() const { return m_row; }

    void diagnose();
    void apply();

signals:
    // The formula was written into (col, row): the opener makes it the current cell.
    void applied(int col, int row);

private:
    void mark(int position, int length);

    SheetHistory& m_history;
    int m_col, m_row;
    QString m_text;
    QTextEdit* m_editor;
    QLineEdit* m_message;
};

} // namespace quantor
