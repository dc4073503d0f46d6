/*
 * Assembles the main window: an MDI area of document windows, actions built from a command table
 * and wired to the table's handlers, menus and the three toolbars laid out from that table, and a
 * status bar of fixed-width panels with a progress bar laid over the state panel. As the
 * DocumentWindowHost, it receives status texts, progress, pattern changes, left pane toggles and
 * window destruction from the document windows. The document command group is enabled exactly
 * while at least one document window exists; it is recomputed on creation, activation, page change
 * and, queued, after a window is destroyed. The recent files and toolbar layout are loaded at
 * construction and saved only when a close goes ahead.
 */
#include "gui/app/mainwindow.h"
#include "gui/app/outputcommands.h"

#include "engine/app/messages.h"
#include "engine/app/programfolder.h"
#include "engine/fileformat/atomicfile.h"
#include "gui/app/commandkeyscope.h"
#include "gui/app/dialogs.h"
#include "gui/app/shellcommands.h"
#include "gui/app/toolcommands.h"
#include "gui/calculators/calculatortools.h"
#include "gui/calculators/symboltoolbar.h"
#include "gui/document/documentwindow.h"
#include "gui/settings/disablediconstyle.h"
#include "gui/sheetgrid/sheetgrid.h"

#include "gui/editing/finddialog.h"
#include "gui/editing/replacedialog.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace quantor {

namespace {

// Name of the file in the configuration folder that holds the saved toolbar layout.
const QString MenuBarFile = QStringLiteral("MenuBar.SYS");
// Pixel widths of the status panels, indexed by StatusPanel.
constexpr int PanelWidths[StatusPanelCount] = {300, 150, 200, 200, 150, 94};

// What the calculators and input aids act on: the active document window.
ActiveSheetsSource activeSheetsOf(MainWindow* main) {
    // The active window is looked up each time the source is called, not when it is made, so
    // calculators and toolbars always act on whichever window is in front. With no document window
    // open, the result is an empty ActiveSheets.
    return [main] {
        DocumentWindow* w = main->activeDocumentWindow();
        return w ? ActiveSheets{w->detailGrid(), &w->detailHistory(), w->activeGrid()} : ActiveSheets{};
    };
}

} // namespace

QString MainWindow::applicationTitle() { return QStringLiteral("禾木安装算量软件"); }
QIcon MainWindow::programIcon() { return QIcon(QStringLiteral(":/icons/quantor.svg")); }
QString MainWindow::versionText() { return QStringLiteral("V2.96"); }

MainWindow::MainWindow(const MainWindowSetup& setup, QWidget* parent)
    : QMainWindow(parent), m_settings(setup.settings), m_messages(setup.messages),
      m_dialogs(setup.dialogs), m_commandLineDocument(setup.commandLineDocument),
      m_busyDisplay(setup.busyDisplay) {
    DisabledIconStyle::install();
    setWindowTitle(applicationTitle() + versionText());
    setWindowIcon(programIcon());
    setObjectName(QStringLiteral("FrmMain"));
    m_area = new QMdiArea(this);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    // The actions must exist before the key scope, the handler connections and the menus, since
    // all of them look actions up by id.
    m_actions = createActions(this);
    new CommandKeyScope(*this, m_actions.values());
    m_calculators = std::make_unique<CalculatorTools>(activeSheetsOf(this), *m_messages, this);
    m_tools = new ToolCommands(*this);
    m_tools->scanLibraries();
    m_recent.load(ProgramFolder::configFile(RecentFilesName));
    // Only commands with a handler are connected; each handler receives its own id and the checked
    // state of the action.
    for (const CommandInfo& info : commandTable())
        if (info.handler)
            connect(m_actions[info.id], &QAction::triggered, this,
                    [this, id = info.id, handler = info.handler](bool checked) {
                        handler(*this, id, checked);
                    });
    // Order matters: restoreLayout() matches the saved state to toolbars by object name and reads
    // m_toolbars, so the toolbars must exist first. buildMenus() sets m_fileMenu and
    // m_recentSeparator, which updateRecentMenu() needs.
    buildMenus();
    buildToolbars();
    buildStatusBar();
    restoreLayout();
    m_shell = new ShellCommands(*this);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MainWindow::childActivated);
    updateRecentMenu();
    updateWindowMenu();
    // No document is open yet, so this disables the document command group.
    updateCommandGroup();
    resize(1200, 800);
}

