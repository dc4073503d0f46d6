/*
 * One open take-off document. It owns the Document with its CalcEngine and DocumentEditor, and
 * shows the detail sheet, the summary sheet with its reverse-lookup sheet beneath, and a
 * collapsible left pane with the project index and the variable list. The constructor's order
 * matters: the engine and editor are built on m_doc before the grids are wired to the editor's
 * cell writers and histories, and the detail change relay comes last. The window reports status,
 * commands, messages and settings through its DocumentWindowHost and is the CalcHost that the
 * engine reports progress, notices and formula failures to. It also handles the file lock, the
 * save and close prompts and auto-save. m_summaryLine makes the reverse lookup rebuild only when
 * the summary line actually changes.
 */
#include "gui/document/documentwindow.h"

#include "engine/app/messages.h"
#include "engine/app/settings.h"
#include "engine/calc/subtotals.h"
#include "engine/calc/summary.h"
#include "engine/document/backgroundrules.h"
#include "engine/document/columns.h"
#include "engine/document/projectindex.h"
#include "engine/document/rowkind.h"
#include "engine/document/sheetsetup.h"
#include "engine/editing/documenteditor.h"
#include "engine/editing/sheethistory.h"
#include "engine/fileformat/documentlock.h"
#include "engine/fileformat/draftimport.h"
#include "engine/fileformat/filemessages.h"
#include "engine/libraries/units.h"
#include "engine/sheet/shownstyle.h"
#include "gui/document/documentwindowhost.h"
#include "gui/document/projectoverviewdialog.h"
#include "gui/document/summaryoptionsdialog.h"
#include "gui/editing/gridcommands.h"
#include "gui/sheetgrid/captionwidths.h"
#include "gui/sheetgrid/sheetgrid.h"
#include "gui/sheetgrid/sheetrowmeasurer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace quantor {

namespace {

// Item data roles on the tree items: the sheet row to jump to, and the index entry's type.
constexpr int RowRole = Qt::UserRole;
constexpr int TypeRole = Qt::UserRole + 1;
// The width the left pane takes when it is opened by command.
constexpr int LeftPaneWidth = 230;

// Icons are created on first request and cached per type. A type outside 0..4 is clamped to the
// nearest kind.
const QIcon& indexIcon(int type) {
    // Chapter, section, subsection, SUB row, variable; made once, since a
    // large document has tens of thousands of nodes.
    static const QStyle::StandardPixmap kinds[] = {
        QStyle::SP_DirIcon, QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogInfoView, QStyle::SP_FileIcon};
    // Kept for the whole run: icons must not outlive the application object.
    static QIcon* const icons = new QIcon[5];
    QIcon& icon = icons[std::clamp(type, 0, 4)];
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(kinds[std::clamp(type, 0, 4)]);
    return icon;
}

} // namespace

// Passes a sheet's changes to a function for as long as both live.
class DocumentWindow::ChangeRelay : public SheetObserver {
public:
    // Registers with the sheet at construction. The destructor unregisters only if the sheet has
    // not already reported its destruction, so either one may be destroyed first.
    ChangeRelay(Sheet& sheet, std::function<void(const SheetChange&)> f)
        : m_sheet(&sheet), m_f(std::move(f)) {
        sheet.addObserver(this);
    }
    ~ChangeRelay() override {
        if (m_sheet)
            m_sheet->removeObserver(this);
    }
    void sheetChanged(const Sheet&, const SheetChange& change) override { m_f(change); }
    void sheetDestroyed(const Sheet&) override { m_sheet = nullptr; }

private:
    Sheet* m_sheet;
    std::function<void(const SheetChange&)> m_f;
};

DocumentWindow::DocumentWindow(DocumentWindowHost& host, QWidget* parent)
    : QWidget(parent), m_host(host) {
    // An accepted close deletes the window, which runs the destructor below.
    setAttribute(Qt::WA_DeleteOnClose);
    // The engine calls back into this window as its CalcHost and reports through the host's
    // messages.
    m_calc = std::make_unique<CalcEngine>(m_doc, static_cast<CalcHost*>(this), &m_host.messages());
    m_editor = std::make_unique<DocumentEditor>(m_doc, *m_calc);
    // For example, notice() stores a text and marks it fresh. The next call here only clears the
    // flag, and the call after that clears the notice and puts 就绪 back.
    m_editor->setModifiedListener([this] {
        setWindowModified(isModified());
        // A notice tells of the step that just closed; the next one (an undo,
        // another edit) makes it untrue.
        if (std::exchange(m_noticeFresh, false) || m_notice.isEmpty())
            return;
        m_notice.clear();
        // While a cell editor is open, the state panel keeps showing 输入状态 and is not overwritten.
        if (!activeGrid()->isEditing())
            m_host.setStatusText(StatusPanel::State, readyText());
    });
    buildLayout();
    wireGrids();
    // Detail sheet changes feed detailSheetChanged for as long as both the sheet and the relay
    // live.
    m_detailRelay = std::make_unique<ChangeRelay>(
        m_doc.detail, [this](const SheetChange& c) { detailSheetChanged(c); });
    applySettings();
    // The timer is only created here. showEvent starts it through startAutoSave.
    m_autoSave = new QTimer(this);
    connect(m_autoSave, &QTimer::timeout, this, &DocumentWindow::autoSaveTick);
}

