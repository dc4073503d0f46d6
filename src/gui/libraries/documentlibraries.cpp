/*
 * Attaches the libraries to one document window. It puts a quota pane and a common-items tree with
 * a search box into the left tabs, handles drops on both sheet grids and Enter in the code
 * column's editor, and adds a material drop-down beside the detail sheet's name cell. It lives as
 * a named child of the window, so of() can find it again. File loading waits until the window is
 * first shown and then runs once from the event loop. Sheet changes are made through the sheet's
 * history, using applyitem functions, undoableCellInput or HistoryStep.
 */
#include "gui/libraries/documentlibraries.h"

#include "engine/app/programfolder.h"
#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "engine/libraries/applyitem.h"
#include "engine/libraries/commonitems.h"
#include "engine/libraries/librarylist.h"
#include "engine/libraries/materiallibrary.h"
#include "gui/document/documentwindow.h"
#include "gui/document/documentwindowhost.h"
#include "gui/libraries/commonitemstree.h"
#include "gui/libraries/materialpicker.h"
#include "gui/libraries/projectitemlistwindow.h"
#include "gui/libraries/quotalibrarypane.h"
#include "gui/sheetgrid/popupplacement.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QFrame>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Indices of the window's left tabs whose placeholder pages this object fills.
constexpr int QuotaTab = 1;
constexpr int CommonItemsTab = 2;

applyitem::Target targetOf(const DocumentWindow& w, const SheetGrid& grid) {
    // Any grid other than the summary grid counts as the detail sheet.
    return &grid == w.summaryGrid() ? applyitem::Target::Summary : applyitem::Target::Detail;
}

// Puts `content` into the placeholder page of a left-pane tab.
void fillTab(QTabWidget* tabs, int index, QWidget* content) {
    QWidget* page = tabs->widget(index);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
}

bool isPlainEnter(const QKeyEvent* key) {
    // The keypad flag is dropped so that keypad Enter counts like Return. Shift is allowed, but
    // Alt or Ctrl disqualify the key; for example, Ctrl+Return gives false.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(mods & (Qt::AltModifier | Qt::ControlModifier));
}

} // namespace

