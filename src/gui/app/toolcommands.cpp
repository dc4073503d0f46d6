/*
 * Carries out the main window's tool commands, each working on the active document window of
 * m_main. Windows that work on one document are registered in m_bound with a WhenGone rule, Close
 * or FollowActive, and usually a callback that receives the next document or null; find() and
 * documentOf() let several commands reuse a window already open on a document rather than open a
 * second one. attach() has to run on every new document window: it makes this object the window's
 * event filter, so closing the document first closes its notes window, and it wires libraries, the
 * function list, diagnosis and the batch-rename line. The project items, material library and
 * trace windows exist once each and are held in QPointers, which become null when a window deleted
 * on close goes away.
 */
#include "gui/app/toolcommands.h"

#include "engine/app/messages.h"
#include "engine/app/programfolder.h"
#include "engine/calc/summary.h"
#include "engine/editing/sheethistory.h"
#include "engine/libraries/applyitem.h"
#include "engine/libraries/commonitems.h"
#include "engine/libraries/librarytexts.h"
#include "engine/libraries/librarylist.h"
#include "engine/libraries/materiallibrary.h"
#include "gui/app/dialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/app/outputcommands.h"
#include "gui/document/backupswindow.h"
#include "gui/document/comparewindow.h"
#include "gui/document/documentwindow.h"
#include "gui/document/tracepanel.h"
#include "gui/editing/batchrenamewindow.h"
#include "gui/editing/datafilterwindow.h"
#include "gui/editing/diagnosiswindow.h"
#include "gui/editing/functionlistpopup.h"
#include "gui/editing/inputdialogs.h"
#include "gui/editing/noteswindow.h"
#include "gui/libraries/commonitemsdialog.h"
#include "gui/libraries/documentlibraries.h"
#include "gui/libraries/materiallibrarywindow.h"
#include "gui/libraries/projectitemlistwindow.h"
#include "gui/libraries/quotabookimportdialog.h"
#include "gui/libraries/quotalibrarypane.h"
#include "gui/libraries/summarysortdialog.h"
#include "gui/sheetgrid/copiedrows.h"
#include "gui/sheetgrid/sheetgrid.h"
#include "engine/editing/tabseparated.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QListWidget>
#include <QScreen>