DocumentWindow::~DocumentWindow() {
    // Destroy: the open-window list forgets the path, the shadow file goes.
    m_host.documentWindowDestroyed(this);
    if (!m_caption.isEmpty())
        QFile::remove(DocumentFile::shadowPath(m_caption));
    // By C++ rules, m_doc is destroyed before the child grids, which QWidget deletes later.
    // Detaching the grids here keeps them from pointing into destroyed sheets.
    m_detailGrid->setSheet(nullptr);
    m_summaryGrid->setSheet(nullptr);
    m_lookupGrid->setSheet(nullptr);
}

// ----- layout

void DocumentWindow::buildLayout() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(m_splitter);

    // The left tabs are the splitter's index 0, and the page tabs below are index 1.
    m_leftTabs = new QTabWidget(m_splitter);
    // All four tabs side by side at the pane's width, without scroll arrows.
    m_leftTabs->tabBar()->setUsesScrollButtons(false);
    m_leftTabs->tabBar()->setElideMode(Qt::ElideNone);
    m_leftTabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 1px; }"));
    // " 工程 ": the project index.
    auto* project = new QWidget(m_leftTabs);
    auto* pl = new QVBoxLayout(project);
    pl->setContentsMargins(2, 2, 2, 2);
    m_indexTree = new QTreeWidget(project);
    m_indexTree->setHeaderLabels({QStringLiteral("名称")});
    m_indexTree->setObjectName(QStringLiteral("cxTreeIndex"));
    m_indexTree->setExpandsOnDoubleClick(false); // a double-click jumps; the arrow folds
    pl->addWidget(m_indexTree);
    auto* refreshIndex = new QPushButton(QStringLiteral("刷新工程目录"), project);
    pl->addWidget(refreshIndex);
    m_leftTabs->addTab(project, QStringLiteral(" 工程 "));
    // The quota library and common-item tabs stay empty until libraries are read.
    m_leftTabs->addTab(new QWidget(m_leftTabs), QStringLiteral(" 定额库 "));
    m_leftTabs->addTab(new QWidget(m_leftTabs), QStringLiteral(" 常用项 "));
    // " 变量 ": the variable list.
    auto* vars = new QWidget(m_leftTabs);
    auto* vl = new QVBoxLayout(vars);
    vl->setContentsMargins(2, 2, 2, 2);
    m_varTree = new QTreeWidget(vars);
    m_varTree->setObjectName(QStringLiteral("cxTreeVar"));
    m_varTree->setHeaderLabels({QStringLiteral("变量名"), QStringLiteral("变量值"),
                                QStringLiteral("名称列")});
    m_varTree->setRootIsDecorated(false);
    vl->addWidget(m_varTree);
    auto* buttons = new QHBoxLayout;
    auto* refreshVars = new QPushButton(QStringLiteral("刷新变量列表"), vars);
    auto* useVar = new QPushButton(QStringLiteral("调用变量"), vars);
    buttons->addWidget(refreshVars);
    buttons->addWidget(useVar);
    vl->addLayout(buttons);
    m_leftTabs->addTab(vars, QStringLiteral(" 变量 "));

    m_pages = new QTabWidget(m_splitter);
    // Tab order sets the Page values: the detail tab is index 0 and the summary tab index 1, and
    // currentPage casts the index directly.
    m_pages->setTabPosition(QTabWidget::South);
    m_detailGrid = new SheetGrid(m_pages);
    m_detailGrid->setObjectName(QStringLiteral("GridList"));
    m_pages->addTab(m_detailGrid, QStringLiteral("工程量明细"));

    auto* summaryPage = new QSplitter(Qt::Vertical, m_pages);
    m_summaryGrid = new SheetGrid(summaryPage);
    m_summaryGrid->setObjectName(QStringLiteral("GridSum"));
    auto* reverse = new QWidget(summaryPage);
    auto* rl = new QVBoxLayout(reverse);
    rl->setContentsMargins(0, 0, 0, 0);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("反查汇总项工程量明细"), reverse), 1);
    auto* printReverse = new QPushButton(QStringLiteral("打印反查出的明细表"), reverse);
    printReverse->setObjectName(QStringLiteral("打印反查出的明细表"));
    printReverse->setToolTip(QStringLiteral("打印反查出的明细表"));
    connect(printReverse, &QPushButton::clicked, this,
            [this] { m_host.runCommand(Cmd::PrintReverseLookup); });
    title->addWidget(printReverse);
    rl->addLayout(title);
    m_lookupGrid = new SheetGrid(reverse);
    m_lookupGrid->setObjectName(QStringLiteral("ReGrid"));
    rl->addWidget(m_lookupGrid);
    summaryPage->setStretchFactor(0, 3);
    summaryPage->setStretchFactor(1, 1);
    m_pages->addTab(summaryPage, QStringLiteral("工程量汇总"));

    // Extra width goes to the pages, not to the left pane.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setCollapsible(0, true);
    m_splitter->setSizes({0, 1000}); // the left pane starts collapsed

    connect(refreshIndex, &QPushButton::clicked, this, &DocumentWindow::rebuildIndex);
    connect(refreshVars, &QPushButton::clicked, this, &DocumentWindow::rebuildVariableList);
    connect(useVar, &QPushButton::clicked, this, &DocumentWindow::insertSelectedVariable);
    connect(m_indexTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { jumpToIndexItem(item); });
    connect(m_pages, &QTabWidget::currentChanged, this, &DocumentWindow::pageSwitched);
    // The handle widens to 8 once the pane is open and otherwise keeps its width. The host is told
    // the pane's open state after every drag.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const bool open = isLeftPaneOpen();
        m_splitter->setHandleWidth(open ? 8 : m_splitter->handleWidth());
        m_host.leftPaneToggled(this, open);
    });
}

