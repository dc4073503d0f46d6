/*
 * Runs the main window's shell commands: options, looks, stay on top, shortcut keys, toolbar
 * buttons, web addresses and the update check, most of them keeping the in-memory settings and the
 * settings file in step. Every write to the file in this code goes through writeConfig, which
 * opens the file anew, applies one change and saves it, warning when the save fails. The
 * constructor applies what the file holds at start. Shortcut refusals found before the main window
 * shows wait in m_unreportedShortcuts until reportRefusedShortcuts runs. runOptions, runShortcuts
 * and openUrl are replaceable hooks, set here to run the real dialogs and the browser.
 */
#include "gui/app/shellcommands.h"

#include "engine/app/messages.h"
#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"
#include "engine/app/settings.h"
#include "engine/document/backgroundrules.h"
#include "engine/document/sheetsetup.h"
#include "engine/sheet/sheet.h"
#include "gui/app/mainwindow.h"
#include "gui/document/documentwindow.h"
#include "gui/settings/alertwindow.h"
#include "gui/settings/browserlaunch.h"
#include "gui/settings/keyboardstate.h"
#include "gui/settings/optionsdialog.h"
#include "gui/settings/programicon.h"
#include "gui/settings/shortcutdialog.h"
#include "gui/settings/shortcutkeys.h"
#include "gui/settings/toolbarmenu.h"
#include "gui/settings/updatecheck.h"
#include "gui/settings/updatelogdialog.h"
#include "gui/settings/visualstyle.h"
#include "gui/sheetgrid/captionwidths.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace quantor {

namespace {

// Indexed by the stored visualStyle value, so 0, 1 and 2 select these items in this order;
// setVisualStyle checks the value before indexing.
const Cmd SkinItems[] = {Cmd::Skin2003, Cmd::SkinStandard, Cmd::SkinXP}; // by stored value

// The keys the ten commands must not take: the other commands' keys and
// the menu bar's Alt keys.
QHash<int, QString> fixedShortcuts(MainWindow& main) {
    // Menu titles are passed so that their Alt keys count as taken.
    QStringList titles;
    for (QAction* a : main.menuBar()->actions())
        titles.append(a->text());
    return shortcutkeys::fixedKeys(titles);
}

} // namespace

ShellCommands::ShellCommands(MainWindow& main)
    : QObject(&main), m_main(main), m_update(new UpdateCheck(this)),
      m_updateTimer(new QTimer(this)) {
    // The default hooks run the dialogs modally; any other function with the same signature can
    // replace them.
    runOptions = [](OptionsDialog& d) { return d.exec(); };
    runShortcuts = [](ShortcutDialog& d) { return d.exec(); };
    openUrl = [this](const QUrl& url, std::function<void()> failed) {
        openInBrowser(url, this, std::move(failed));
    };

    QApplication::setWindowIcon(programIcon()); // the taskbar's too
    m_main.setWindowIcon(programIcon());
    // Read at start: the look is applied but not written; stay on top is
    // applied and written again, as the menu item would.
    setVisualStyle(m_main.settings().visualStyle, false);
    if (m_main.settings().stayOnTop) {
        m_main.action(Cmd::StayOnTop)->setChecked(true);
        // Not yet shown: the flag alone, the window shows later.
        m_main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        writeConfig([this](ProfileFile& f) {
            m_main.settings().writeKey(f, QStringLiteral("System"), QStringLiteral("StayOnTop"));
        });
    }
    // Applied before the window is visible, so any refusals found here wait in
    // m_unreportedShortcuts.
    applyShortcuts();

    QList<QToolBar*> bars;
    // Toolbars are collected by index until toolbar(i) returns null.
    for (int i = 0; m_main.toolbar(i); ++i)
        bars.append(m_main.toolbar(i));
    m_toolbarMenu = new ToolbarMenu(
        m_main, bars,
        {m_main.action(Cmd::ToolbarCommon), m_main.action(Cmd::ToolbarFormat),
         m_main.action(Cmd::ToolbarSymbols)},
        m_main.messages());
    // Buttons taken off a toolbar stay off: section ToolBar, one key per toolbar.
    const ProfileFile config(configPath());
    // Each bar's hidden buttons are read from the key named after its objectName and split at |; a
    // missing key gives an empty list.
    for (QToolBar* bar : bars)
        m_toolbarMenu->hideButtons(
            bar, config.value(QStringLiteral("ToolBar"), bar->objectName())
                     .split(u'|', Qt::SkipEmptyParts));
    // After each change from the menu, the bar's whole hidden list is written back under the same
    // key.
    m_toolbarMenu->changed = [this](QToolBar* bar) {
        const QString hidden = m_toolbarMenu->hiddenButtons(bar).join(u'|');
        writeConfig([bar, &hidden](ProfileFile& f) {
            f.setValue(QStringLiteral("ToolBar"), bar->objectName(), hidden);
        });
    };

    m_keyboard = new KeyboardState(
        [this](const QString& text) { m_main.setStatusText(StatusPanel::Keyboard, text); }, this);

    // One check per start; starting again while a wait is pending restarts it.
    m_updateTimer->setSingleShot(true);
    connect(m_updateTimer, &QTimer::timeout, this, &ShellCommands::checkForUpdates);
    connect(m_update, &UpdateCheck::newerFound, this, &ShellCommands::showAlert);
}