MainWindow::~MainWindow() {
    // Document windows go first: they still talk to this window while dying.
    // Closed ones waiting for deletion are no longer in the area's list.
    m_destroying = true;
    const QList<QMdiSubWindow*> subs = m_area->findChildren<QMdiSubWindow*>();
    for (QMdiSubWindow* sub : subs)
        delete sub;
}

// ----- building the window

// The menu bar from the command table: each command goes into its menu in
// table order; a submenu appears where its first command does.
void MainWindow::buildMenus() {
    struct MenuInfo {
        const char16_t* caption;
        // A submenu's parent menu is built on demand, so the table's order decides where each menu
        // appears.
        Menu parent; // None: on the menu bar
    };
    static const QHash<Menu, MenuInfo> menus = {
        {Menu::File, {u"文件(&F)", Menu::None}},     {Menu::Edit, {u"编辑(&E)", Menu::None}},
        {Menu::Decimals, {u"小数位(&R)", Menu::Edit}}, {Menu::View, {u"视图(&V)", Menu::None}},
        {Menu::Toolbars, {u"工具栏(&T)", Menu::View}}, {Menu::Skins, {u"界面风格(&K)", Menu::View}},
        {Menu::Background, {u"背景(&B)", Menu::View}}, {Menu::Tools, {u"工具(&T)", Menu::None}},
        {Menu::Data, {u"数据(&D)", Menu::None}},     {Menu::Window, {u"窗口(&W)", Menu::None}},
        {Menu::Help, {u"帮助(&H)", Menu::None}},
    };
    QHash<Menu, QMenu*> built;
    // A submenu takes the separator of its first entry in its parent menu.
    std::function<QMenu*(Menu, bool)> menuFor = [&](Menu m, bool separator) -> QMenu* {
        // Each menu is built once; later commands reuse it.
        if (QMenu* existing = built.value(m))
            return existing;
        const MenuInfo& info = menus[m];
        const QString caption = QString::fromUtf16(info.caption);
        QMenu* menu = nullptr;
        if (info.parent == Menu::None) {
            menu = menuBar()->addMenu(caption);
        } else {
            // A parent built on behalf of its submenu gets no separator; the separator belongs
            // only inside the parent, before the submenu.
            QMenu* parent = menuFor(info.parent, false);
            if (separator)
                parent->addSeparator();
            menu = parent->addMenu(caption);
            // Submenus are remembered so that setDocumentGroupEnabled() can disable one whose
            // entries are all disabled.
            m_submenus.append(menu);
        }
        menu->setObjectName(caption);
        built.insert(m, menu);
        return menu;
    };
    QHash<Menu, QActionGroup*> exclusive;
    for (const CommandInfo& info : commandTable()) {
        QAction* a = m_actions.value(info.id);
        if (info.menu == Menu::None)
            continue;
        if (info.menu == Menu::Keyboard) {
            addAction(a); // a key on the window, without a menu entry
            continue;
        }
        const bool fresh = !built.contains(info.menu);
        QMenu* menu = menuFor(info.menu, info.separatorBefore);
        // When an entry with separatorBefore creates a submenu, its separator already went into
        // the parent menu, so none is added at the top of the submenu. For example, the first 小数位
        // entry puts a separator in 编辑 before the submenu. In top-level menus, and in submenus
        // that already exist, the separator goes before the entry itself.
        if (info.separatorBefore && !(fresh && menus[info.menu].parent != Menu::None))
            menu->addSeparator();
        menu->addAction(a);
        // Entries of 小数位 and 界面风格 form one exclusive group per menu, created with the menu's first
        // entry, so checking one entry unchecks the others.
        if (info.menu == Menu::Decimals || info.menu == Menu::Skins) {
            QActionGroup*& group = exclusive[info.menu];
            if (!group)
                group = new QActionGroup(this);
            group->addAction(a);
        }
    }
    m_fileMenu = built.value(Menu::File);
    m_windowMenu = built.value(Menu::Window);
    // The recent files go between the print entries and 退出.
    const QList<QAction*> file = m_fileMenu->actions();
    // The new separator goes in front of the entry just before 退出, and updateRecentMenu() inserts
    // the recent files right after it. If 退出 is missing, the index is -1, value(-2) gives nullptr,
    // and the separator is appended at the end.
    const qsizetype exit = file.indexOf(m_actions.value(Cmd::Exit));
    m_recentSeparator = m_fileMenu->insertSeparator(file.value(exit - 1));
    // The open windows follow the window commands.
    m_windowMenu->addSeparator();
}