void DocumentWindow::wireGrids() {
    const Settings& s = m_host.settings();
    m_detailGrid->setSheet(&m_doc.detail);
    // The background rule reads the colours from the settings at this moment; applySettings does
    // not replace it.
    m_detailGrid->setBackgroundRule(detailBackgroundRule(m_doc.detail, s.colours));
    // Whether a detail cell may be edited is decided per column and row by detailMayEdit. The
    // lookup grid, by contrast, is read-only throughout.
    m_detailGrid->setMayEdit([](int col, int row) { return detailMayEdit(col, row); });
    m_detailGrid->setDropDownList(detailcol::Unit, unitsList());
    m_detailGrid->setFormulaColumn(detailcol::Formula);
    m_detailGrid->setUnitColumn(detailcol::Unit);
    // Cell input goes through the editor's writer for each page, so typed values reach the engine
    // and that page's history.
    m_detailGrid->setCellWriter(&m_editor->writer(Page::Detail));
    m_detailGrid->setCellAutoComplete(s.cellAutoComplete);

    m_summaryGrid->setSheet(&m_doc.summary);
    m_summaryGrid->setBackgroundRule(summaryBackgroundRule(m_doc.summary, s.colours));
    m_summaryGrid->setCellWriter(&m_editor->writer(Page::Summary));
    // Widths and heights dragged at the header edges are undo steps.
    m_detailGrid->setLayoutRecorder([this](int first, int last, const std::function<void()>& f) {
        detailHistory().changeFormat(first, last, f);
    });
    m_summaryGrid->setLayoutRecorder([this](int first, int last, const std::function<void()>& f) {
        summaryHistory().changeFormat(first, last, f);
    });

    m_lookupGrid->setSheet(&m_doc.reverseLookup);
    m_lookupGrid->setRowNumbersFromText(true);
    m_lookupGrid->setMayEdit([](int, int) { return false; });

    connect(m_detailGrid, &SheetGrid::currentCellChanged, this, &DocumentWindow::detailCellChanged);
    for (SheetGrid* g : {m_detailGrid, m_summaryGrid})
        connect(g, &SheetGrid::editorOpened, this, [this] {
            // Opening an editor starts a new edit, so the notice of the previous step no longer
            // applies.
            m_notice.clear(); // a new edit begins
            m_host.setStatusText(StatusPanel::State, QStringLiteral("输入状态"));
        });
    connect(m_summaryGrid, &SheetGrid::currentCellChanged, this, &DocumentWindow::summaryCellChanged);
    for (SheetGrid* g : {m_detailGrid, m_summaryGrid})
        connect(g, &SheetGrid::editorClosed, this,
                [this] { m_host.setStatusText(StatusPanel::State, readyText()); });
    connect(m_detailGrid, &SheetGrid::selectionDragged, this, [this] { selectionDragged(Page::Detail); });
    connect(m_summaryGrid, &SheetGrid::selectionDragged, this, [this] { selectionDragged(Page::Summary); });
    // A double click in the lookup grid jumps to the detail row that the current lookup line
    // names.
    connect(m_lookupGrid, &SheetGrid::cellDoubleClicked, this, &DocumentWindow::jumpToDetailRow);
    connect(m_detailGrid, &SheetGrid::contextMenuRequested, this,
            [this](const QPoint& pos) { showContextMenu(Page::Detail, pos); });
    connect(m_summaryGrid, &SheetGrid::contextMenuRequested, this,
            [this](const QPoint& pos) { showContextMenu(Page::Summary, pos); });
}

// The entries run the main window's commands, as their menu entries would.
void DocumentWindow::showContextMenu(Page page, const QPoint& globalPos) {
    QMenu menu(this);
    // A null entry in contextMenu(page) becomes a separator. Whether an entry is enabled is
    // decided once, when the menu is built.
    for (const std::optional<Cmd>& entry : contextMenu(page)) {
        if (!entry) {
            menu.addSeparator();
            continue;
        }
        const CommandInfo& info = commandInfo(*entry);
        QAction* a = menu.addAction(QIcon(info.icon), info.contextText());
        a->setEnabled(info.available());
        connect(a, &QAction::triggered, this, [this, id = *entry] { m_host.runCommand(id); });
    }
    menu.exec(globalPos);
}