DocumentLibraries::DocumentLibraries(DocumentWindow& window, Messages& messages)
    : QObject(&window), m_window(window), m_messages(messages) {
    setObjectName(QStringLiteral("DocumentLibraries"));
    QTabWidget* tabs = window.leftTabs();
    m_quota = new QuotaLibraryPane(messages, tabs->widget(QuotaTab));
    m_quota->setLibraryFolder(ProgramFolder::dataFile(QString::fromUtf16(librarylist::FolderName)));
    fillTab(tabs, QuotaTab, m_quota);
    m_common = new CommonItemsTree(messages, tabs->widget(CommonItemsTab));
    m_commonSearch = new QLineEdit(tabs->widget(CommonItemsTab));
    m_commonSearch->setPlaceholderText(QStringLiteral("拼音首字母、全拼或名称"));
    fillTab(tabs, CommonItemsTab, m_commonSearch);
    // fillTab has already put the search box into the page's new layout, and the tree joins that
    // same layout below it.
    tabs->widget(CommonItemsTab)->layout()->addWidget(m_common);
    connect(m_commonSearch, &QLineEdit::textChanged, m_common, [this](const QString& text) {
        // A blank search text leaves the current node where it is.
        if (!text.trimmed().isEmpty())
            m_common->findText(text);
    });

    DocumentWindowHost* host = &window.host();
    connect(m_quota, &QuotaLibraryPane::progressStarted, this, [host](int max) { host->progressStarted(max); });
    connect(m_quota, &QuotaLibraryPane::progressMoved, this, [host](int v) { host->progressMoved(v); });
    connect(m_quota, &QuotaLibraryPane::progressFinished, this, [host] { host->progressFinished(); });
    connect(m_quota, &QuotaLibraryPane::itemActivated, this, &DocumentLibraries::applyItem);
    auto applyCommonItem = [this](const QString& text) {
        SheetHistory& history = m_window.activeHistory();
        // The text goes to the current cell of whichever sheet is active, through that sheet's
        // history.
        applyitem::appendToCurrentCell(history.sheet(), &history, text);
    };
    connect(m_common, &CommonItemsTree::itemActivated, this, applyCommonItem);
    // Enter in the search box applies the node the search selected, just as a double-click would.
    connect(m_commonSearch, &QLineEdit::returnPressed, this, [this, applyCommonItem] {
        if (const QTreeWidgetItem* item = m_common->currentItem())
            applyCommonItem(commonItemOf(item).text);
    });

    for (SheetGrid* grid : {window.detailGrid(), window.summaryGrid()}) {
        grid->setAcceptCellDrops(true);
        connect(grid, &SheetGrid::cellDropped, this,
                [this, grid](int col, int row, const QMimeData* data) { dropped(*grid, col, row, data); });
        connect(grid, &SheetGrid::editorOpened, this,
                [this, grid](int col, int) { editorOpened(grid, col); });
    }

    // The material drop-down: a button beside the name cell, opening the
    // window's own copy of the main-material tree.
    SheetGrid* detail = window.detailGrid();
    // A child of the detail viewport, so cell rectangles can place it directly. NoFocus keeps
    // clicks on it from taking focus away from the grid.
    m_materialButton = new QToolButton(detail->viewport());
    m_materialButton->setObjectName(QStringLiteral("MaterialDropDown"));
    m_materialButton->setArrowType(Qt::DownArrow);
    m_materialButton->setFocusPolicy(Qt::NoFocus);
    m_materialButton->hide();
    connect(m_materialButton, &QToolButton::clicked, this, &DocumentLibraries::openMaterials);
    // A Qt::Popup frame closes when the user clicks outside it; the picker fills the frame.
    m_materialPopup = new QFrame(&window, Qt::Popup);
    m_materialPopup->setFrameShape(QFrame::Box);
    m_picker = new MaterialPicker(m_materialPopup);
    auto* popupLayout = new QVBoxLayout(m_materialPopup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_picker);
    m_materialPopup->resize(320, 360);
    connect(m_picker, &MaterialPicker::materialPicked, this, &DocumentLibraries::materialPicked);
    connect(detail, &SheetGrid::currentCellChanged, this, &DocumentLibraries::placeMaterialButton);
    connect(detail, &SheetGrid::viewScrolled, this, &DocumentLibraries::placeMaterialButton);

    window.installEventFilter(this);
    // A window that is already visible will not send the Show event the filter waits for, so the
    // load is scheduled now.
    if (window.isVisible()) {
        m_loadStarted = true;
        QTimer::singleShot(0, this, &DocumentLibraries::load);
    }
}

DocumentLibraries* DocumentLibraries::of(DocumentWindow* window) {
    // Looks the object up by name among the window's direct children; returns null for a null
    // window.
    return window ? window->findChild<DocumentLibraries*>(QStringLiteral("DocumentLibraries"),
                                                          Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool DocumentLibraries::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Show && !m_loadStarted) {
        // After the creating command has finished, as the window's loader.
        m_loadStarted = true;
        QTimer::singleShot(0, this, &DocumentLibraries::load);
        // Returning false lets the window process its Show event as usual.
        return false;
    }
    // Key presses arrive from the editor's inner widgets that editorOpened registered. Only a
    // plain Enter inside an open cell editor of either grid is considered.
    if (event->type() == QEvent::KeyPress && isPlainEnter(static_cast<QKeyEvent*>(event))) {
        for (SheetGrid* grid : {m_window.detailGrid(), m_window.summaryGrid()})
            if (grid->isEditing() && grid->editor() &&
                grid->editor()->isAncestorOf(qobject_cast<QWidget*>(watched)))
                return codeEntered(*grid);
    }
    return QObject::eventFilter(watched, event);
}

void DocumentLibraries::load() {
    // Runs at most once per object.
    if (m_loaded)
        return;
    m_loaded = true;
    // The material picker loads first, whatever the common-items file holds.
    m_picker->load(ProgramFolder::dataFile(QString::fromUtf16(materiallibrary::FileName)));
    // A damaged common-items file ends this load step before the selector.
    if (m_common->load(ProgramFolder::dataFile(QString::fromUtf16(commonitems::FileName))))
        m_quota->fillSelector();
}