namespace quantor {

namespace {

// The same folder is scanned, named in the maintenance message and handed to the import dialog.
QString libraryFolder() { return ProgramFolder::dataFile(QString::fromUtf16(librarylist::FolderName)); }

// A large tool window of the main window (notes, main materials): of the
// dialog kind, which the window system keeps above the main window, with
// the buttons of an ordinary window. A plain parented window may drop
// behind the main window.
void keepAboveMain(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

} // namespace

ToolCommands::ToolCommands(MainWindow& main) : QObject(&main), m_main(main) {
    // The default answerer; setAskText replaces it, and the common-items dialog receives whichever
    // one is current when it opens.
    m_askText = textInputDialog;
}

ToolCommands::~ToolCommands() = default;

int ToolCommands::scanLibraries() { return librarylist::scan(libraryFolder()); }

void ToolCommands::attach(DocumentWindow* window) {
    window->installEventFilter(this);
    // Found again later through DocumentLibraries::of(window).
    auto* libraries = new DocumentLibraries(*window, m_main.messages());
    // Removes a used entry from the project-items list only while that list is bound to this same
    // document. Only the first entry with equal text goes: with "A", "B", "A" listed, using "A"
    // removes the entry at index 0.
    connect(libraries, &DocumentLibraries::projectItemUsed, this, [this, window](const QString& entry) {
        if (!m_projectItems || m_bound.documentOf(m_projectItems) != window)
            return;
        QListWidget* list = m_projectItems->list();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == entry) {
                delete list->takeItem(i);
                return;
            }
    });
    new FunctionListPopup(*window->detailGrid(), window);
    connect(window, &DocumentWindow::formulaDiagnosisRequested, this,
            [this, window](int row) { openDiagnosis(window, row); });
    // The first argument is ignored; the second is the row the open batch-rename window of this
    // document shows.
    connect(window->summaryGrid(), &SheetGrid::currentCellChanged, this, [this, window](int, int row) {
        if (BatchRenameWindow* w = m_bound.find<BatchRenameWindow>(window))
            w->showLine(row);
    });
}

bool ToolCommands::eventFilter(QObject* watched, QEvent* event) {
    // Ahead of the document window's own close handling, so that the notes
    // being edited are in the document when the save question comes.
    if (event->type() == QEvent::Close)
        if (auto* window = qobject_cast<DocumentWindow*>(watched))
            closeNotes(window);
    // Nothing is consumed here: the base result lets the close go on to the document window.
    return QObject::eventFilter(watched, event);
}

// ----- project notes

NotesWindow* ToolCommands::openNotes() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    if (!window)
        return nullptr;
    if (NotesWindow* open = m_bound.find<NotesWindow>(window)) {
        // Clears only the minimized and maximized flags, so a reopened notes window comes back at
        // normal size.
        open->setWindowState(open->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        open->show();
        open->raise();
        return open;
    }
    auto* notes = new NotesWindow(window->document().notes, m_main.messages(), &m_main);
    keepAboveMain(notes);
    // It holds a copy of the notes: nothing to take away when the document goes.
    m_bound.bind(notes, window, DocumentToolWindows::WhenGone::Close);
    connect(notes, &NotesWindow::closing, this, [this, notes](const QByteArray& text) {
        // Into the document it was opened on, never another; gone, dropped.
        DocumentWindow* owner = m_bound.documentOf(notes);
        // Only a text that differs is written, so closing unchanged notes leaves the document
        // alone.
        if (owner && owner->document().notes != text)
            owner->setNotes(text);
    });
    if (QScreen* screen = m_main.screen())
        notes->move(screen->availableGeometry().center() - notes->rect().center());
    notes->show();
    return notes;
}

NotesWindow* ToolCommands::notesWindow(DocumentWindow* window) const {
    return m_bound.find<NotesWindow>(window);
}

void ToolCommands::closeNotes(DocumentWindow* window) {
    // Closing emits closing(), which writes the text back before the document window handles its
    // own close.
    if (NotesWindow* notes = m_bound.find<NotesWindow>(window))
        notes->close();
}

// ----- formula diagnosis

void ToolCommands::openDiagnosis(DocumentWindow* window, int row) {
    // Only one diagnosis window exists at a time.
    DiagnosisWindow* open = DiagnosisWindow::instance();
    if (open && m_bound.documentOf(open) != window)
        open->retire(); // about another document; replaced by a new one
    DiagnosisWindow* d = DiagnosisWindow::open(window->detailHistory(), row, &m_main);
    // open() returned the window already bound to this document, so binding and connecting again
    // would double the connections.
    if (m_bound.documentOf(d) == window)
        return; // restored
    // Each time the document changes, the callback points the window at that document's detail
    // history, or at none when the document is gone.
    m_bound.bind(d, window, DocumentToolWindows::WhenGone::Close, [d](DocumentWindow* doc) {
        d->setHistory(doc ? &doc->detailHistory() : nullptr);
    });
    // The document window is the connection's context, so the connection ends when that window is
    // destroyed.
    connect(d, &DiagnosisWindow::applied, window, [window](int col, int row) {
        window->detailGrid()->setCurrentCell(col, row);
        window->detailGrid()->setFocus();
    });
}

// ----- editing tools

void ToolCommands::insertCopiedRows() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    // Works only on the detail page.
    if (!window || window->currentPage() != Page::Detail)
        return;
    SheetGrid* grid = window->detailGrid();
    Sheet& sheet = window->document().detail;
    const QString text = QApplication::clipboard()->text();
    // The number of rows to insert is the number of lines parsed from the clipboard; an empty
    // clipboard does nothing.
    const qsizetype count = fromTabSeparated(text).size();
    if (count == 0)
        return;
    if (grid->isEditing())
        grid->commitEditor();
    const CellRange r = sheet.selectionRect();
    // Never inserts above the fixed header rows: with one fixed row and the selection at row 0,
    // the rows go in at row 1. A selection below the last row does nothing.
    const int top = std::max(r.top, sheet.fixedRows());
    if (top >= sheet.rowCount())
        return;
    // Rows copied whole go in whole, whatever column the cursor is in; a
    // block of cells goes in at the cursor.
    const bool wholeRows = holdsWholeRows(text);
    SheetHistory& history = window->detailHistory();
    // The step object stays alive until the function returns, around both insertRows and
    // pasteText.
    HistoryStep step(&history);
    history.insertRows(top, int(count));
    // With 3 copied rows and the selection at row 5, rows 5 to 7 are inserted and the paste starts
    // at row 5, in the first free column for whole rows or else in the selection's left column.
    grid->setCurrentCell(wholeRows ? sheet.fixedColumns() : std::max(r.left, sheet.fixedColumns()),
                         top);
    grid->pasteText(text, wholeRows);
}