// The comment edit and the blank-row deletion below both run on the detail grid under the detail
// history.
void DocumentWindow::editComment() { editCellComment(*m_detailGrid, &detailHistory(), this); }

void DocumentWindow::deleteBlankRows() {
    quantor::deleteBlankRows(*m_detailGrid, &detailHistory(), m_host.messages());
}

void DocumentWindow::extractSubTables() {
    {
        // The scope ends before summaryRebuilt and the page switch, so only the extraction itself
        // falls inside this history step.
        HistoryStep step(&summaryHistory());
        quantor::extractSubTables(m_doc, this);
    }
    summaryRebuilt();
    setCurrentPage(Page::Summary);
}

void DocumentWindow::applySettings() {
    const Settings& s = m_host.settings();
    for (SheetGrid* g : {m_detailGrid, m_summaryGrid, m_lookupGrid})
        g->setExplanColor(s.colours.explan);
    m_detailGrid->setEnterMove(s.enterMove);
    m_detailGrid->setAutoMulSign(s.typeStarAsTimes);
    m_detailGrid->setAutoDivSign(s.typeSlashAsDivide);
    // Reads the engine's current settings and changes only the fields taken from Settings, so its
    // other calculation settings are kept.
    CalcSettings c = m_calc->settings();
    c.realTimeCalc = s.realTimeCalc;
    c.openDiagnosisOnError = s.openDiagnosisOnError;
    c.rebuildSummaryOnShow = s.rebuildSummaryOnShow;
    c.colours = s.colours;
    m_calc->setSettings(c);
}

void DocumentWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show applies the sheet looks and starts auto-save. Later shows, such as a
    // restore from minimised, do nothing extra.
    if (m_shown)
        return;
    m_shown = true;
    applySheetLooks();
    startAutoSave();
}

// The summary's 备注 wraps (one rule with the command line's print); rows
// it makes taller are fitted here.
void DocumentWindow::wrapSummaryRemarks() {
    Sheet& s = m_doc.summary;
    // The remarks are wrapped and the rows measured inside one bulk update of the summary sheet.
    BulkUpdate bulk(s);
    const bool changed = quantor::wrapSummaryRemarks(s);
    // Measured here: the sheet may not know the grid's measurer yet.
    if (changed) {
        const SheetRowMeasurer measurer;
        // Starts below the fixed rows and checks only rows with a remark. A row's height only
        // grows here, never shrinks.
        for (int r = s.fixedRows(); r < s.rowCount(); ++r) {
            if (s.text(summarycol::Remark, r).isEmpty())
                continue;
            const int needed = measurer.rowHeight(s, r);
            if (needed > s.rowHeight(r))
                s.setRowHeight(r, needed);
        }
    }
}

// Font, size and row heights of the settings on the three sheets; the
// captions of the shown sheets stay whole in that font.
void DocumentWindow::applySheetLooks() {
    const SheetLook look = m_host.settings().sheetLook();
    // The print sheet takes the same look, and row heights are recomputed in each sheet after its
    // look changes.
    for (Sheet* sheet : {&m_doc.detail, &m_doc.summary, &m_doc.print}) {
        BulkUpdate bulk(*sheet);
        applySheetLook(*sheet, look);
        sheet->recomputeRowHeights();
    }
    // Only the detail and summary sheets are widened to fit their captions.
    fitColumnsToCaptions(m_doc.detail);
    fitColumnsToCaptions(m_doc.summary);
    wrapSummaryRemarks();
}

// ----- caption, new, load, save, close

void DocumentWindow::setCaption(const QString& path) {
    // The caption is also the file path used for saving, locking and the shadow file. "[*]" is
    // where Qt shows the modified mark set by setWindowModified.
    m_caption = path;
    setWindowTitle(path + (m_readOnly ? QStringLiteral(" [只读]") : QString()) + QStringLiteral("[*]"));
}

bool DocumentWindow::isModified() const { return m_editor->isModified(); }

bool DocumentWindow::needsSaving() const {
    // A new document is not on disk yet: closing it still asks.
    return isModified() || !QFileInfo::exists(m_caption);
}

void DocumentWindow::setUpNew(const QString& path) {
    // Setting up the document, the index and the variable list all come before markSaved, so none
    // of them count as unsaved changes.
    m_doc.setUpNew(path);
    // Setting up the sheets cleared the look the window was shown with.
    applySheetLooks();
    rebuildIndex();
    rebuildVariableList();
    m_editor->markSaved();
    refreshStatus();
}

LoadResult DocumentWindow::load(const QString& path) {
    const LoadResult result = DocumentFile::load(m_doc, path, &m_host.messages());
    // A failed load sets the window to close without the save question.
    if (!result.ok())
        m_closeWithoutAsking = true;
    // The layout pass runs whenever the loader reported no open error, even if the result is not
    // ok.
    if (result.openError.isEmpty()) {
        applySheetLook(m_doc.print, m_host.settings().sheetLook());
        // Stored heights and widths were measured with another screen's
        // fonts: rows not sized by hand take the height their text needs
        // here, and columns whose caption would be cut off are widened.
        for (Sheet* sheet : {&m_doc.detail, &m_doc.summary}) {
            BulkUpdate bulk(*sheet);
            sheet->recomputeRowHeights();
            fitColumnsToCaptions(*sheet);
        }
        wrapSummaryRemarks();
        // The host is told the document's number pattern may have changed.
        m_host.patternChanged(this);
        rebuildIndex();
        rebuildVariableList();
    }
    // In every case the loaded state counts as saved.
    m_editor->markSaved();
    refreshStatus();
    return result;
}

