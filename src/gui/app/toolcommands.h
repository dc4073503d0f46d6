#pragma once

#include "gui/app/documenttoolwindows.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace quantor {

class BackupsWindow;
class CompareWindow;
class DataFilterWindow;
class DocumentWindow;
class MainWindow;
class MaterialLibraryWindow;
class NotesWindow;
class ProjectItemListWindow;
class TracePanel;

// The main window's tools around documents: the project notes, the formula
// diagnosis, the function list, batch renaming, the data filter, inserting
// copied rows, the reference libraries and their maintenance windows.
// Owned by the main window; attach() wires each new document window.
// Every window that works on one document is bound to it through
// boundWindows(), which closes it (or hands it the next document) when
// that document goes, so nothing is written into a document other than the
// one a window works on, nor into one that is gone.
class ToolCommands : public QObject {
    Q_OBJECT
public:
    explicit ToolCommands(MainWindow& main);
    ~ToolCommands() override;

    // Rewrites the list files of the folder "定额库" (at start-up and after
    // 定额库维护); problems writing them are not worth a message at start.
    int scanLibraries();
    // Wires a new document window (before it is first shown).
    void attach(DocumentWindow* window);
    // The bindings of windows to documents; the main window reports here
    // each document window going.
    DocumentToolWindows& boundWindows() { return m_bound; }

    // The command table's handlers.
    NotesWindow* openNotes();                 // 编制说明(&M)
    void insertCopiedRows();                  // 插入复制项(&I)
    void batchRename();                       // 批量修改名称(&R)
    DataFilterWindow* openDataFilter();       // 数据筛选(&I)
    void addCommonItems();                    // 添加为常用项(&Y)
    void findQuota();                         // 查找定额(&F)
    ProjectItemListWindow* openProjectItems(); // 项目明细表(&L)
    void sortSummary();                       // 排序(&S)
    void maintainQuotaLibraries();            // 定额库维护(&D)
    void importQuotaBook();                   // 导入定额库(&I)
    void maintainCommonItems();               // 常用项维护(&S)
    MaterialLibraryWindow* openMaterialLibrary(); // 主材库维护(&Z)
    TracePanel* openTrace();                  // 引用追踪(&T)
    CompareWindow* openCompare();             // 工程对比(&B)
    // 工程对比 of `window`'s document with the take-off at `path`.
    CompareWindow* compare(DocumentWindow* window, const QString& path);
    BackupsWindow* openBackups();             // 恢复备份(&K)
    // The active document window changed: the trace panel follows it.
    void activeDocumentChanged(DocumentWindow* window);

    // The notes window open on a document, if any.
    NotesWindow* notesWindow(DocumentWindow* window) const;

    // The text input dialog of 查找定额 and the common-items dialog; tests
    // answer it instead of a person.
    using AskText = std::function<bool(QWidget* parent, const QString& caption,
                                       const QString& prompt, QString& text)>;
    void setAskText(AskText ask) { m_askText = std::move(ask); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes an open notes window's text back into its document and closes it.
    void closeNotes(DocumentWindow* window);
    void openDiagnosis(DocumentWindow* window, int row);

    MainWindow& m_main;
    DocumentToolWindows m_bound;
    QPointer<ProjectItemListWindow> m_projectItems;
    AskText m_askText;
    QPointer<MaterialLibraryWindow> m_materials;
    QPointer<TracePanel> m_trace;
};

} // namespace quantor