void MainWindow::buildToolbars() {
    QToolBar* common = addToolBar(QStringLiteral("常用"));
    common->setObjectName(QStringLiteral("常用"));
    // An empty entry stands for a separator. The loop stops at 退出, so the category box and a
    // separator are placed before it, and any entries listed after 退出 are not added.
    for (const std::optional<Cmd>& entry : commonToolbar()) {
        if (!entry)
            common->addSeparator();
        else if (*entry == Cmd::Exit)
            break; // the category box comes before it
        else
            common->addAction(m_actions.value(*entry));
    }
    m_category = new HeadingComboBox(activeSheetsOf(this), common);
    common->addWidget(m_category);
    // After the jump: the detail page shows the row, whichever page was up.
    connect(m_category, &QComboBox::activated, this, [this] {
        if (DocumentWindow* w = activeDocumentWindow()) {
            w->setCurrentPage(Page::Detail);
            w->detailGrid()->setFocus();
        }
    });
    common->addSeparator();
    common->addAction(m_actions.value(Cmd::Exit));
    // The program's own commands keep their caption beside the icon: no
    // common picture says what they do.
    for (Cmd id : {Cmd::Recalculate, Cmd::AutoSummary, Cmd::Overview, Cmd::Notes, Cmd::ProjectIndex})
        if (auto* b = qobject_cast<QToolButton*>(common->widgetForAction(m_actions.value(id))))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Appended in the order restoreLayout() pairs with the 常用, 格式 and 符号 toolbar commands.
    m_toolbars.append(common);

    // 格式: its controls act on the selection of the active sheet.
    QToolBar* format = addToolBar(QStringLiteral("格式"));
    format->setObjectName(QStringLiteral("格式"));
    outputcommands::buildFormatToolbar(*this, *format);
    m_formatControls = format->actions(); // also those the user takes off the bar later
    m_toolbars.append(format);

    // 符号, at the bottom: each button inserts its text into the active sheet.
    auto* symbols = new SymbolToolBar(activeSheetsOf(this), this);
    addToolBar(Qt::BottomToolBarArea, symbols);
    m_toolbars.append(symbols);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    // Each panel gets its width from PanelWidths, so there is one label per StatusPanel value.
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto* label = new QLabel(bar);
        label->setFixedWidth(PanelWidths[i]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addWidget(label);
        m_panels.append(label);
    }
    setStatusText(StatusPanel::State, QStringLiteral("就绪"));
    setStatusText(StatusPanel::Edition, QStringLiteral("表格版"));
    setStatusText(StatusPanel::Keyboard, QStringLiteral("插入"));
    // The bar is a child of the status bar but not one of its widgets; placeProgressBar() lays it
    // over the state panel, where it stays hidden until progress starts.
    m_progress = new QProgressBar(bar);
    m_progress->setTextVisible(false);
    m_progress->hide();
}