void ToolCommands::batchRename() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    if (!window)
        return;
    BatchRenameWindow* w = BatchRenameWindow::open(window->document(), window->detailHistory(),
                                                   m_main.messages(), &m_main);
    // Bound on every call; the callback hands the window the next document and its history, or
    // null for both.
    m_bound.bind(w, window, DocumentToolWindows::WhenGone::Close, [w](DocumentWindow* doc) {
        w->setDocument(doc ? &doc->document() : nullptr, doc ? &doc->detailHistory() : nullptr);
    });
}

DataFilterWindow* ToolCommands::openDataFilter() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    if (!window)
        return nullptr;
    // Chosen with another document active, it leaves the old one whole and
    // filters this one.
    DataFilterWindow* w = DataFilterWindow::open(window->document().detail, m_main.messages(), &m_main);
    m_bound.bind(w, window, DocumentToolWindows::WhenGone::Close, [w](DocumentWindow* doc) {
        w->setSheet(doc ? &doc->document().detail : nullptr);
    });
    return w;
}

// ----- libraries

void ToolCommands::addCommonItems() {
    if (DocumentLibraries* libraries = DocumentLibraries::of(m_main.activeDocumentWindow()))
        libraries->addCommonItems();
}

void ToolCommands::findQuota() {
    DocumentLibraries* libraries = DocumentLibraries::of(m_main.activeDocumentWindow());
    if (!libraries)
        return;
    QString text;
    // Searches only when the question is answered with true.
    if (m_askText(&m_main, QStringLiteral("定额模糊查找"), QStringLiteral("请输入您要查找的关键词"), text))
        libraries->findQuota(text);
}

ProjectItemListWindow* ToolCommands::openProjectItems() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    if (!window)
        return nullptr;
    const bool fresh = !m_projectItems;
    if (fresh) {
        // Created with no sheet; the binding below supplies one. Deleted on close, so the QPointer
        // becomes null and the next call builds a new list.
        m_projectItems = new ProjectItemListWindow(nullptr, &m_main);
        m_projectItems->setAttribute(Qt::WA_DeleteOnClose);
        // The chosen entry goes to whatever document is active when it is picked.
        connect(m_projectItems, &ProjectItemListWindow::entryChosen, this, [this](const ItemLine& entry) {
            if (DocumentLibraries* libraries = DocumentLibraries::of(m_main.activeDocumentWindow()))
                libraries->applyProjectItem(entry);
        });
    }
    // A snapshot of the document it is bound to, taken anew on each move.
    ProjectItemListWindow* list = m_projectItems;
    // FollowActive: when the bound document goes, the list moves on and rereads that document's
    // detail sheet.
    m_bound.bind(list, window, DocumentToolWindows::WhenGone::FollowActive, [list](DocumentWindow* doc) {
        list->setSheet(doc ? &doc->document().detail : nullptr);
        list->refresh();
    });
    if (fresh)
        list->placeOnScreen();
    list->showNormal();
    list->raise();
    return list;
}

