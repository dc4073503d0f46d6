#pragma once

#include <QDialog>
#include <QStringList>

class QPagedPaintDevice;
class QPlainTextEdit;

namespace quantor {

// The modal dialog "更新日志": the program's change history, read-only,
// with "打印(&P)" and "关闭(&C)".
class UpdateLogDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateLogDialog(QWidget* parent = nullptr);

    static QString history();
    // The lines one below the other at a fixed left margin, a new page
    // whenever the next line would not fit; answers the number of pages.
    static int printLines(const QStringList& lines, QPagedPaintDevice& device);

private:
    void print();

    QPlainTextEdit* m_text;
};

} // namespace quantor