void MainWindow::placeProgressBar() {
    // Does nothing until buildStatusBar() has run. It is called on resize, on show and when
    // progress starts, because the panel's geometry changes.
    if (m_progress && !m_panels.isEmpty())
        m_progress->setGeometry(m_panels[int(StatusPanel::State)]->geometry());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeProgressBar();
}

// ----- layout file, first show, exit

void MainWindow::restoreLayout() {
    QFile f(ProgramFolder::configFile(MenuBarFile));
    // A missing or unreadable file leaves the default layout.
    if (f.open(QIODevice::ReadOnly))
        restoreState(f.readAll());
    for (int i = 0; i < m_toolbars.size(); ++i) {
        const Cmd ids[] = {Cmd::ToolbarCommon, Cmd::ToolbarFormat, Cmd::ToolbarSymbols};
        // isHidden() is used instead of isVisible(), which reports false for every toolbar before
        // the window is first shown.
        m_actions[ids[i]]->setChecked(!m_toolbars[i]->isHidden());
    }
}

void MainWindow::saveLayout() {
    // The toolbar layout is a convenience: a failed write keeps the old one.
    replaceFileAtomically(ProgramFolder::configFile(MenuBarFile), saveState());
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    placeProgressBar();
    // Everything below runs only on the first show.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // Once the window is up, not in front of an empty screen.
    QMetaObject::invokeMethod(m_shell, &ShellCommands::reportRefusedShortcuts, Qt::QueuedConnection);
    // Only an existing regular file is opened; any other command line path is ignored without a
    // message.
    if (!m_commandLineDocument.isEmpty() && QFileInfo(m_commandLineDocument).isFile())
        openFromCommandLine(m_commandLineDocument);
    // Opening from the command line may have created a window, so the group is recomputed.
    updateCommandGroup();
}

bool MainWindow::closeAllDocumentWindows() {
    // Each window is activated before it is closed, so a window whose close prompts is the one in
    // front. The first refusal stops the loop; windows already closed stay closed.
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        m_area->setActiveSubWindow(sub);
        if (!sub->close())
            return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const bool hadDocuments = !documentWindows().isEmpty();
    if (!closeAllDocumentWindows()) {
        event->ignore();
        return;
    }
    // The exit question is asked only when no document was open.
    if (!hadDocuments &&
        m_messages->question(QStringLiteral("你真的要退出\"禾木安装算量软件\"吗？"),
                             Messages::YesNo) != Messages::Yes) {
        event->ignore();
        return;
    }
    // Recent files and layout are saved only once the close is certain to go ahead.
    m_recent.save(ProgramFolder::configFile(RecentFilesName));
    saveLayout();
    if (m_find)
        m_find->close();
    if (m_replace)
        m_replace->close();
    event->accept();
}

// ----- document windows

DocumentWindow* MainWindow::activeDocumentWindow() const {
    // currentSubWindow() also answers while the program is not in front; activeSubWindow() is the
    // fallback. A sub-window that does not hold a DocumentWindow gives nullptr.
    QMdiSubWindow* sub = m_area->currentSubWindow();
    if (!sub)
        sub = m_area->activeSubWindow();
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}

QList<DocumentWindow*> MainWindow::documentWindows() const {
    QList<DocumentWindow*> out;
    // Area order; sub-windows that hold anything other than a DocumentWindow are skipped.
    for (QMdiSubWindow* sub : m_area->subWindowList())
        if (auto* c = qobject_cast<DocumentWindow*>(sub->widget()))
            out.append(c);
    return out;
}

DocumentWindow* MainWindow::findByCaption(const QString& path) const {
    // The first window whose caption equals `path`, or nullptr.
    for (DocumentWindow* c : documentWindows())
        if (c->caption() == path)
            return c;
    return nullptr;
}

void MainWindow::activateWindowFor(const QString& path) {
    // A path with no open window does nothing.
    for (QMdiSubWindow* sub : m_area->subWindowList())
        if (auto* c = qobject_cast<DocumentWindow*>(sub->widget()); c && c->caption() == path) {
            m_area->setActiveSubWindow(sub);
            return;
        }
}

