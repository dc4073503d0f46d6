// The main window's commands on documents: new, open, save, close, the
// decimals menu, the window menu, freeze panes, 项目分类, help.
#include "engine/app/messages.h"
#include "engine/app/programfolder.h"
#include "engine/document/columns.h"
#include "engine/document/rowkind.h"
#include "engine/editing/sheethistory.h"
#include "engine/fileformat/draftimport.h"
#include "engine/fileformat/filemessages.h"
#include "gui/app/dialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/calculators/symboltoolbar.h"
#include "gui/document/documentwindow.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace quantor {

namespace {
// The values handed to busyDisplay after a document opens and after it saves.
constexpr int OpenBusy = 300;
constexpr int SaveBusy = 200;
} // namespace

// With drafts false this gives "禾木安装算量文件(*.AZD *.azd)"; with drafts true the first entry also
// takes the three Jsg spellings, and a second entry lists the drafts alone.
QString MainWindow::documentFilter(bool withDrafts) const {
    // File names on Linux keep their letter case: both spellings are listed.
    const QString azd = QStringLiteral("禾木安装算量文件(*.AZD *.azd");
    if (!withDrafts)
        return azd + u')';
    return azd + QStringLiteral(" *.Jsg *.JSG *.jsg);;禾木工程量计算稿(*.Jsg *.JSG *.jsg)");
}

QString MainWindow::startFolder() const {
    return m_settings.documentFolder.isEmpty() ? ProgramFolder::documents() : m_settings.documentFolder;
}

void MainWindow::openWithDialog() {
    const QString path =
        m_dialogs->openFile(this, QStringLiteral("打开"), startFolder(), documentFilter(true));
    if (!path.isEmpty())
        openDocument(path);
}

// Does nothing without an active document window; a file Qt cannot read as an image is reported,
// and the current background stays.
void MainWindow::chooseBackground() {
    DocumentWindow* c = activeDocumentWindow();
    if (!c)
        return;
    const QString file =
        m_dialogs->openFile(this, QStringLiteral("打开"), startFolder(),
                            QStringLiteral("图像文件(*.Jpg *.jpg *.JPG *.jpeg *.bmp *.BMP)"));
    if (file.isEmpty())
        return;
    const QImage image(file);
    if (image.isNull()) {
        m_messages->information(QStringLiteral("无法读取图像文件：") + file);
        return;
    }
    c->activeGrid()->setBackgroundImage(image);
}

void MainWindow::setStayOnTop(bool on) {
    // In Qt, changing a window flag hides a shown top-level window, so show() is needed to bring
    // it back.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    show();
}

void MainWindow::cascadeWindows() { m_area->cascadeSubWindows(); }

// Minimised windows in a row along the bottom edge.
void MainWindow::arrangeIcons() {
    // x advances by each moved window's width, so minimised windows sit edge to edge from the left
    // with their bottoms on the viewport's bottom; other windows stay where they are.
    int x = 0;
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        sub->move(x, m_area->viewport()->height() - sub->height());
        x += sub->width();
    }
}

// Horizontal: one window above the other, each the full width; vertical:
// side by side, each the full height.
void MainWindow::tileWindows(bool sideBySide) {
    const QList<QMdiSubWindow*> subs = m_area->subWindowList();
    if (subs.isEmpty())
        return;
    const QSize area = m_area->viewport()->size();
    const int n = int(subs.size());
    // Integer division spreads the remainder: with a viewport 1000 wide and three windows side by
    // side, they start at 0, 333 and 666, each 333 wide. showNormal first returns minimised or
    // maximised windows to normal.
    for (int i = 0; i < n; ++i) {
        subs[i]->showNormal();
        if (sideBySide)
            subs[i]->setGeometry(i * area.width() / n, 0, area.width() / n, area.height());
        else
            subs[i]->setGeometry(0, i * area.height() / n, area.width(), area.height() / n);
    }
}

// ----- new, open

DocumentWindow* MainWindow::newDocument() {
    // The path is asked for first, through a save dialog that adds AZD when no suffix is typed;
    // cancelling creates no window.
    const QString path = m_dialogs->saveFile(this, QStringLiteral("新建"), startFolder(),
                                             documentFilter(false), QStringLiteral("AZD"));
    if (path.isEmpty())
        return nullptr;
    DocumentWindow* child = createDocumentWindow();
    if (!claimOrClose(child, path))
        return nullptr;
    child->setCaption(path);
    child->setUpNew(path);
    syncDecimals(child);
    return child;
}

// Shows the file's own openError when there is one, else the message loadFailureMessage builds
// from the code and the caller.
void MainWindow::reportLoadFailure(DocumentWindow* child, const LoadResult& result, LoadCaller caller) {
    // A file that cannot be read at all is not a document: the window would
    // be empty, and saving it would replace that file. It closes as well.
    m_messages->information(result.openError.isEmpty() ? loadFailureMessage(result.code, caller)
                                                         : result.openError);
    closeUnasked(child);
}