bool DocumentWindow::importDraft(const QString& draftPath, QString* message) {
    // On failure, the reason goes to message if the caller passed one, and nothing is
    // recalculated.
    const DraftImportResult r = DraftImport::import(m_doc, draftPath, &m_host.messages());
    if (!r.ok) {
        if (message)
            *message = r.message;
        return false;
    }
    // The imported rows are recalculated, then the index and variable list are rebuilt from them.
    m_calc->fullRecalculation();
    rebuildIndex();
    rebuildVariableList();
    return true;
}

// A lock that is free or in any state other than held by another becomes the window's lock. When
// another holder has it, Yes makes the window read-only without a lock, and No returns false with
// m_lock left as it was.
bool DocumentWindow::claimFile(const QString& path) {
    auto lock = std::make_unique<DocumentLock>(path);
    m_readOnly = false;
    if (lock->acquire() == DocumentLock::State::HeldByOther) {
        if (m_host.messages().question(filemessages::openReadOnlyQuestion(path, lock->holder()),
                                       Messages::YesNo, Messages::Warning) != Messages::Yes)
            return false;
        m_readOnly = true;
        lock.reset();
    }
    m_lock = std::move(lock);
    return true;
}

void DocumentWindow::makeReadOnly() {
    // Dropping the lock releases the file. Setting the caption again adds the [只读] mark to the
    // title.
    m_readOnly = true;
    m_lock.reset();
    setCaption(m_caption);
}

SaveResult DocumentWindow::save(const QString& path) {
    // Open editors are committed first so text still being typed goes into the file.
    for (SheetGrid* g : {m_detailGrid, m_summaryGrid})
        if (g->isEditing())
            g->commitEditor();
    // Saving a read-only window to its own path is refused. Saving to another path needs a lock on
    // that path first, and is refused if someone else holds it.
    const bool ownFile = path == m_caption;
    if (ownFile && m_readOnly)
        return {SaveResult::NotCreated, filemessages::readOnlyNotSaved(path), {}};
    std::unique_ptr<DocumentLock> newLock;
    if (!ownFile) {
        newLock = std::make_unique<DocumentLock>(path);
        if (newLock->acquire() == DocumentLock::State::HeldByOther)
            return {SaveResult::NotCreated, filemessages::targetLocked(path, newLock->holder()), {}};
    }
    SaveOptions options;
    // Backup rotation and its generation and day limits come from the settings at save time.
    options.rotateBackups = m_host.settings().createBackups;
    options.backupLimits = {m_host.settings().backupGenerations, m_host.settings().backupDays};
    const SaveResult r = DocumentFile::save(m_doc, path, options);
    if (r.ok())
        m_editor->markSaved();
    // After a successful save-as, the new lock replaces the old one, which unique_ptr releases,
    // and the window becomes writable. The caption is not changed here.
    if (r.ok() && newLock) {
        m_lock = std::move(newLock);
        m_readOnly = false;
    }
    return r;
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    // The question is skipped when the window was marked to close without asking or has nothing to
    // save.
    if (m_closeWithoutAsking || !needsSaving()) {
        event->accept();
        return;
    }
    const QString question = QStringLiteral("禾木安装算量文件：\n\n") + m_caption +
                             QStringLiteral("\n\n内容已被更改,在关闭前保存此文件吗?");
    // Yes saves to the caption path, No closes without saving, and Cancel or any other answer
    // keeps the window open.
    switch (m_host.messages().question(question, Messages::YesNoCancel, Messages::Warning)) {
    case Messages::Yes: {
        // A save that failed keeps the window open: closing it would lose
        // the work the user just asked to keep.
        const SaveResult r = save(m_caption);
        if (!r.ok()) {
            // A file that could not be created is reported as an error; other failures are
            // reported as information.
            if (r.status == SaveResult::NotCreated)
                m_host.messages().error(r.message);
            else
                m_host.messages().information(r.message);
            event->ignore();
            return;
        }
        m_host.busyDisplay(200);
        event->accept();
        return;
    }
    case Messages::No: event->accept(); return;
    default: event->ignore(); return;
    }
}

// ----- pages, sheets

Page DocumentWindow::currentPage() const { return Page(m_pages->currentIndex()); }

// The cast relies on the Page values matching the tab order set in buildLayout.
void DocumentWindow::setCurrentPage(Page page) { m_pages->setCurrentIndex(int(page)); }

// Any page other than the summary counts as the detail page.
SheetGrid* DocumentWindow::activeGrid() const {
    return currentPage() == Page::Summary ? m_summaryGrid : m_detailGrid;
}

Sheet& DocumentWindow::activeSheet() {
    return currentPage() == Page::Summary ? m_doc.summary : m_doc.detail;
}

SheetHistory& DocumentWindow::detailHistory() { return m_editor->history(Page::Detail); }