// ----- applying items

void DocumentLibraries::applyItem(const ItemLine& item) {
    SheetGrid* grid = m_window.activeGrid();
    SheetHistory& history = m_window.activeHistory();
    // Any open edit is committed first, so its text is in the sheet before the item fills the
    // current row.
    if (grid->isEditing())
        grid->commitEditor();
    applyitem::applyAtCurrentRow(history.sheet(), &history, targetOf(m_window, *grid), item);
}

void DocumentLibraries::editorOpened(SheetGrid* grid, int col) {
    // Only the code column of the grid's sheet gets the Enter handling.
    if (col != applyitem::codeColumn(targetOf(m_window, *grid)) || !grid->editor())
        return;
    // Ahead of the editor's own key handling, which ends the edit on Enter.
    for (QWidget* inner : grid->editor()->findChildren<QWidget*>())
        inner->installEventFilter(this);
}

bool DocumentLibraries::codeEntered(SheetGrid& grid) {
    const applyitem::Target target = targetOf(m_window, grid);
    // Enter in any other column is left to the editor.
    if (grid.editorColumn() != applyitem::codeColumn(target))
        return false;
    SheetHistory& history = target == applyitem::Target::Summary ? m_window.summaryHistory()
                                                                 : m_window.detailHistory();
    // The row and the text are read before applyCode changes the row.
    const int row = grid.editorRow();
    const QString code = grid.editorText();
    applyitem::CodeResult result;
    {
        // The row's cells change together under the open editor.
        grid.setUpdatesEnabled(false);
        result = applyitem::applyCode(m_quota->library(), m_quota->isLibrarySelected(), code,
                                      history.sheet(), &history, target, row, m_messages);
        grid.setUpdatesEnabled(true);
    }
    // Any result other than a reported not-found lets Enter end the edit as usual.
    if (result != applyitem::CodeResult::NotFoundReported)
        return false;
    // The editor stays open with the code selected, for correction.
    if (grid.isEditing()) {
        grid.setEditorText(code, -1);
        if (auto* box = grid.editor()->findChild<QPlainTextEdit*>())
            box->selectAll();
    }
    return true;
}

bool DocumentLibraries::dropped(SheetGrid& grid, int, int row, const QMimeData* data) {
    // Quota items are tried first, then project-item entries. Any other data returns false and
    // changes nothing.
    const applyitem::Target target = targetOf(m_window, grid);
    SheetHistory& history = target == applyitem::Target::Summary ? m_window.summaryHistory()
                                                                 : m_window.detailHistory();
    Sheet& sheet = history.sheet();
    if (const std::optional<ItemLine> item = QuotaLibraryPane::itemFromMimeData(data)) {
        // The detail sheet fills the row holding the cursor, the summary
        // sheet the row under the drop point.
        const int at = target == applyitem::Target::Detail ? sheet.currentRow() : row;
        applyitem::writeItem(sheet, &history, target, at, *item);
        grid.setFocus();
        return true;
    }
    if (const std::optional<ItemLine> entry = ProjectItemListWindow::entryFromMimeData(data)) {
        if (target == applyitem::Target::Summary) {
            // The line's 汇总公式; kept with the sheet, never evaluated.
            if (!sheet.isDataCell(summarycol::Formula, row))
                return false;
            // The raw mime bytes are read as UTF-8 and stored wrapped, so that abc becomes
            // SUM{abc}.
            const QString text =
                QString::fromUtf8(data->data(QString::fromLatin1(ProjectItemListWindow::MimeType)));
            undoableCellInput(&history, summarycol::Formula, row, QStringLiteral("SUM{") + text + u'}');
            // projectItemUsed carries the text without the SUM wrapper.
            emit projectItemUsed(text);
        } else {
            // On the detail sheet a project entry fills the drop row, whereas a quota item fills
            // the cursor row.
            applyitem::writeItem(sheet, &history, target, row, *entry);
        }
        grid.setFocus();
        return true;
    }
    return false;
}

