#pragma once

#include "engine/app/backupgenerations.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QTableWidget;

namespace quantor {

class Dialogs;
class DocumentWindow;
class Messages;

// "恢复备份": the dated generations of a document window's document, newest
// first, each with its time, size and one line on how it differs from the
// document as it is now. "只读打开" opens one in a window of its own that
// will not save over it; "恢复为新文件…" writes it under a name chosen in
// the save dialog and opens that. A name that is open in a window is
// replaced only after a question, and that window then closes without
// saving. "与当前对比" opens 工程对比 on the selected generation. Given no
// document window it empties.
class BackupsWindow : public QWidget {
    Q_OBJECT
public:
    // What the window asks of the program around it.
    struct Program {
        std::function<DocumentWindow*(const QString& path)> openReadOnly;
        std::function<DocumentWindow*(const QString& path)> open;
        std::function<DocumentWindow*(const QString& path)> windowShowing; // null: none
        std::function<void(DocumentWindow*)> closeWithoutSaving;
        // 工程对比 of the document with the generation at `path`.
        std::function<void(DocumentWindow* document, const QString& path)> compare;
    };

    BackupsWindow(Messages& messages, Dialogs& dialogs, Program program, QWidget* parent = nullptr);

    void setDocumentWindow(DocumentWindow* window);
    DocumentWindow* documentWindow() const { return m_window; }
    void refresh();

    QTableWidget* table() const { return m_table; }
    const std::vector<BackupGeneration>& generations() const { return m_generations; }
    // The buttons, on the selected line; the window that opened, if any.
    DocumentWindow* openSelected();
    DocumentWindow* restoreSelected();
    void compareSelected();

private:
    const BackupGeneration* selected() const;

    Messages& m_messages;
    Dialogs& m_dialogs;
    Program m_program;
    QPointer<DocumentWindow> m_window;
    std::vector<BackupGeneration> m_generations;
    QTableWidget* m_table;
};

} // namespace quantor