// Marks the window so that closing it asks nothing, then closes the MDI sub-window holding it; a
// window not inside a QMdiSubWindow only gets the mark.
void MainWindow::closeUnasked(DocumentWindow* child) {
    child->setCloseWithoutAsking(true);
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        sub->close();
}

// True when the window took the path; otherwise the fresh window is closed unasked, and the caller
// must not use it any further.
bool MainWindow::claimOrClose(DocumentWindow* child, const QString& path) {
    if (child->claimFile(path))
        return true;
    closeUnasked(child);
    return false;
}

// A path already shown as a window's caption is not opened twice: that window is activated and the
// user is told.
bool MainWindow::showIfOpen(const QString& path) {
    if (!findByCaption(path))
        return false;
    activateWindowFor(path);
    m_messages->information(QStringLiteral("此文件当前已打开,已为你激活此文件的窗口"));
    return true;
}

// Shared by open, the recent list and the command line. On failure the message depends on
// `caller`, the window closes and null is returned.
DocumentWindow* MainWindow::loadInNewWindow(const QString& path, LoadCaller caller) {
    DocumentWindow* child = createDocumentWindow();
    if (!claimOrClose(child, path))
        return nullptr;
    child->setCaption(path);
    m_recent.add(path); // listed before loading, also when the load fails
    updateRecentMenu();
    updateWindowMenu();
    const LoadResult r = child->load(path);
    if (!r.ok()) {
        reportLoadFailure(child, r, caller);
        return nullptr;
    }
    syncDecimals(child);
    busyDisplay(OpenBusy);
    return child;
}

DocumentWindow* MainWindow::openDocument(const QString& path) {
    if (showIfOpen(path))
        return nullptr;
    // The suffix decides the route regardless of letter case: "plan.azd" and "PLAN.AZD" both load
    // directly, while ".jsg" drafts are imported.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QStringLiteral("AZD"), Qt::CaseInsensitive) == 0)
        return loadInNewWindow(path, LoadCaller::OpenCommand);
    if (suffix.compare(QStringLiteral("JSG"), Qt::CaseInsensitive) == 0) {
        DocumentWindow* child = createDocumentWindow();
        // A draft is imported into a document whose path DraftImport derives from the draft's
        // path; that path becomes the caption and the recent-list entry.
        const QString caption = DraftImport::documentPath(path);
        if (!claimOrClose(child, caption))
            return nullptr;
        child->setCaption(caption);
        m_recent.add(caption);
        updateRecentMenu();
        updateWindowMenu();
        QString problem;
        // A failed import shows the problem as an error but keeps the window and returns it.
        if (!child->importDraft(path, &problem)) {
            m_messages->error(problem);
            return child;
        }
        busyDisplay(OpenBusy);
        return child;
    }
    return nullptr; // another kind of file: nothing is loaded
}

DocumentWindow* MainWindow::openRecent(const QString& path) {
    // A recent entry whose file is gone is reported and nothing opens; the list itself is not
    // changed here.
    if (!QFileInfo(path).isFile()) {
        m_messages->show({QStringLiteral("文件：\n\r") + path +
                              QStringLiteral("\n\r文件不存在,请重新检查后再试？"),
                          QStringLiteral("询问"), Messages::Error, Messages::OkButton});
        return nullptr;
    }
    if (showIfOpen(path))
        return nullptr;
    return loadInNewWindow(path, LoadCaller::OpenCommand);
}

DocumentWindow* MainWindow::openFromCommandLine(const QString& path) {
    // Skips the check for an already open window; the caller kind changes only the failure
    // message.
    return loadInNewWindow(path, LoadCaller::CommandLine);
}

// ----- save, save as, close

bool MainWindow::reportSave(const SaveResult& result) {
    if (result.ok())
        return true;
    // NotCreated is shown as an error, and every other failure as information, each with the
    // result's message.
    if (result.status == SaveResult::NotCreated)
        m_messages->error(result.message);
    else
        m_messages->information(result.message);
    return false;
}

bool MainWindow::saveActive() {
    DocumentWindow* c = activeDocumentWindow();
    if (!c)
        return false;
    // Saves over the file named by the caption; the recent list, menus and busy display change
    // only after a successful save.
    const SaveResult r = c->save(c->caption());
    if (!reportSave(r))
        return false;
    m_recent.add(c->caption());
    updateRecentMenu();
    updateWindowMenu();
    busyDisplay(SaveBusy);
    return true;
}