DocumentWindow* MainWindow::createDocumentWindow() {
    auto* child = new DocumentWindow(*this);
    m_tools->attach(child);
    QMdiSubWindow* sub = m_area->addSubWindow(child);
    // Closing a sub-window deletes it together with its document window.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(programIcon());
    sub->showMaximized();
    // Keys go to the sheet at once, not to the collapsed left pane.
    child->detailGrid()->setFocus();
    // Page changes and title changes keep the command group and the 窗口 menu current.
    connect(child, &DocumentWindow::pageChanged, this, [this] { updateCommandGroup(); });
    connect(child, &QWidget::windowTitleChanged, this, [this] { updateWindowMenu(); });
    updateCommandGroup();
    return child;
}

void MainWindow::childActivated(QMdiSubWindow* sub) {
    // The area also signals with nullptr, for example when no window is active; that case leaves
    // everything as it was.
    if (!sub)
        return;
    if (auto* c = qobject_cast<DocumentWindow*>(sub->widget())) {
        syncDecimals(c);
        m_actions[Cmd::ProjectIndex]->setChecked(c->isLeftPaneOpen());
        // The panels still show the window left; the area also activates
        // the same window again when the program comes back to the front.
        if (c != m_statusWindow)
            c->refreshStatus();
        // A QPointer, so a destroyed window reads as null and the next one activated refreshes its
        // panels.
        m_statusWindow = c;
        m_tools->activeDocumentChanged(c);
    }
    updateCommandGroup();
}

void MainWindow::documentWindowDestroyed(DocumentWindow* window) {
    m_recent.removeOpenWindow(window->caption());
    // While the main window is being destroyed, no successor is chosen and nothing is updated.
    if (m_destroying) {
        m_tools->boundWindows().documentGoing(window, nullptr);
        return;
    }
    // The window is not yet gone from the area's list: count the others.
    int others = 0;
    // The successor is the active window when it is another window, otherwise the first other
    // window in area order. For example, with A, B (active) and C open: destroying C gives B, and
    // destroying B gives A.
    DocumentWindow* next = activeDocumentWindow() != window ? activeDocumentWindow() : nullptr;
    for (DocumentWindow* c : documentWindows())
        if (c != window) {
            ++others;
            if (!next)
                next = c;
        }
    m_tools->boundWindows().documentGoing(window, next);
    if (others == 0) {
        setDocumentGroupEnabled(false);
        // Nothing is current any more.
        setStatusText(StatusPanel::State, QStringLiteral("就绪"));
        for (StatusPanel p : {StatusPanel::Position, StatusPanel::SelectionSum, StatusPanel::RowValues})
            setStatusText(p, QString());
    }
    // Queued, because the area still lists the dying window now; the menu and group are rebuilt
    // after it has gone.
    QMetaObject::invokeMethod(this, [this] { updateWindowMenu(); updateCommandGroup(); },
                              Qt::QueuedConnection);
}

void MainWindow::updateCommandGroup() { setDocumentGroupEnabled(!documentWindows().isEmpty()); }

void MainWindow::setDocumentGroupEnabled(bool on) {
    for (const CommandInfo& info : commandTable())
        if (info.documentGroup)
            m_actions[info.id]->setEnabled(on && info.available());
    // Every control of 格式 formats the active sheet; disabling a box's
    // action disables the box.
    for (QAction* a : std::as_const(m_formatControls))
        a->setEnabled(on);
    if (m_category)
        m_category->setEnabled(on);
    // A submenu none of whose entries can run does not open.
    for (QMenu* menu : std::as_const(m_submenus)) {
        const QList<QAction*> entries = menu->actions();
        menu->menuAction()->setEnabled(std::any_of(entries.begin(), entries.end(), [](QAction* a) {
            return !a->isSeparator() && a->isEnabled();
        }));
    }
}

void MainWindow::patternChanged(DocumentWindow* window) {
    // The check mark follows the active window, or the only window when no more than one is open.
    if (window == activeDocumentWindow() || documentWindows().size() <= 1)
        syncDecimals(window);
}