void DocumentLibraries::applyProjectItem(const ItemLine& entry) {
    // Does nothing unless the detail page is showing; the entry fills the detail sheet's current
    // row.
    if (m_window.currentPage() != Page::Detail)
        return;
    SheetHistory& history = m_window.detailHistory();
    applyitem::writeItem(history.sheet(), &history, applyitem::Target::Detail,
                         history.sheet().currentRow(), entry);
}

void DocumentLibraries::findQuota(const QString& entered) {
    const std::optional<QString> keyword = searchKeyword(entered);
    // Input that searchKeyword rejects changes nothing, not even the pane.
    if (!keyword)
        return;
    // The left pane opens and the quota tab comes forward before the search runs.
    if (!m_window.isLeftPaneOpen())
        m_window.setLeftPaneOpen(true);
    m_window.leftTabs()->setCurrentIndex(QuotaTab);
    m_quota->search(*keyword);
}

void DocumentLibraries::addCommonItems() {
    // The texts come from the detail sheet's selection and are saved to the common-items file in
    // the program's data folder.
    const QStringList texts = applyitem::selectionTexts(m_window.document().detail);
    m_common->addTexts(texts, ProgramFolder::dataFile(QString::fromUtf16(commonitems::FileName)));
}

// ----- the material drop-down

void DocumentLibraries::placeMaterialButton() {
    SheetGrid* grid = m_window.detailGrid();
    const Sheet* sheet = grid->sheet();
    // The button shows only while the detail cursor is in the name column and the cell has a
    // non-empty rectangle.
    if (!sheet || sheet->currentColumn() != detailcol::Name) {
        m_materialButton->hide();
        return;
    }
    const QRect cell = grid->cellRect(detailcol::Name, sheet->currentRow());
    if (cell.isEmpty()) {
        m_materialButton->hide();
        return;
    }
    // The button is at least 12 pixels high and at most 18 wide: a 22-pixel row gives 18x22 and an
    // 8-pixel row gives 12x12. QRect::right() is the cell's last pixel, so +1 puts the button just
    // right of the cell.
    const int side = std::max(cell.height(), 12);
    m_materialButton->setGeometry(cell.right() + 1, cell.top(), std::min(side, 18), side);
    m_materialButton->show();
    // raise puts the button above the viewport's other child widgets.
    m_materialButton->raise();
}

void DocumentLibraries::openMaterials() {
    SheetGrid* grid = m_window.detailGrid();
    const Sheet* sheet = grid->sheet();
    if (!sheet)
        return;
    const QRect cell = grid->cellRect(detailcol::Name, sheet->currentRow());
    const QRect onScreen(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    // The default position is under the cell's bottom-left corner, or the viewport origin when the
    // cell rectangle is empty. popupPosition then fits the popup inside the screen's available
    // area.
    QPoint at = grid->viewport()->mapToGlobal(cell.isEmpty() ? QPoint() : cell.bottomLeft());
    if (!cell.isEmpty() && grid->screen())
        at = popupPosition(onScreen, m_materialPopup->size(), 0, grid->screen()->availableGeometry());
    m_materialPopup->move(at);
    m_materialPopup->show();
}

void DocumentLibraries::materialPicked(const QString& name, const QString& unit) {
    SheetGrid* grid = m_window.detailGrid();
    // A pending edit is committed first, so the picked values are written after it.
    if (grid->isEditing())
        grid->commitEditor();
    SheetHistory& history = m_window.detailHistory();
    const int row = history.sheet().currentRow();
    // Both cells are written inside one HistoryStep scope, and only when the name cell is a data
    // cell.
    if (history.sheet().isDataCell(detailcol::Name, row)) {
        HistoryStep step(&history);
        history.write(detailcol::Name, row, name);
        history.write(detailcol::Unit, row, unit);
    }
    // In every case the row height is refitted, the popup hidden and focus returned to the grid.
    grid->fitRowHeights(row, row);
    m_materialPopup->hide();
    grid->setFocus();
}

} // namespace quantor
