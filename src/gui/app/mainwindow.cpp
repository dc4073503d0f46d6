#include "gui/app/mainwindow.h"

#include "gui/app/dialogs.h"
#include "engine/app/messages.h"
#include "engine/app/programfolder.h"
#include "gui/document/documentwindow.h"

#include "gui/editing/finddialog.h"
#include "gui/editing/replacedialog.h"

#include <QAction>
#include <QActionGroup>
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
#include <QSaveFile>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace quantor {

namespace {

const QString MenuBarFile = QStringLiteral("MenuBar.SYS");
constexpr int PanelWidths[] = {300, 150, 200, 200, 150, 94};

// The 项目分类 drop-down: refilled from the detail sheet each time it opens.
class CategoryBox : public QComboBox {
public:
    CategoryBox(MainWindow* main, QWidget* parent) : QComboBox(parent), m_main(main) {}
    void showPopup() override {
        m_main->refillCategories();
        QComboBox::showPopup();
    }

private:
    MainWindow* m_main;
};

} // namespace

QString MainWindow::applicationTitle() { return QStringLiteral("禾木安装算量软件"); }
QString MainWindow::versionText() { return QStringLiteral("V2.96"); }

MainWindow::MainWindow(const MainWindowSetup& setup, QWidget* parent)
    : QMainWindow(parent), m_settings(setup.settings), m_messages(setup.messages),
      m_dialogs(setup.dialogs), m_commandLineDocument(setup.commandLineDocument),
      m_busyDisplay(setup.busyDisplay) {
    setWindowTitle(applicationTitle() + versionText());
    setObjectName(QStringLiteral("FrmMain"));
    m_area = new QMdiArea(this);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    m_actions = createActions(this);
    m_recent.load(ProgramFolder::file(RecentFilesName));
    buildMenus();
    buildToolbars();
    buildStatusBar();
    connectCommands();
    restoreLayout();
    connect(m_area, &QMdiArea::subWindowActivated, this, &MainWindow::childActivated);
    updateRecentMenu();
    updateWindowMenu();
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

void MainWindow::buildMenus() {
    auto a = [this](Cmd id) { return m_actions.value(id); };
    QMenuBar* bar = menuBar();

    m_fileMenu = bar->addMenu(QStringLiteral("文件(&F)"));
    for (Cmd id : {Cmd::New, Cmd::Open, Cmd::Close, Cmd::Save, Cmd::SaveAs})
        m_fileMenu->addAction(a(id));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a(Cmd::ExportExcel));
    m_fileMenu->addSeparator();
    for (Cmd id : {Cmd::PageSetup, Cmd::PrintPreview, Cmd::Print})
        m_fileMenu->addAction(a(id));
    m_recentSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a(Cmd::Exit));

    QMenu* edit = bar->addMenu(QStringLiteral("编辑(&E)"));
    for (Cmd id : {Cmd::Undo, Cmd::Redo})
        edit->addAction(a(id));
    edit->addSeparator();
    for (Cmd id : {Cmd::Cut, Cmd::Copy, Cmd::Paste})
        edit->addAction(a(id));
    edit->addSeparator();
    for (Cmd id : {Cmd::AddRow, Cmd::InsertRow, Cmd::DeleteRow, Cmd::AddManyRows,
                   Cmd::CopyPasteRows, Cmd::Clear, Cmd::Edit})
        edit->addAction(a(id));
    edit->addSeparator();
    for (Cmd id : {Cmd::Symbols, Cmd::Find, Cmd::Replace})
        edit->addAction(a(id));
    edit->addSeparator();
    QMenu* decimals = edit->addMenu(QStringLiteral("小数位(&R)"));
    decimals->setObjectName(QStringLiteral("小数位(&R)"));
    auto* group = new QActionGroup(this);
    for (Cmd id : {Cmd::DecimalsAuto, Cmd::Decimals1, Cmd::Decimals2, Cmd::Decimals3,
                   Cmd::Decimals4, Cmd::Decimals5}) {
        decimals->addAction(a(id));
        group->addAction(a(id));
    }
    a(Cmd::DecimalsAuto)->setChecked(true);
    for (Cmd id : {Cmd::Recalculate, Cmd::DataFilter, Cmd::AutoSummary, Cmd::Notes, Cmd::Overview})
        edit->addAction(a(id));

    QMenu* view = bar->addMenu(QStringLiteral("视图(&V)"));
    QMenu* toolbars = view->addMenu(QStringLiteral("工具栏(&T)"));
    for (Cmd id : {Cmd::ToolbarCommon, Cmd::ToolbarFormat, Cmd::ToolbarSymbols}) {
        toolbars->addAction(a(id));
        a(id)->setChecked(true);
    }
    QMenu* skins = view->addMenu(QStringLiteral("界面风格(&K)"));
    for (Cmd id : {Cmd::SkinStandard, Cmd::SkinXP, Cmd::Skin2003})
        skins->addAction(a(id));
    a(Cmd::Skin2003)->setChecked(true);
    QMenu* background = view->addMenu(QStringLiteral("背景(&B)"));
    background->setObjectName(QStringLiteral("背景(&B)"));
    background->addAction(a(Cmd::BackgroundFromFile));
    background->addAction(a(Cmd::BackgroundDelete));
    view->addAction(a(Cmd::StatusBar));
    a(Cmd::StatusBar)->setChecked(true);
    view->addSeparator();
    for (Cmd id : {Cmd::ProjectIndex, Cmd::ColumnSetup, Cmd::StayOnTop, Cmd::Zoom, Cmd::Shortcuts})
        view->addAction(a(id));

    QMenu* tools = bar->addMenu(QStringLiteral("工具(&T)"));
    for (Cmd id : {Cmd::BracketCalculator, Cmd::DuctCalculator, Cmd::Handbook, Cmd::PipePainting,
                   Cmd::Keypad})
        tools->addAction(a(id));

    QMenu* data = bar->addMenu(QStringLiteral("数据(&D)"));
    for (Cmd id : {Cmd::QuotaMaintenance, Cmd::CommonItems, Cmd::MaterialLibrary})
        data->addAction(a(id));
    data->addSeparator();
    data->addAction(a(Cmd::Options));

    m_windowMenu = bar->addMenu(QStringLiteral("窗口(&W)"));
    for (Cmd id : {Cmd::TileHorizontally, Cmd::TileVertically, Cmd::Cascade, Cmd::ArrangeIcons})
        m_windowMenu->addAction(a(id));
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(a(Cmd::FreezePanes));
    m_windowMenu->addSeparator();

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    for (Cmd id : {Cmd::Help, Cmd::UpdateLog, Cmd::Consultation, Cmd::Tutorial, Cmd::HomePage,
                   Cmd::Upgrade})
        help->addAction(a(id));
    help->addSeparator();
    help->addAction(a(Cmd::About));

    // Keyboard-only commands live on the window itself.
    for (Cmd id : {Cmd::InsertSubRow, Cmd::InsertSujRow, Cmd::InsertBrackets,
                   Cmd::WrapParentheses, Cmd::WrapSquareBrackets, Cmd::WrapBraces})
        addAction(a(id));
}