ShellCommands::~ShellCommands() {
    // The alert is a child of the main window, so it is deleted here explicitly while it still
    // exists; the QPointer is null once it is gone.
    if (m_alert)
        delete m_alert.data();
}

AlertWindow* ShellCommands::alert() const { return m_alert.data(); }

QString ShellCommands::configPath() { return ProgramFolder::configFile(SettingsFileName); }

bool ShellCommands::writeConfig(const std::function<void(ProfileFile&)>& change) {
    // The file is read anew for each change, so the change lands on what is on disk; after a
    // failed save the warning names the file and false is returned, and callers keep the in-memory
    // value for this run.
    ProfileFile file(configPath());
    change(file);
    if (file.save())
        return true;
    m_main.messages().warning(
        QStringLiteral("无法保存设置文件“%1”，设置只在本次运行中有效。请检查该文件夹是否可以写入。")
            .arg(QDir::toNativeSeparators(configPath())));
    return false;
}

// ----- options

void ShellCommands::openOptions() {
    // The dialog shows the file, not the record: some keys wait for the next start.
    OptionsDialog dialog(Settings::load(configPath()), &m_main);
    // A cancelled dialog changes neither the file nor the memory.
    if (runOptions(dialog) != QDialog::Accepted)
        return;
    const Settings edited = dialog.result();
    // All edited options go to the file, takeOptions copies them into memory, and
    // applyOptionsToWindows(true) also restyles the active window's sheets.
    writeConfig([&edited](ProfileFile& f) { edited.writeOptions(f); });
    Settings& memory = m_main.editableSettings();
    memory.takeOptions(edited);
    applyOptionsToWindows(true);
}

void ShellCommands::applyOptionsToWindows(bool look) {
    const Settings& s = m_main.settings();
    DocumentWindow* active = m_main.activeDocumentWindow();
    // Every window takes the settings and new background rules from the current colours, and then
    // both of its grids repaint.
    for (DocumentWindow* w : m_main.documentWindows()) {
        w->applySettings();
        w->detailGrid()->setBackgroundRule(detailBackgroundRule(w->document().detail, s.colours));
        w->summaryGrid()->setBackgroundRule(
            summaryBackgroundRule(w->document().summary, s.colours));
        w->detailGrid()->viewport()->update();
        w->summaryGrid()->viewport()->update();
    }
    // The sheet look reaches only the active window's three sheets, each inside a bulk update,
    // followed by row heights and by caption-fitted column widths for detail and summary.
    if (look && active) {
        Document& doc = active->document();
        for (Sheet* sheet : {&doc.detail, &doc.summary, &doc.print}) {
            BulkUpdate bulk(*sheet);
            applySheetLook(*sheet, s.sheetLook());
            sheet->recomputeRowHeights();
        }
        fitColumnsToCaptions(doc.detail);
        fitColumnsToCaptions(doc.summary);
    }
}

// ----- looks and stay on top

void ShellCommands::setVisualStyle(int style, bool fromMenu) {
    m_main.editableSettings().visualStyle = style;
    // An out-of-range style is stored, but it checks no item and is neither applied nor written.
    if (!isVisualStyle(style))
        return; // remembered, nothing else
    m_main.action(SkinItems[style])->setChecked(true);
    applyVisualStyle(m_main, style);
    if (fromMenu)
        writeConfig([this](ProfileFile& f) {
            m_main.settings().writeKey(f, QStringLiteral("Skin"), QStringLiteral("Style"));
        });
}

void ShellCommands::setStayOnTop(bool on) {
    m_main.setStayOnTop(on);
    m_main.editableSettings().stayOnTop = on;
    writeConfig([this](ProfileFile& f) {
        m_main.settings().writeKey(f, QStringLiteral("System"), QStringLiteral("StayOnTop"));
    });
}

// ----- shortcut keys