void ToolCommands::sortSummary() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    if (!window)
        return;
    SummarySortDialog dialog(&m_main);
    // Nothing is sorted when m_bound.exec() returns false for this window.
    if (!m_bound.exec(dialog, window))
        return;
    Document& doc = window->document();
    {
        // The sort alone goes into the summary history step; the step closes before reverseLookup
        // runs.
        HistoryStep step(&window->summaryHistory());
        applyitem::sortSummary(doc.summary, dialog.column());
    }
    reverseLookup(doc, doc.summary.currentRow());
}

void ToolCommands::maintainQuotaLibraries() {
    const int count = scanLibraries();
    QString text = QStringLiteral("定额库目录：%1\r\r已找到 %2 个定额库，定额库列表已更新。")
                       .arg(QDir::toNativeSeparators(libraryFolder()))
                       .arg(count);
    // Each document keeps its library; one whose library is gone is told which it has now.
    for (DocumentWindow* window : m_main.documentWindows()) {
        DocumentLibraries* libraries = DocumentLibraries::of(window);
        // Documents whose libraries are not loaded are skipped.
        if (!libraries || !libraries->isLoaded())
            continue;
        QuotaLibraryPane* pane = libraries->quotaPane();
        // Empty when no library was selected, so refilling the selector of such a document adds
        // nothing to the message.
        const QString before = pane->isLibrarySelected() ? pane->selector()->currentText() : QString();
        const QString after = pane->fillSelector();
        // Before "A" and after "B": a line naming the document's file name and both libraries is
        // added to the message.
        if (!before.isEmpty() && after != before)
            text += QStringLiteral("\r\r") +
                    librarytexts::libraryReplaced(QFileInfo(window->caption()).fileName(), before, after);
    }
    m_main.messages().information(text);
}

void ToolCommands::importQuotaBook() {
    QuotaBookImportDialog dialog(libraryFolder(), m_main.messages(), &m_main);
    Dialogs* dialogs = &m_main.dialogs();
    // Captures the dialogs object rather than this.
    dialog.setAskSourcePath([dialogs](QWidget* parent) {
        return dialogs->openFile(parent, QStringLiteral("导入定额库"), QString(),
                                 QStringLiteral("Excel 或 CSV 文件(*.xls *.xlsx *.csv)"));
    });
    // Selectors are refilled only after an accepted import.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new library is offered in every document window's selector.
    for (DocumentWindow* window : m_main.documentWindows())
        if (DocumentLibraries* libraries = DocumentLibraries::of(window); libraries && libraries->isLoaded())
            libraries->quotaPane()->fillSelector();
}

void ToolCommands::maintainCommonItems() {
    CommonItemsDialog dialog(ProgramFolder::dataFile(QString::fromUtf16(commonitems::FileName)),
                             m_main.messages(), &m_main);
    dialog.setAskText(m_askText);
    dialog.exec();
}

MaterialLibraryWindow* ToolCommands::openMaterialLibrary() {
    // Built once while the window lives; it deletes itself on close, and the QPointer then lets
    // the next call build and centre a new one.
    if (!m_materials) {
        m_materials = new MaterialLibraryWindow(
            ProgramFolder::dataFile(QString::fromUtf16(materiallibrary::FileName)), m_main.messages(), &m_main);
        m_materials->setAttribute(Qt::WA_DeleteOnClose);
        keepAboveMain(m_materials);
        Dialogs* dialogs = &m_main.dialogs();
        m_materials->setAskExportPath([dialogs](QWidget* parent) {
            return dialogs->saveFile(parent, QStringLiteral("导出钢材库"), QString(),
                                    QStringLiteral("禾木主材库(*.ZCK)"), QStringLiteral("ZCK"));
        });
        if (QScreen* screen = m_main.screen())
            m_materials->move(screen->availableGeometry().center() - m_materials->rect().center());
    }
    // showNormal() also brings back a minimized window.
    m_materials->showNormal();
    m_materials->raise();
    return m_materials;
}

// ----- trace, comparison and backups