bool MainWindow::saveActiveAs() {
    DocumentWindow* c = activeDocumentWindow();
    if (!c)
        return false;
    // Starts beside the document, where a copy is most often wanted.
    const QString path =
        m_dialogs->saveFile(this, QStringLiteral("另存为"), QFileInfo(c->caption()).absolutePath(),
                            documentFilter(false), QStringLiteral("AZD"));
    if (path.isEmpty())
        return false;
    const SaveResult r = c->save(path);
    // When the file was not created nothing else changes. Any other outcome reports its message,
    // moves the recent entry and the caption to the new path, and returns whether it succeeded.
    if (r.status == SaveResult::NotCreated) {
        reportSave(r);
        return false;
    }
    reportSave(r);
    m_recent.rename(c->caption(), path);
    c->setCaption(path);
    updateRecentMenu();
    updateWindowMenu();
    busyDisplay(SaveBusy);
    return r.ok();
}

void MainWindow::closeActive() {
    if (QMdiSubWindow* sub = m_area->currentSubWindow())
        sub->close();
}

// ----- decimals, rows, freeze, categories

void MainWindow::setDecimals(Cmd item) {
    // Auto and three decimals share the pattern "0.###"; an id not listed gives an empty pattern.
    static const QHash<Cmd, QString> patterns = {
        {Cmd::DecimalsAuto, QStringLiteral("0.###")}, {Cmd::Decimals1, QStringLiteral("0.#")},
        {Cmd::Decimals2, QStringLiteral("0.##")},     {Cmd::Decimals3, QStringLiteral("0.###")},
        {Cmd::Decimals4, QStringLiteral("0.####")},   {Cmd::Decimals5, QStringLiteral("0.#####")}};
    m_actions[item]->setChecked(true);
    if (DocumentWindow* c = activeDocumentWindow())
        c->setPattern(patterns.value(item));
}

void MainWindow::addManyRows() {
    DocumentWindow* c = activeDocumentWindow();
    if (!c)
        return;
    QString text = QStringLiteral("100");
    if (!m_dialogs->inputLine(this, QStringLiteral("新增多行"), QStringLiteral("请输入新增的行数"),
                              text))
        return;
    bool ok = false;
    // Input is trimmed and parsed: " 30 " gives 30, "abc" gives 0, and "2500" is capped at 1000; a
    // count of 0 inserts nothing.
    int count = text.trimmed().toInt(&ok);
    if (!ok || count < 0)
        count = 0; // a negative count would drop rows without the delete question
    count = std::min(count, 1000);
    // Rows always go on the detail sheet, whatever page is shown, and are appended after its last
    // row through its history.
    Sheet& d = c->document().detail;
    // The guard stays in scope until the function returns, so the insertion runs while it is held.
    BulkUpdate bulk(d);
    if (count >= 1)
        c->detailHistory().insertRows(d.rowCount(), count);
}

void MainWindow::toggleFreeze() {
    DocumentWindow* c = activeDocumentWindow();
    if (!c)
        return;
    if (!m_frozen) {
        Sheet& s = c->activeSheet();
        // Panes freeze at the current cell only when its row is 25 or less; the caption and the
        // flag switch either way, so the next use unfreezes.
        if (s.currentRow() <= 25)
            s.setFrozen(s.currentColumn(), s.currentRow());
        m_actions[Cmd::FreezePanes]->setText(QStringLiteral("取消冻结窗口(&F)"));
        m_frozen = true;
    } else {
        // Unfreezing resets both sheets to their fixed columns and rows, whichever page was
        // frozen.
        for (Sheet* s : {&c->document().detail, &c->document().summary})
            s->setFrozen(s->fixedColumns(), s->fixedRows());
        m_actions[Cmd::FreezePanes]->setText(QStringLiteral("冻结窗口(&F)"));
        m_frozen = false;
    }
}

void MainWindow::refillCategories() { static_cast<HeadingComboBox*>(m_category)->refill(); }

// As if the first entry of that text had been chosen from the drop-down.
void MainWindow::chooseCategory(const QString& name) {
    // findText gives -1 for a name not in the list, and then nothing happens; emitting activated
    // runs the same slots as a choice made by the user.
    const int index = m_category->findText(name);
    if (index >= 0)
        emit m_category->activated(index);
}

// ----- help

void MainWindow::showHelp() {
    const QString file = ProgramFolder::shippedFile(QStringLiteral("Help.chm"));
    if (!QFileInfo::exists(file)) {
        m_messages->information(QStringLiteral("没有找到\"Help.Chm\"帮助文件"));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        m_messages->warning(QStringLiteral("无法打开帮助文件：\n\n%1\n\n没有找到可以打开它的程序。")
                                .arg(QDir::toNativeSeparators(file)));
}

void MainWindow::showAbout() {
    // The dialog lives on the stack; its layout, labels and buttons are parented to it and go with
    // it when the function returns.
    QDialog about(this);
    about.setWindowTitle(QStringLiteral("关于"));
    auto* layout = new QVBoxLayout(&about);
    auto* title = new QLabel(applicationTitle() + u' ' + versionText(), &about);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    layout->addWidget(new QLabel(
        QStringLiteral("建筑安装工程量计算：给排水、采暖、通风空调、电气。\n"
                       "逐行列式计算，自动汇总，反查明细。"),
        &about));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

} // namespace quantor
