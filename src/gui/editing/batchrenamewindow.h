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
// it and sets it to the document given); it deletes itself on close. The
// opener calls showLine when the current summary line changes and takes the
// document away before it goes, after which the window changes nothing.
class BatchRenameWindow : public QDialog {
    Q_OBJECT
public:
    static BatchRenameWindow* open(Document& doc, SheetHistory& detailHistory, Messages& messages,
                                   QWidget* parent = nullptr);
    static BatchRenameWindow* instance();

    explicit BatchRenameWindow(Messages& messages, QWidget* parent = nullptr);
    ~BatchRenameWindow() override;

    // Works on `doc` (with its detail history) from now on, on its current
    // summary line; null for none.
    void setDocument(Document* doc, SheetHistory* detailHistory);

    // Fills the boxes from summary line `line` and works on it from now on.
    void showLine(int line);
    int line() const { return m_line; }
    QLineEdit* codeEdit() const { return m_code; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* unitEdit() const { return m_unit; }
    // "更新明细表(&O)"; false when the line has no source rows.
    bool update();

private:
    Document* m_doc = nullptr;
    SheetHistory* m_history = nullptr;
    Messages& m_messages;
    int m_line = -1;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_unit;
};

} // namespace quantor
