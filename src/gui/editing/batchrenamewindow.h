#pragma once

#include <QDialog>

class QLineEdit;

namespace quantor {

class Document;
class Messages;
class SheetHistory;

// The window "批量修改": code, name and unit of the current summary line,
// written on "更新明细表(&O)" into every detail row behind it (one undo step
// of the detail history) and into the line. One at most (open() restores
// it); it deletes itself on close, and the opener closes it before the
// document goes away and calls showLine when the current summary line changes.
class BatchRenameWindow : public QDialog {
    Q_OBJECT
public:
    static BatchRenameWindow* open(Document& doc, SheetHistory& detailHistory, Messages& messages,
                                   QWidget* parent = nullptr);
    static BatchRenameWindow* instance();

    BatchRenameWindow(Document& doc, SheetHistory& detailHistory, Messages& messages,
                      QWidget* parent = nullptr);
    ~BatchRenameWindow() override;

    // Fills the boxes from summary line `line` and works on it from now on.
    void showLine(int line);
    int line() const { return m_line; }
    QLineEdit* codeEdit() const { return m_code; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* unitEdit() const { return m_unit; }
    // "更新明细表(&O)"; false when the line has no source rows.
    bool update();

private:
    Document& m_doc;
    SheetHistory& m_history;
    Messages& m_messages;
    int m_line = -1;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_unit;
};

} // namespace quantor