SheetHistory& DocumentWindow::summaryHistory() { return m_editor->history(Page::Summary); }

SheetHistory& DocumentWindow::activeHistory() { return m_editor->history(currentPage()); }

// The index follows the page being shown, so it is rebuilt on every switch.
void DocumentWindow::pageSwitched(int tab) {
    const Page page = Page(tab);
    m_notice.clear();
    rebuildIndex();
    if (page == Page::Summary) {
        // Showing the summary may open the options dialog or rebuild the summary, depending on
        // what the editor reports.
        const SummaryPageAction action = m_editor->summaryPageShown(this);
        if (action == SummaryPageAction::OpenOptionsDialog)
            showSummaryOptions();
        else if (action == SummaryPageAction::Rebuilt)
            summaryRebuilt();
        // The lookup shows the line the summary page opens on.
        const int line = m_doc.summary.currentRow();
        if (line != m_summaryLine && line >= 1) {
            m_summaryLine = line;
            reverseLookup(m_doc, line);
        }
    }
    refreshStatus();
    emit pageChanged(page);
    emit activeSheetCellChanged();
}

void DocumentWindow::setPattern(const QString& pattern) {
    // The open detail editor is committed first so its text is recalculated under the new pattern.
    if (m_detailGrid->isEditing())
        m_detailGrid->commitEditor();
    m_doc.patternText = pattern;
    m_editor->documentTextsChanged();
    // Not an undo step: no step before it fits numbers written another way.
    m_calc->fullRecalculation();
}

void DocumentWindow::fullRecalculation() {
    if (m_detailGrid->isEditing())
        m_detailGrid->commitEditor();
    // The same commit happens before recalculating, so text still in the editor takes part.
    m_editor->recalculate();
}