TracePanel* ToolCommands::openTrace() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    if (!window)
        return nullptr;
    if (!m_trace) {
        m_trace = new TracePanel(&m_main);
        // Docked on the right once; later calls only rebind and show it.
        m_main.addDockWidget(Qt::RightDockWidgetArea, m_trace);
    }
    TracePanel* panel = m_trace;
    m_bound.bind(panel, window, DocumentToolWindows::WhenGone::FollowActive,
                 [panel](DocumentWindow* doc) { panel->setDocumentWindow(doc); });
    panel->show();
    panel->raise();
    return panel;
}

void ToolCommands::activeDocumentChanged(DocumentWindow* window) {
    // Switching to no document, or back to the one already bound, leaves the panel as it is.
    if (m_trace && window && m_bound.documentOf(m_trace) != window) {
        TracePanel* panel = m_trace;
        m_bound.bind(panel, window, DocumentToolWindows::WhenGone::FollowActive,
                     [panel](DocumentWindow* doc) { panel->setDocumentWindow(doc); });
    }
}

CompareWindow* ToolCommands::openCompare() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    // An empty path opens or shows the compare window without loading a file.
    return window ? compare(window, QString()) : nullptr;
}

CompareWindow* ToolCommands::compare(DocumentWindow* window, const QString& path) {
    CompareWindow* w = m_bound.find<CompareWindow>(window);
    // One compare window per document; reused if one is bound to it.
    if (!w) {
        w = new CompareWindow(m_main.messages(), m_main.dialogs(), &m_main);
        w->setAttribute(Qt::WA_DeleteOnClose);
        keepAboveMain(w);
        connect(w, &CompareWindow::printRequested, this,
                [this, w](const Sheet& table, const QString& caption) {
                    // Prints against the document the window is bound to at print time; nothing
                    // when it is gone.
                    if (DocumentWindow* doc = m_bound.documentOf(w))
                        outputcommands::previewTable(m_main, *doc, table, caption);
                });
        m_bound.bind(w, window, DocumentToolWindows::WhenGone::Close,
                     [w](DocumentWindow* doc) { w->setDocumentWindow(doc); });
    }
    // A non-empty path, as the backups window passes, starts a comparison with that file.
    if (!path.isEmpty())
        w->compareWith(path);
    w->show();
    w->raise();
    return w;
}

BackupsWindow* ToolCommands::openBackups() {
    DocumentWindow* window = m_main.activeDocumentWindow();
    if (!window)
        return nullptr;
    // An open backups window on this document is refreshed and shown rather than duplicated.
    if (BackupsWindow* open = m_bound.find<BackupsWindow>(window)) {
        open->refresh();
        open->show();
        open->raise();
        return open;
    }
    MainWindow& main = m_main;
    auto showing = [&main](const QString& path) -> DocumentWindow* {
        for (DocumentWindow* w : main.documentWindows())
            if (QFileInfo(w->caption()) == QFileInfo(path))
                return w;
        return nullptr;
    };
    BackupsWindow::Program program{
        .openReadOnly =
            [&main](const QString& path) {
                DocumentWindow* w = main.openDocument(path);
                // A null result from openDocument is returned unchanged.
                if (w)
                    w->makeReadOnly();
                return w;
            },
        .open = [&main](const QString& path) { return main.openDocument(path); },
        .windowShowing = showing,
        .closeWithoutSaving =
            [](DocumentWindow* w) {
                // Its lock goes now, not when the window is deleted later:
                // the restored file opens right after.
                w->makeReadOnly();
                w->setCloseWithoutAsking(true);
                // Closes the MDI subwindow that holds the document window.
                if (QWidget* sub = w->parentWidget())
                    sub->close();
            },
        .compare = [this](DocumentWindow* w, const QString& path) { compare(w, path); },
    };
    auto* w = new BackupsWindow(m_main.messages(), m_main.dialogs(), std::move(program), &m_main);
    w->setAttribute(Qt::WA_DeleteOnClose);
    keepAboveMain(w);
    m_bound.bind(w, window, DocumentToolWindows::WhenGone::Close,
                 [w](DocumentWindow* doc) { w->setDocumentWindow(doc); });
    w->show();
    return w;
}

} // namespace quantor