void MainWindow::syncDecimals(DocumentWindow* window) {
    static const QHash<QString, Cmd> items = {
        {QStringLiteral("0.###"), Cmd::DecimalsAuto}, {QStringLiteral("0.#"), Cmd::Decimals1},
        {QStringLiteral("0.##"), Cmd::Decimals2},     {QStringLiteral("0.####"), Cmd::Decimals4},
        {QStringLiteral("0.#####"), Cmd::Decimals5}};
    // A pattern found in the table checks its item, for example "0.##" checks Decimals2. Any other
    // pattern leaves the current check mark unchanged.
    const auto it = items.constFind(window->document().patternText);
    if (it != items.constEnd())
        m_actions[*it]->setChecked(true);
}

void MainWindow::leftPaneToggled(DocumentWindow* window, bool open) {
    if (window == activeDocumentWindow())
        m_actions[Cmd::ProjectIndex]->setChecked(open);
}

// ----- status bar and progress

void MainWindow::setStatusText(StatusPanel panel, const QString& text) {
    if (QLabel* l = m_panels.value(int(panel)))
        l->setText(text);
}

void MainWindow::progressStarted(int maximum) {
    placeProgressBar();
    // At least 1, so a zero or negative count still gives a valid range.
    m_progress->setRange(0, std::max(maximum, 1));
    m_progress->setValue(0);
    m_progress->show();
    m_progress->raise();
}

void MainWindow::progressMoved(int value) {
    // Updates only about every hundredth of the range, plus the last value. For example, a maximum
    // of 5000 gives a step of 50; a maximum below 200 gives a step of 1, so every value is shown.
    const int step = std::max(1, m_progress->maximum() / 100);
    if (value % step == 0 || value == m_progress->maximum())
        m_progress->setValue(value);
}

void MainWindow::progressFinished() { m_progress->hide(); }

// Shows a progress bar that fills over `milliseconds`: at 250 of 500 ms it shows 50. Events other
// than user input are processed for up to 20 ms per turn. A duration of 0 skips the loop, so
// nothing is divided by it.
void MainWindow::busyDisplay(int milliseconds) {
    if (!m_busyDisplay)
        return;
    progressStarted(100);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds) {
        m_progress->setValue(int(t.elapsed() * 100 / milliseconds));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    progressFinished();
}

// ----- menus that list documents

void MainWindow::updateRecentMenu() {
    // The previous recent entries are deleted and rebuilt from scratch each time.
    for (QAction* a : m_recentActions)
        delete a;
    m_recentActions.clear();
    const QStringList& list = m_recent.recent();
    QAction* before = nullptr;
    const QList<QAction*> all = m_fileMenu->actions();
    const qsizetype at = all.indexOf(m_recentSeparator);
    // Entries are inserted before whatever follows the separator, so they sit between it and 退出,
    // in list order.
    before = at + 1 < all.size() ? all[at + 1] : nullptr;
    for (int i = 0; i < list.size(); ++i) {
        const QString path = list[i];
        // The first nine entries get the accelerators &1 to &9, and every later entry gets &0.
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i < 9 ? QString::number(i + 1) : QStringLiteral("0"), path), this);
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
        m_fileMenu->insertAction(before, a);
        m_recentActions.append(a);
    }
}

void MainWindow::updateWindowMenu() {
    for (QAction* a : m_windowActions)
        delete a;
    m_windowActions.clear();
    const QStringList& open = m_recent.openWindows();
    for (int i = 0; i < open.size(); ++i) {
        const QString path = open[i];
        auto* a = new QAction(path, this);
        a->setCheckable(true);
        // Only the entry at markedWindow() is checked; an index outside the list checks none.
        a->setChecked(i == m_recent.markedWindow());
        connect(a, &QAction::triggered, this, [this, path] { activateWindowFor(path); });
        m_windowMenu->addAction(a);
        m_windowActions.append(a);
    }
}

} // namespace quantor