void ShellCommands::applyShortcuts() {
    const ProfileFile file(configPath());
    const QList<shortcutkeys::Entry>& entries = shortcutkeys::entries();
    QList<int> current, stored;
    for (const shortcutkeys::Entry& e : entries) {
        current.append(shortcutkeys::valueOf(m_main.action(e.command)->shortcut()));
        stored.append(shortcutkeys::stored(file, e));
    }
    // Each entry's current key and stored value are given to assign together with the fixed keys;
    // the resulting keys are set on the entries' actions in entry order.
    const shortcutkeys::Assignment a = shortcutkeys::assign(current, stored, fixedShortcuts(m_main));
    for (qsizetype i = 0; i < entries.size(); ++i)
        m_main.action(entries[i].command)->setShortcut(shortcutkeys::sequenceOf(a.keys[i]));
    for (const shortcutkeys::Refusal& r : a.refused) {
        const QString line = shortcutkeys::refusalLine(r);
        // A refusal line is queued only once: not while it waits and not after it was reported, so
        // the same clash is shown once per run.
        if (!m_reportedShortcuts.contains(line) && !m_unreportedShortcuts.contains(line))
            m_unreportedShortcuts.append(line);
    }
    // While the main window is hidden, the report waits for a later call.
    if (m_main.isVisible())
        reportRefusedShortcuts();
}

void ShellCommands::reportRefusedShortcuts() {
    if (m_unreportedShortcuts.isEmpty())
        return;
    // The pending list is taken and emptied before the box shows, and each of its lines is then
    // marked as reported.
    const QStringList lines = std::exchange(m_unreportedShortcuts, {});
    for (const QString& line : lines)
        m_reportedShortcuts.insert(line);
    m_main.messages().information(
        QStringLiteral("“%1”中有重复的快捷键，下列快捷键没有生效：\n\n%2\n\n"
                       "请用“视图”菜单的“自定义快捷键”另选。")
            .arg(SettingsFileName, lines.join(u'\n')));
}

void ShellCommands::openShortcuts() {
    ShortcutDialog dialog(ProfileFile(configPath()), fixedShortcuts(m_main), m_main.messages(),
                          &m_main);
    if (runShortcuts(dialog) != QDialog::Accepted)
        return;
    const QList<int> values = dialog.values();
    // Every entry is written; an entry the dialog gave no value for is written as 0 by
    // QList::value, and the keys are then applied again from the file.
    writeConfig([&values](ProfileFile& f) {
        const QList<shortcutkeys::Entry>& entries = shortcutkeys::entries();
        for (int i = 0; i < entries.size(); ++i)
            f.setIntValue(QString::fromUtf16(shortcutkeys::Section),
                          QString::fromUtf16(entries[i].key), values.value(i));
    });
    applyShortcuts();
}

// ----- web addresses

void ShellCommands::openAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // Only web pages: a file or program address from a changed settings file must not run.
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) {
        m_main.messages().information(
            QStringLiteral("网址“%1”无效：只能打开以 https:// 开头的网页地址。").arg(address));
        return;
    }
    // Without a browser nothing would happen at all: the address is shown
    // instead, to be copied from the box.
    openUrl(url, [this, url] {
        m_main.messages().warning(QStringLiteral("无法打开网址：\n\n%1\n\n没有找到可以打开网页的浏览器。"
                                                 "请复制上面的网址，在浏览器中打开。")
                                      .arg(url.toString()));
    });
}

// All three pages come from the settings and pass the same https check in openAddress.
void ShellCommands::openConsultation() { openAddress(m_main.settings().consultationPage); }
void ShellCommands::openHomePage() { openAddress(m_main.settings().homePage); }
void ShellCommands::openDownloadPage() { openAddress(m_main.settings().downloadPage); }

void ShellCommands::openUpdateLog() {
    UpdateLogDialog dialog(&m_main);
    dialog.exec();
}

// ----- update check

void ShellCommands::startUpdateTimer(int delayMs) {
    // No check is scheduled when checks are off or no version page is set.
    if (!m_main.settings().checkForUpdates || m_main.settings().versionPage.trimmed().isEmpty())
        return;
    m_updateTimer->start(delayMs);
}

void ShellCommands::checkForUpdates() {
    // Stopping the timer makes a direct call also cancel a pending scheduled check.
    m_updateTimer->stop();
    const QString page = m_main.settings().versionPage.trimmed();
    if (page.isEmpty())
        return;
    // The running version number is passed for the comparison; newerFound then opens showAlert.
    m_update->start(QUrl(page, QUrl::StrictMode), UpdateCheck::ownNumber(MainWindow::versionText()));
}

void ShellCommands::showAlert(const QString& version) {
    // Only one alert shows at a time: the previous one is closed before the new one opens.
    if (m_alert)
        m_alert->close();
    const QString text = QStringLiteral("服务器上发现可用的更新:\n\n版本号：【V") + version +
                         QStringLiteral("】") + QStringLiteral("\n\n") +
                         QStringLiteral("升级方法：1:点击本窗口下面的\"升级\"按钮.") +
                         QStringLiteral("\n") + QStringLiteral("2:请使用帮助菜单下的\"在线升级\"功能.");
    m_alert = new AlertWindow(text, &m_main);
    // The upgrade button opens the download page, with the same https check as the menu item.
    connect(m_alert, &AlertWindow::upgradeClicked, this, &ShellCommands::openDownloadPage);
    m_alert->show();
}

} // namespace quantor