bool DocumentWindow::showSummaryOptions() {
    // The dialog starts on the mode and sort stored in the summary sheet. If it is cancelled,
    // nothing is rebuilt and the result is false.
    SummaryOptionsDialog dialog(storedSummaryMode(m_doc.summary), storedSummarySort(m_doc.summary),
                                this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    buildSummary(dialog.mode(), dialog.sort());
    return true;
}

void DocumentWindow::buildSummary(SummaryMode mode, SummarySort sort) {
    m_editor->buildSummary(mode, sort, this);
    if (currentPage() != Page::Summary) {
        // Signals are blocked so pageSwitched does not run and ask the editor about showing the
        // summary again. pageChanged is emitted by hand instead.
        const QSignalBlocker block(m_pages);
        setCurrentPage(Page::Summary);
        emit pageChanged(Page::Summary);
    }
    summaryRebuilt();
    rebuildIndex();
    refreshStatus();
}

// A rebuilt summary shows from its first line, and the lookup follows the
// line that is current now, not the one of the old summary.
void DocumentWindow::summaryRebuilt() {
    wrapSummaryRemarks();
    m_summaryGrid->scrollToRow(0);
    m_summaryGrid->horizontalScrollBar()->setValue(0);
    const Sheet& s = m_doc.summary;
    // min(1, rowCount-1) is 0 when the summary has only its caption row, so no cell is set, and 1
    // otherwise. The lookup is rebuilt for that line either way.
    const int line = std::min(1, s.rowCount() - 1);
    if (line >= 1)
        m_summaryGrid->setCurrentCell(std::max(s.currentColumn(), 1), line);
    m_summaryLine = line;
    reverseLookup(m_doc, line);
    m_lookupGrid->scrollToRow(0);
}

void DocumentWindow::showOverviewDialog() {
    ProjectOverviewDialog dialog(m_doc.overviewRecord, this);
    // The record is replaced and the editor told only when the dialog is accepted and its record
    // differs from the stored one.
    if (dialog.exec() == QDialog::Accepted && dialog.record() != m_doc.overviewRecord) {
        m_doc.overviewRecord = dialog.record();
        m_editor->documentTextsChanged();
    }
}

// The notes are replaced and the editor is told the document's texts changed.
void DocumentWindow::setNotes(const QByteArray& notes) {
    m_doc.notes = notes;
    m_editor->documentTextsChanged();
}

// ----- left pane

bool DocumentWindow::isLeftPaneOpen() const { return m_splitter->sizes().value(0) > 0; }

void DocumentWindow::setLeftPaneOpen(bool open) {
    // Total is at least LeftPaneWidth+200. For example, a splitter 300 wide gives sizes {230,
    // 200}, so the pages never get less than 200 when the pane opens.
    const int total = std::max(m_splitter->width(), LeftPaneWidth + 200);
    m_splitter->setSizes(open ? QList<int>{LeftPaneWidth, total - LeftPaneWidth}
                              : QList<int>{0, total});
}

void DocumentWindow::rebuildIndex() {
    const Page page = currentPage();
    // The page the index was built from is kept, so a double click jumps into that sheet.
    m_indexPage = page;
    m_indexTree->setUpdatesEnabled(false);
    m_indexTree->clear();
    const QVector<IndexEntry> entries =
        page == Page::Summary ? buildSummaryIndex(m_doc.summary) : buildDetailIndex(m_doc.detail);
    QVector<QTreeWidgetItem*> items;
    items.reserve(entries.size());
    for (const IndexEntry& e : entries) {
        // e.parent is the index of an earlier entry, so parents must come before their children.
        // items holds the tree items at the same indices.
        QTreeWidgetItem* item = e.parent >= 0 ? new QTreeWidgetItem(items[e.parent])
                                              : new QTreeWidgetItem(m_indexTree);
        item->setText(0, e.text);
        item->setIcon(0, indexIcon(e.type));
        item->setData(0, RowRole, e.row);
        item->setData(0, TypeRole, e.type);
        items.append(item);
    }
    m_indexTree->expandAll();
    m_indexTree->setUpdatesEnabled(true);
}

void DocumentWindow::rebuildVariableList() {
    m_varTree->setUpdatesEnabled(false);
    m_varTree->clear();
    for (const VariableEntry& v : buildVariableList(m_doc.detail)) {
        // Each variable row gets the variable icon (type 4) and its detail row.
        auto* item = new QTreeWidgetItem(m_varTree, {v.name, v.value, v.item});
        item->setIcon(0, indexIcon(4));
        item->setData(0, RowRole, v.row);
    }
    // Name and value as wide as they need; 名称列 takes the rest.
    m_varTree->resizeColumnToContents(0);
    m_varTree->resizeColumnToContents(1);
    m_varTree->setUpdatesEnabled(true);
}

void DocumentWindow::jumpToIndexItem(QTreeWidgetItem* item) {
    if (!item)
        return;
    const int row = item->data(0, RowRole).toInt();
    SheetGrid* grid = m_indexPage == Page::Summary ? m_summaryGrid : m_detailGrid;
    // Summary entries land on the code column, and detail entries on the name column.
    const int col = m_indexPage == Page::Summary ? summarycol::Code : detailcol::Name;
    grid->scrollToRow(row);
    grid->setCurrentCell(col, row);
    grid->setFocus();
}

void DocumentWindow::insertSelectedVariable() {
    QTreeWidgetItem* item = m_varTree->currentItem();
    // Only works on the detail page and with a variable selected.
    if (!item || currentPage() != Page::Detail)
        return;
    const QString name = item->text(0);
    // With the formula editor open, the name joins the text being typed; otherwise it joins the
    // current row's formula as an undoable input. For example, "a*2" with variable L becomes
    // "a*2+L", and an empty formula becomes just "L".
    if (m_detailGrid->isEditing() && m_detailGrid->editorColumn() == detailcol::Formula) {
        const QString text = m_detailGrid->editorText();
        m_detailGrid->setEditorText(text.isEmpty() ? name : text + u'+' + name);
        return;
    }
    const int row = m_doc.detail.currentRow();
    const QString text = m_doc.detail.text(detailcol::Formula, row);
    undoableCellInput(&detailHistory(), detailcol::Formula, row,
                      text.isEmpty() ? name : text + u'+' + name);
}

// ----- status bar and the sheets' signals

void DocumentWindow::refreshStatus() {
    // Refreshes all four panels for the active page. The selection sum is cleared, and row values
    // show only on the detail page.
    const Sheet& s = activeSheet();
    const bool editing = activeGrid()->isEditing();
    m_host.setStatusText(StatusPanel::State,
                         editing ? QStringLiteral("输入状态") : readyText());
    m_host.setStatusText(StatusPanel::Position, cellPositionText(s.currentRow(), s.currentColumn()));
    m_host.setStatusText(StatusPanel::SelectionSum, QString());
    m_host.setStatusText(StatusPanel::RowValues, currentPage() == Page::Detail
                                                     ? rowValuesText(m_doc.detail, s.currentRow())
                                                     : QString());
}

// Several writes to the detail sheet refresh the row figures once.
void DocumentWindow::detailSheetChanged(const SheetChange& change) {
    // Other change kinds do not touch the row figures.
    if (change.kind == SheetChange::Cells || change.kind == SheetChange::RowsInserted ||
        change.kind == SheetChange::RowsRemoved || change.kind == SheetChange::Reset) {
        // Only the first change schedules an update, and later ones return while it is pending.
        // Changes made while the summary page shows are skipped, since switching pages calls
        // refreshStatus anyway.
        if (m_rowValuesPending || currentPage() != Page::Detail)
            return;
        m_rowValuesPending = true;
        QTimer::singleShot(0, this, [this] {
            m_rowValuesPending = false;
            // The page is checked again when the update runs, because it may have changed in
            // between.
            if (currentPage() == Page::Detail)
                m_host.setStatusText(StatusPanel::RowValues,
                                     rowValuesText(m_doc.detail, m_doc.detail.currentRow()));
        });
    }
}

void DocumentWindow::showStatusForDetail(int col, int row) {
    m_host.setStatusText(StatusPanel::State, readyText());
    m_host.setStatusText(StatusPanel::Position, cellPositionText(row, col));
    m_host.setStatusText(StatusPanel::SelectionSum, QString());
    m_host.setStatusText(StatusPanel::RowValues, rowValuesText(m_doc.detail, row));
}

// The panels show the page on show: a command may move the cursor of the
// other page's sheet (SUB from the summary page, a summary rebuilt).
void DocumentWindow::detailCellChanged(int col, int row) {
    if (currentPage() == Page::Detail)
        showStatusForDetail(col, row);
    emit activeSheetCellChanged();
}

void DocumentWindow::summaryCellChanged(int col, int row) {
    // The state and position panels follow the summary only while its page shows. The lookup
    // follows the summary row whatever page is shown.
    if (currentPage() == Page::Summary) {
        m_host.setStatusText(StatusPanel::State, readyText());
        m_host.setStatusText(StatusPanel::Position, cellPositionText(row, col));
        m_host.setStatusText(StatusPanel::SelectionSum, QString());
    }
    if (row != m_summaryLine) {
        m_summaryLine = row;
        reverseLookup(m_doc, row);
    }
    emit activeSheetCellChanged();
}

void DocumentWindow::selectionDragged(Page page) {
    const Sheet& sheet = page == Page::Summary ? m_doc.summary : m_doc.detail;
    const CellRange r = sheet.selectionRect();
    if (page == Page::Detail) {
        // On the detail page, a drag over several rows of the subtotal or quantity column shows
        // their sum, and any other column shows 求和:0. A single-row drag in those two columns
        // leaves the panel as it was.
        if ((r.left == detailcol::Subtotal || r.left == detailcol::Quantity) && r.bottom > r.top)
            m_host.setStatusText(StatusPanel::SelectionSum, selectionSum(sheet, r.left, r.top, r.bottom, m_doc.pattern()));
        else if (r.left != detailcol::Subtotal && r.left != detailcol::Quantity)
            m_host.setStatusText(StatusPanel::SelectionSum, QStringLiteral("求和:0"));
    } else if (r.left == summarycol::Quantity && r.bottom > r.top) {
        m_host.setStatusText(StatusPanel::SelectionSum, selectionSum(sheet, r.left, r.top, r.bottom, m_doc.pattern()));
    }
}

void DocumentWindow::jumpToDetailRow() {
    const Sheet& re = m_doc.reverseLookup;
    // A lookup with only its caption row has no detail row to go to.
    if (re.rowCount() <= 1)
        return;
    bool ok = false;
    // Column 0 of the lookup line holds the detail row number as text, and caption row 0 is never
    // used. For example, "17" selects detail row 17 if the detail sheet has more than 17 rows.
    const int row = re.text(0, std::max(1, re.currentRow())).toInt(&ok);
    if (!ok || row < 1 || row >= m_doc.detail.rowCount())
        return;
    setCurrentPage(Page::Detail);
    m_detailGrid->selectRows(row, row);
    m_detailGrid->ensureVisible(detailcol::Name, row);
    m_detailGrid->setFocus();
}

// ----- auto-save

void DocumentWindow::startAutoSave() {
    const Settings& s = m_host.settings();
    // Single-shot, so nothing fires while a save or question is running. For example, 10 minutes
    // arms the timer for 600000 ms. The timer is not armed when auto-save is off or the interval
    // is 0.
    if (s.autoSave && s.autoSaveMinutes > 0) {
        m_autoSave->setSingleShot(true);
        m_autoSave->start(s.autoSaveMinutes * 60000);
    }
}

void DocumentWindow::autoSaveTick() {
    // The timer is stopped during the question and the save, then armed again at the end whatever
    // the outcome, using the settings as they are then.
    m_autoSave->stop();
    bool save = true;
    if (m_host.settings().askBeforeAutoSave)
        save = m_host.messages().question(QStringLiteral("提醒：现在需要立即保存您的工作成果吗？"),
                                          Messages::YesNo) == Messages::Yes;
    if (save) {
        const bool editing = m_detailGrid->isEditing();
        // save commits an open detail editor, so the editor is opened again at the same caret
        // afterwards to let typing continue.
        const int caret = editing ? m_detailGrid->editorCaret() : 0;
        const SaveResult r = this->save(m_caption);
        if (r.ok())
            m_host.busyDisplay(200);
        else
            m_host.messages().information(r.message);
        if (editing)
            m_detailGrid->openEditor(caret);
    }
    startAutoSave();
}

// ----- CalcHost


void DocumentWindow::statusText(const QString& text) {
    m_host.setStatusText(StatusPanel::State, text);
    // Pending events except user input are processed, so the panel repaints during a long
    // calculation without letting the user act in the middle of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DocumentWindow::progressStarted(int maximum) { m_host.progressStarted(maximum); }
void DocumentWindow::progressMoved(int value) { m_host.progressMoved(value); }
void DocumentWindow::progressFinished() { m_host.progressFinished(); }

void DocumentWindow::notice(const QString& text) {
    // The fresh flag makes the modified listener skip one call before it clears the notice.
    m_notice = text;
    m_noticeFresh = true;
    m_host.setStatusText(StatusPanel::State, text);
}

QString DocumentWindow::readyText() const {
    return m_notice.isEmpty() ? QStringLiteral("就绪") : m_notice;
}
// A formula failure is passed on as a request to diagnose that detail row.
void DocumentWindow::formulaFailed(int row) { emit formulaDiagnosisRequested(row); }

} // namespace quantor
