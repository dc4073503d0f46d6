#pragma once

#include "engine/calc/calcengine.h"
#include "engine/calc/calchost.h"
#include "engine/calc/summary.h"
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/document/page.h"

#include <QWidget>

#include <memory>

class QSplitter;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace quantor {

class DocumentEditor;
class DocumentWindowHost;
class SheetGrid;
class DocumentLock;
class SheetHistory;

// One open document: its detail sheet 工程量明细 (GridList), summary sheet
// 工程量汇总 (GridSum) above the reverse lookup (ReGrid), the hidden print
// staging sheet, the calculation, the left pane with the project index and
// the variable list, the undo histories, and the auto-save timer. Its
// caption is the document's full path. Closing asks whether to save.
class DocumentWindow : public QWidget, private CalcHost {
    Q_OBJECT
public:
    explicit DocumentWindow(DocumentWindowHost& host, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    Document& document() { return m_doc; }
    CalcEngine& calc() { return *m_calc; }
    DocumentWindowHost& host() { return m_host; }

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& path);

    // New: empty sheets of a new document named `path`.
    void setUpNew(const QString& path);
    // Loads an .AZD document; afterwards the index, the variable list and the
    // decimals menu follow, whatever the result. A failed load marks the
    // window to close without asking.
    LoadResult load(const QString& path);
    // Imports a calculation draft and recalculates it; false when the draft
    // could not be read (`message` says why).
    bool importDraft(const QString& draftPath, QString* message);
    // Takes the lock of the file at `path` before it is opened or created
    // here. When another running program edits it, asks whether to open it
    // read-only; false when the user declines.
    bool claimFile(const QString& path);
    bool isReadOnly() const { return m_readOnly; }
    // Shown only (an earlier generation of a document): saving over its own
    // file is refused, and it holds no lock.
    void makeReadOnly();
    // Saves to `path` (closing an open editor first, keeping what was typed).
    // A read-only window refuses its own file; saving to another file takes
    // that file's lock and makes the window writable.
    SaveResult save(const QString& path);
    bool closeWithoutAsking() const { return m_closeWithoutAsking; }
    // Unsaved changes (the document differs from what was last saved or
    // opened): the title shows "*", and closing asks only then (or while the
    // document has never been saved).
    bool isModified() const;
    bool needsSaving() const;
    // The actions on the document and its undo histories.
    DocumentEditor& editor() { return *m_editor; }
    void setCloseWithoutAsking(bool on) { m_closeWithoutAsking = on; }

    Page currentPage() const;
    void setCurrentPage(Page page);
    SheetGrid* detailGrid() const { return m_detailGrid; }
    SheetGrid* summaryGrid() const { return m_summaryGrid; }
    SheetGrid* lookupGrid() const { return m_lookupGrid; }
    // The grid and sheet of the page on show.
    SheetGrid* activeGrid() const;
    Sheet& activeSheet();
    SheetHistory& detailHistory();
    SheetHistory& summaryHistory();
    SheetHistory& activeHistory();

    void setPattern(const QString& pattern); // and recalculate
    void fullRecalculation();
    // Opens "自动汇总"; builds the summary when it is accepted.
    bool showSummaryOptions();
    void buildSummary(SummaryMode mode, SummarySort sort);
    void showOverviewDialog();
    // The project notes, as the notes window gives them back.
    void setNotes(const QByteArray& notes);
    // Context-menu commands of the detail page.
    void editComment();
    void deleteBlankRows();
    void extractSubTables(); // and shows the summary page

    bool isLeftPaneOpen() const;
    void setLeftPaneOpen(bool open);
    void rebuildIndex();
    void rebuildVariableList();
    QTreeWidget* indexTree() const { return m_indexTree; }
    QTreeWidget* variableTree() const { return m_varTree; }
    // The left pane's tabs: 工程, 定额库, 常用项, 变量.
    QTabWidget* leftTabs() const { return m_leftTabs; }
    void jumpToIndexItem(QTreeWidgetItem* item);
    void insertSelectedVariable();

    // Writes the status panels for the page on show (the main window calls
    // it when this window becomes the active one).
    void refreshStatus();
    // Settings that take effect at once (font, row height, signs, colours …).
    void applySettings();
    // Starts the auto-save timer when the settings ask for it.
    void startAutoSave();
    // One tick of the auto-save timer (exposed for tests).
    void autoSaveTick();

signals:
    void pageChanged(Page page);
    void activeSheetCellChanged();
    void formulaDiagnosisRequested(int row);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // CalcHost
    void statusText(const QString& text) override;
    void progressStarted(int maximum) override;
    void progressMoved(int value) override;
    void progressFinished() override;
    void notice(const QString& text) override;
    void formulaFailed(int row) override;

    void buildLayout();
    void applySheetLooks();
    void summaryRebuilt();
    void wrapSummaryRemarks();
    // The state panel between edits: 就绪, or what the last edit did beyond its cell.
    QString readyText() const;
    void detailSheetChanged(const SheetChange& change);
    void wireGrids();
    void pageSwitched(int tab);
    void detailCellChanged(int col, int row);
    void summaryCellChanged(int col, int row);
    void selectionDragged(Page page);
    void jumpToDetailRow();
    void showStatusForDetail(int col, int row);
    void showContextMenu(Page page, const QPoint& globalPos);

    class ChangeRelay;

    DocumentWindowHost& m_host;
    Document m_doc;
    std::unique_ptr<CalcEngine> m_calc;
    std::unique_ptr<DocumentEditor> m_editor;
    QString m_caption;
    std::unique_ptr<DocumentLock> m_lock;
    bool m_readOnly = false;
    bool m_closeWithoutAsking = false;
    bool m_shown = false;
    bool m_rowValuesPending = false;
    QString m_notice; // what the last edit did beyond its cell, until the next edit
    bool m_noticeFresh = false; // told during the step not yet closed
    std::unique_ptr<ChangeRelay> m_detailRelay;

    QSplitter* m_splitter = nullptr;
    QTabWidget* m_leftTabs = nullptr;
    QTreeWidget* m_indexTree = nullptr;
    QTreeWidget* m_varTree = nullptr;
    QTabWidget* m_pages = nullptr;
    SheetGrid* m_detailGrid = nullptr;
    SheetGrid* m_summaryGrid = nullptr;
    SheetGrid* m_lookupGrid = nullptr;
    QTimer* m_autoSave = nullptr;
    Page m_indexPage = Page::Detail; // the page the index tree was last built for
    int m_summaryLine = -1; // the summary line last looked up
};

} // namespace quantor
