#pragma once

#include "engine/document/takeoffdiff.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace quantor {

class Dialogs;
class Document;
class DocumentWindow;
class Messages;
class Sheet;

// "工程对比": the document of a document window compared with another
// take-off chosen from disk (or a backup generation) — the other one as
// before, the open one as after: the items with quantities before, after
// and the difference, and the rows added, removed and changed. "只显示变化"
// leaves out the items that did not change; "导出Excel" writes the
// comparison as an .xlsx workbook, "打印预览" prints its items through the
// report path. A double click on a row shows it in the
// detail sheet. The other document is read into the window and never
// changed. Given no document window it empties and does nothing.
class CompareWindow : public QWidget {
    Q_OBJECT
public:
    CompareWindow(Messages& messages, Dialogs& dialogs, QWidget* parent = nullptr);
    ~CompareWindow() override;

    void setDocumentWindow(DocumentWindow* window);
    DocumentWindow* documentWindow() const { return m_window; }
    // Reads `path` and compares; false (and a message) when it cannot be read.
    bool compareWith(const QString& path);
    // "选择工程…" and "导出Excel…", through the file dialogs.
    void chooseOther();
    void exportWorkbook();
    // "打印预览…": the items as shown, as a sheet to print (printRequested).
    void print();
    // Compares again with the document as it is now.
    void refresh();

    const TakeoffDiff& diff() const { return m_diff; }
    QTableWidget* itemTable() const { return m_items; }
    QTableWidget* rowTable() const { return m_rows; }
    QCheckBox* changesOnlyBox() const { return m_changesOnly; }

signals:
    // The items to print, under the caption; the program previews them.
    void printRequested(const Sheet& table, const QString& caption);

private:
    void fill();

    Messages& m_messages;
    Dialogs& m_dialogs;
    QPointer<DocumentWindow> m_window;
    std::unique_ptr<Document> m_other;
    QString m_otherPath;
    TakeoffDiff m_diff;
    QLabel* m_summary;
    QCheckBox* m_changesOnly;
    QTableWidget* m_items;
    QTableWidget* m_rows;
};

} // namespace quantor