void MainWindow::buildToolbars() {
    auto a = [this](Cmd id) { return m_actions.value(id); };
    QToolBar* common = addToolBar(QStringLiteral("常用"));
    common->setObjectName(QStringLiteral("常用"));
    const QList<QList<Cmd>> groups = {
        {Cmd::New, Cmd::Open, Cmd::Save},
        {Cmd::PrintPreview, Cmd::Print},
        {Cmd::Cut, Cmd::Copy, Cmd::Paste},
        {Cmd::Undo, Cmd::Redo},
        {Cmd::AddRow, Cmd::InsertRow, Cmd::DeleteRow},
        {Cmd::Recalculate, Cmd::AutoSummary, Cmd::Overview, Cmd::Notes, Cmd::ProjectIndex},
    };
    // Toolbar buttons show short captions: the menu caption without its key.
    auto button = [&](QToolBar* bar, Cmd id, const QString& text) {
        a(id)->setIconText(text);
        bar->addAction(a(id));
    };
    const QHash<Cmd, QString> shortText = {
        {Cmd::New, QStringLiteral("新建")},       {Cmd::Open, QStringLiteral("打开")},
        {Cmd::Save, QStringLiteral("保存")},      {Cmd::PrintPreview, QStringLiteral("打印预览")},
        {Cmd::Print, QStringLiteral("打印")},     {Cmd::Cut, QStringLiteral("剪切")},
        {Cmd::Copy, QStringLiteral("复制")},      {Cmd::Paste, QStringLiteral("粘贴")},
        {Cmd::Undo, QStringLiteral("撤消")},      {Cmd::Redo, QStringLiteral("重做")},
        {Cmd::AddRow, QStringLiteral("添加行")},  {Cmd::InsertRow, QStringLiteral("插入行")},
        {Cmd::DeleteRow, QStringLiteral("删除")}, {Cmd::Recalculate, QStringLiteral("刷新重算")},
        {Cmd::AutoSummary, QStringLiteral("自动汇总")},
        {Cmd::Overview, QStringLiteral("工程概况")},
        {Cmd::Notes, QStringLiteral("编制说明")}, {Cmd::ProjectIndex, QStringLiteral("工程索引")},
    };
    for (const QList<Cmd>& g : groups) {
        for (Cmd id : g)
            button(common, id, shortText.value(id));
        common->addSeparator();
    }
    m_category = new CategoryBox(this, common);
    m_category->setObjectName(QStringLiteral("项目分类"));
    m_category->setEditable(false);
    m_category->setMinimumWidth(160);
    m_category->setToolTip(QStringLiteral("项目分类"));
    common->addWidget(m_category);
    connect(m_category, &QComboBox::activated, this,
            [this](int index) { chooseCategory(m_category->itemText(index)); });
    common->addSeparator();
    button(common, Cmd::Exit, QStringLiteral("退出"));
    m_toolbars.append(common);

    // 格式: its controls wait for the cell-format commands.
    QToolBar* format = addToolBar(QStringLiteral("格式"));
    format->setObjectName(QStringLiteral("格式"));
    auto* fontBox = new QComboBox(format);
    fontBox->addItem(m_settings.fontName);
    fontBox->setEnabled(false);
    format->addWidget(fontBox);
    auto* sizeBox = new QComboBox(format);
    for (int s : {2, 4, 6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        sizeBox->addItem(QString::number(s));
    sizeBox->setCurrentText(QString::number(m_settings.fontSize));
    sizeBox->setEnabled(false);
    format->addWidget(sizeBox);
    format->addSeparator();
    for (const char16_t* caption : {u"加粗", u"倾斜", u"下划线"})
        format->addAction(QString::fromUtf16(caption))->setEnabled(false);
    format->addSeparator();
    for (const char16_t* caption : {u"左对齐", u"居中", u"右对齐"})
        format->addAction(QString::fromUtf16(caption))->setEnabled(false);
    format->addSeparator();
    for (const char16_t* caption : {u"填充颜色", u"字体颜色"})
        format->addAction(QString::fromUtf16(caption))->setEnabled(false);
    m_toolbars.append(format);

    // 符号, at the bottom: each button inserts its text into the active sheet.
    QToolBar* symbols = new QToolBar(QStringLiteral("符号"), this);
    symbols->setObjectName(QStringLiteral("符号"));
    addToolBar(Qt::BottomToolBarArea, symbols);
    struct Symbol {
        const char16_t* caption;
        const char16_t* text;
        bool pair;
    };
    static const Symbol symbolButtons[] = {
        {u"（", u"(", false},   {u"）", u")", false},   {u"（）", u"()", true},
        {u"[ ]", u"[]", true},  {u"{ }", u"{}", true},  {u"＋", u"+", false},
        {u"－", u"-", false},   {u"×", u"*", false},    {u"÷", u"/", false},
    };
    for (const Symbol& s : symbolButtons) {
        const QString text = QString::fromUtf16(s.text);
        const bool pair = s.pair;
        symbols->addAction(QString::fromUtf16(s.caption), this,
                           [this, text, pair] { insertSymbol(text, pair); });
    }
    symbols->addSeparator();
    QStringList plain{QStringLiteral(" m "), QStringLiteral("m2"), QStringLiteral("m3"),
                      QStringLiteral("Kg"),  QStringLiteral(" t "), QStringLiteral("↑"),
                      QStringLiteral("↓"),   QStringLiteral("←"), QStringLiteral("→")};
    for (int d = 0; d <= 9; ++d)
        plain.append(u' ' + QString::number(d) + u' ');
    for (const char16_t* unit : {u"台", u"个", u"只", u"套", u"部", u"付", u"副", u"组", u"根",
                                 u"处", u"块", u"条", u"芯", u"层", u"户", u"系统"})
        plain.append(QString::fromUtf16(unit));
    for (const QString& caption : plain) {
        const QString text = caption.trimmed();
        symbols->addAction(caption, this, [this, text] { insertSymbol(text, false); });
    }
    m_toolbars.append(symbols);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(bar);
        label->setFixedWidth(PanelWidths[i]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addWidget(label);
        m_panels.append(label);
    }
    m_panels[0]->setText(QStringLiteral("就绪"));
    m_panels[4]->setText(QStringLiteral("表格版"));
    m_panels[5]->setText(QStringLiteral("插入"));
    m_progress = new QProgressBar(bar);
    m_progress->setTextVisible(false);
    m_progress->hide();
}

void MainWindow::placeProgressBar() {
    if (m_progress && !m_panels.isEmpty())
        m_progress->setGeometry(m_panels[0]->geometry());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeProgressBar();
}

// ----- layout file, first show, exit

void MainWindow::restoreLayout() {
    QFile f(ProgramFolder::file(MenuBarFile));
    if (f.open(QIODevice::ReadOnly))
        restoreState(f.readAll());
    for (int i = 0; i < m_toolbars.size(); ++i) {
        const Cmd ids[] = {Cmd::ToolbarCommon, Cmd::ToolbarFormat, Cmd::ToolbarSymbols};
        m_actions[ids[i]]->setChecked(!m_toolbars[i]->isHidden());
    }
}

void MainWindow::saveLayout() {
    QSaveFile f(ProgramFolder::file(MenuBarFile));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(saveState());
        f.commit();
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    placeProgressBar();
    if (!m_firstShow)
        return;
    m_firstShow = false;
    if (!m_commandLineDocument.isEmpty() && QFileInfo(m_commandLineDocument).isFile())
        openFromCommandLine(m_commandLineDocument);
    updateCommandGroup();
}

bool MainWindow::closeAllDocumentWindows() {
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
    if (!hadDocuments &&
        m_messages->question(QStringLiteral("你真的要退出\"禾木安装算量软件\"吗？"),
                             Messages::YesNo) != Messages::Yes) {
        event->ignore();
        return;
    }
    m_recent.save(ProgramFolder::file(RecentFilesName));
    saveLayout();
    if (m_find)
        m_find->close();
    if (m_replace)
        m_replace->close();
    event->accept();
}

// ----- document windows

DocumentWindow* MainWindow::activeDocumentWindow() const {
    QMdiSubWindow* sub = m_area->currentSubWindow();
    if (!sub)
        sub = m_area->activeSubWindow();
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}

QList<DocumentWindow*> MainWindow::documentWindows() const {
    QList<DocumentWindow*> out;
    for (QMdiSubWindow* sub : m_area->subWindowList())
        if (auto* c = qobject_cast<DocumentWindow*>(sub->widget()))
            out.append(c);
    return out;
}

DocumentWindow* MainWindow::findByCaption(const QString& path) const {
    for (DocumentWindow* c : documentWindows())
        if (c->caption() == path)
            return c;
    return nullptr;
}

void MainWindow::activateWindowFor(const QString& path) {
    for (QMdiSubWindow* sub : m_area->subWindowList())
        if (auto* c = qobject_cast<DocumentWindow*>(sub->widget()); c && c->caption() == path) {
            m_area->setActiveSubWindow(sub);
            return;
        }
}

DocumentWindow* MainWindow::createDocumentWindow() {
    auto* child = new DocumentWindow(*this);
    QMdiSubWindow* sub = m_area->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    connect(child, &DocumentWindow::pageChanged, this, [this] { updateCommandGroup(); });
    connect(child, &QWidget::windowTitleChanged, this, [this] { updateWindowMenu(); });
    updateCommandGroup();
    return child;
}

void MainWindow::childActivated(QMdiSubWindow* sub) {
    if (!sub)
        return;
    if (auto* c = qobject_cast<DocumentWindow*>(sub->widget())) {
        syncDecimals(c);
        m_actions[Cmd::ProjectIndex]->setChecked(c->isLeftPaneOpen());
    }
    updateCommandGroup();
}

void MainWindow::documentWindowDestroyed(DocumentWindow* window) {
    m_recent.removeOpenWindow(window->caption());
    if (m_destroying)
        return;
    // The window is not yet gone from the area's list: count the others.
    int others = 0;
    for (DocumentWindow* c : documentWindows())
        others += c != window;
    if (others == 0)
        for (const CommandInfo& info : commandTable())
            if (info.documentGroup)
                m_actions[info.id]->setEnabled(false);
    QMetaObject::invokeMethod(this, [this] { updateWindowMenu(); updateCommandGroup(); },
                              Qt::QueuedConnection);
}

void MainWindow::updateCommandGroup() {
    const bool any = !documentWindows().isEmpty();
    for (const CommandInfo& info : commandTable())
        if (info.documentGroup)
            m_actions[info.id]->setEnabled(any && info.available);
    if (m_category)
        m_category->setEnabled(any);
}

void MainWindow::patternChanged(DocumentWindow* window) {
    if (window == activeDocumentWindow() || documentWindows().size() <= 1)
        syncDecimals(window);
}

void MainWindow::syncDecimals(DocumentWindow* window) {
    static const QHash<QString, Cmd> items = {
        {QStringLiteral("0.###"), Cmd::DecimalsAuto}, {QStringLiteral("0.#"), Cmd::Decimals1},
        {QStringLiteral("0.##"), Cmd::Decimals2},     {QStringLiteral("0.####"), Cmd::Decimals4},
        {QStringLiteral("0.#####"), Cmd::Decimals5}};
    const auto it = items.constFind(window->document().patternText);
    if (it != items.constEnd())
        m_actions[*it]->setChecked(true);
}

void MainWindow::leftPaneToggled(DocumentWindow* window, bool open) {
    if (window == activeDocumentWindow())
        m_actions[Cmd::ProjectIndex]->setChecked(open);
}

// ----- status bar and progress

void MainWindow::setStatusText(int panel, const QString& text) {
    if (QLabel* l = m_panels.value(panel))
        l->setText(text);
}

void MainWindow::progressStarted(int maximum) {
    placeProgressBar();
    m_progress->setRange(0, std::max(maximum, 1));
    m_progress->setValue(0);
    m_progress->show();
    m_progress->raise();
}

void MainWindow::progressMoved(int value) {
    const int step = std::max(1, m_progress->maximum() / 100);
    if (value % step == 0 || value == m_progress->maximum())
        m_progress->setValue(value);
}

void MainWindow::progressFinished() { m_progress->hide(); }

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
    for (QAction* a : m_recentActions)
        delete a;
    m_recentActions.clear();
    const QStringList& list = m_recent.recent();
    QAction* before = nullptr;
    const QList<QAction*> all = m_fileMenu->actions();
    const qsizetype at = all.indexOf(m_recentSeparator);
    before = at + 1 < all.size() ? all[at + 1] : nullptr;
    for (int i = 0; i < list.size(); ++i) {
        const QString path = list[i];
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
        a->setChecked(i == m_recent.markedWindow());
        connect(a, &QAction::triggered, this, [this, path] { activateWindowFor(path); });
        m_windowMenu->addAction(a);
        m_windowActions.append(a);
    }
}

} // namespace quantor
