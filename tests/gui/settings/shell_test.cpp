/*
 * Tests the main window's shell commands end to end: the options and shortcut dialogs, skins,
 * stay-on-top, toolbar menus, web addresses, the update check, the keyboard status panel and
 * update-log printing. ShellTest swaps the shell's dialog runners and URL opener for lambdas that
 * drive the dialog and return its answer, so triggering an action runs the whole round trip before
 * it returns. Results are read back from the config file at ShellCommands::configPath() through a
 * fresh ProfileFile. A "next start" is simulated by resetting `main` and building a new MainWindow
 * from `setup`. Update-check tests point the version page at a LocalHttpServer and wait for
 * UpdateCheck::finished.
 */
#include "tests/gui/settings/localhttpserver.h"
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/app/profilefile.h"
#include "engine/fileformat/gbk.h"
#include "gui/app/shellcommands.h"
#include "gui/settings/alertwindow.h"
#include "gui/settings/colourpicker.h"
#include "gui/settings/keyboardstate.h"
#include "gui/settings/optionsdialog.h"
#include "gui/settings/shortcutdialog.h"
#include "gui/settings/toolbarmenu.h"
#include "gui/settings/updatecheck.h"
#include "gui/settings/updatelogdialog.h"
#include "gui/settings/visualstyle.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QStyle>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

using namespace quantor;

namespace {

class ShellTest : public MainWindowFixture {
protected:
    ShellCommands& shell() { return main->shell(); }
    // A new ProfileFile on each call, so every read sees the file as the last write left it.
    ProfileFile config() const { return ProfileFile(ShellCommands::configPath()); }
    QString configValue(const char* section, const char* key) const {
        return config().value(QString::fromUtf8(section), QString::fromUtf8(key));
    }
    // Replaces the whole config file, GBK-encoded, so a window built or a dialog run afterwards
    // reads exactly this text.
    void writeConfig(const QString& text) {
        QFile f(ShellCommands::configPath());
        f.open(QIODevice::WriteOnly);
        f.write(toGbk(text));
    }
    // Runs the shortcut dialog, `fill` setting its key boxes; answers what
    // the dialog answered.
    int runShortcutDialog(std::function<void(ShortcutDialog&)> fill) {
        // Left at -1 if triggering the action never reaches the runner.
        int result = -1;
        shell().runShortcuts = [&](ShortcutDialog& d) {
            fill(d);
            // accept() is where the dialog checks the keys: when it refuses a key, result() stays
            // Rejected, as the collision test expects.
            d.accept();
            result = d.result();
            return result;
        };
        // The trigger calls the runner before it returns, so `result` is set by the time it is
        // read below.
        main->action(Cmd::Shortcuts)->trigger();
        return result;
    }
};

} // namespace

TEST_F(ShellTest, OptionsDialogWritesEveryKeyAndShowsThemAgain) {
    // The section is written in lower case, yet the test reads these keys back under "System".
    // MyKey is unknown to the dialog and must survive the rewrite; CellAutoComplete=0 must show as
    // an unchecked box.
    writeConfig(QStringLiteral("[system]\r\nMyKey=留着\r\nCellAutoComplete=0\r\n"));
    QStringList shownFolder;
    shell().runOptions = [&](OptionsDialog& d) {
        EXPECT_FALSE(d.flag(QStringLiteral("CellAutoComplete"))->isChecked());
        EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("FilePath"))->text().isEmpty());
        d.flag(QStringLiteral("AutoSave"))->setChecked(true);
        d.flag(QStringLiteral("PrintSUB"))->setChecked(true);
        d.flag(QStringLiteral("RealTimeCalc"))->setChecked(false);
        // Digits only, and no more than three of them.
        QLineEdit* size = d.findChild<QLineEdit*>(QStringLiteral("Size"));
        size->clear();
        // A validator drops the letters: "1a4x" leaves "14".
        QTest::keyClicks(size, QStringLiteral("1a4x"));
        EXPECT_EQ(size->text(), QStringLiteral("14"));
        QLineEdit* height = d.findChild<QLineEdit*>(QStringLiteral("RowHeight"));
        height->clear(); // empty: the default
        d.findChild<QLineEdit*>(QStringLiteral("BakGenerations"))->setText(QStringLiteral("5"));
        d.findChild<QLineEdit*>(QStringLiteral("BakDays"))->clear();
        // The chooser starts from size 10, not from the 14 just typed, and answers 16, which ends
        // up stored.
        d.fontChooser = [](const QFont& start, QWidget*) -> std::optional<QFont> {
            EXPECT_EQ(start.pointSize(), 10);
            QFont f(QStringLiteral("黑体"));
            f.setPointSize(16);
            return f;
        };
        d.findChild<QPushButton*>(QStringLiteral("changeFont"))->click();
        // Records the folder the chooser starts from; FilePath is empty, so that start is an empty
        // string.
        d.folderChooser = [&](const QString& start, QWidget*) {
            shownFolder.append(start);
            return QStringLiteral("/工程/默认");
        };
        d.findChild<QPushButton*>(QStringLiteral("chooseFolder"))->click();
        // Index 2 is stored as "2" and read back as CursorMove::Right.
        d.findChild<QComboBox*>(QStringLiteral("MoveCursor"))->setCurrentIndex(2);
        ColourPicker* chapter = d.colourPicker(QStringLiteral("Chapter"));
        // The chosen colour is stored as "$00112233".
        chapter->chooser = [](Colour, QWidget*) { return std::optional<Colour>(0x00112233); };
        chapter->findChild<QPushButton*>(QStringLiteral("pick"))->click();
        // The "none" button stores "$1FFFFFFF", which the reopened dialog shows as colours::None.
        d.colourPicker(QStringLiteral("J2Color"))
            ->findChild<QPushButton*>(QStringLiteral("none"))->click();
        return int(QDialog::Accepted);
    };
    main->action(Cmd::Options)->trigger();

    // The folder chooser ran exactly once, with an empty start folder.
    EXPECT_EQ(shownFolder, QStringList{QString()});
    const ProfileFile f = config();
    const auto sys = [&f](const char* key) {
        return f.value(QStringLiteral("System"), QString::fromLatin1(key));
    };
    EXPECT_EQ(sys("MyKey"), QStringLiteral("留着"));
    EXPECT_EQ(sys("AutoSave"), QStringLiteral("1"));
    EXPECT_EQ(sys("RealTimeCalc"), QStringLiteral("0"));
    EXPECT_EQ(sys("PrintSUB"), QStringLiteral("1"));
    EXPECT_EQ(sys("CellAutoComplete"), QStringLiteral("0"));
    EXPECT_EQ(sys("Font"), QStringLiteral("黑体"));
    EXPECT_EQ(sys("Size"), QStringLiteral("16")); // the font dialog's size wins over the typed one
    EXPECT_EQ(sys("RowHeight"), QStringLiteral("19"));
    EXPECT_EQ(sys("BakGenerations"), QStringLiteral("5"));
    EXPECT_EQ(sys("BakDays"), QStringLiteral("30"));
    EXPECT_EQ(sys("FilePath"), QStringLiteral("/工程/默认"));
    EXPECT_EQ(sys("MoveCursor"), QStringLiteral("2"));
    // The dialog does not write StayOnTop, which belongs to its own menu command.
    EXPECT_FALSE(f.contains(QStringLiteral("System"), QStringLiteral("StayOnTop")));
    EXPECT_EQ(f.value(QStringLiteral("Color"), QStringLiteral("Chapter")), QStringLiteral("$00112233"));
    EXPECT_EQ(f.value(QStringLiteral("Color"), QStringLiteral("J2Color")), QStringLiteral("$1FFFFFFF"));
    // SUB was never touched, yet its colour is written out, so untouched colours are written too.
    EXPECT_EQ(f.value(QStringLiteral("Color"), QStringLiteral("SUB")), QStringLiteral("$0000FF00"));

    // At once: calculation, size, Chapter. At the next start: AutoSave, J2Color, FilePath.
    const Settings& s = main->settings();
    EXPECT_FALSE(s.realTimeCalc);
    EXPECT_EQ(s.fontSize, 16);
    EXPECT_EQ(s.backupGenerations, 5);
    EXPECT_EQ(s.colours.chapter, 0x00112233u);
    // The cursor move also takes effect at once.
    EXPECT_EQ(s.enterMove, CursorMove::Right);
    EXPECT_FALSE(s.autoSave);
    // J2Color's change waits for the next start, so the live value is still the default.
    EXPECT_EQ(s.colours.j2, Settings().colours.j2);
    EXPECT_TRUE(s.documentFolder.isEmpty());

    // Reopened, the dialog shows the file; cancelling writes nothing.
    const QByteArray before = [&] {
        // Byte snapshot of the file, compared after the cancelled run.
        QFile file(ShellCommands::configPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    shell().runOptions = [](OptionsDialog& d) {
        EXPECT_TRUE(d.flag(QStringLiteral("AutoSave"))->isChecked());
        EXPECT_FALSE(d.flag(QStringLiteral("CellAutoComplete"))->isChecked());
        EXPECT_EQ(d.colourPicker(QStringLiteral("J2Color"))->colour(), colours::None);
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("FilePath"))->text(),
                  QStringLiteral("/工程/默认"));
        // Changed, then rejected: the file must come out byte for byte the same.
        d.flag(QStringLiteral("AutoSave"))->setChecked(false);
        return int(QDialog::Rejected);
    };
    main->action(Cmd::Options)->trigger();
    QFile file(ShellCommands::configPath());
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(ShellTest, OptionsApplyFontToTheActiveWindowAndColoursToAll) {
    // Queued answer for the file dialog that newDocument opens.
    dialogs.files.push_back(path(QStringLiteral("a.AZD")));
    DocumentWindow* w = main->newDocument();
    ASSERT_TRUE(w);
    // Lets pending events run so the new window is fully set up before the options are applied.
    process();
    shell().runOptions = [](OptionsDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Size"))->setText(QStringLiteral("20"));
        d.findChild<QLineEdit*>(QStringLiteral("RowHeight"))->setText(QStringLiteral("30"));
        return int(QDialog::Accepted);
    };
    main->action(Cmd::Options)->trigger();
    // The row height reaches all three sheets of the open document: detail, summary and print.
    for (const Sheet* sheet : {&w->document().detail, &w->document().summary, &w->document().print})
        EXPECT_EQ(sheet->defaultRowHeight(), 30);
    // Size 20 becomes the live font size at once.
    EXPECT_EQ(main->settings().fontSize, 20);
}

TEST_F(ShellTest, UnwritableConfigIsReportedAndTheRecordStillChanges) {
    // A folder where the file should be: no write can replace it.
    QDir().mkpath(ShellCommands::configPath());
    // Choosing a skin writes the config at once; with a folder in the file's place the write
    // fails.
    main->action(Cmd::SkinXP)->trigger();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.contains(QStringLiteral("无法保存设置文件")));
    // The failed save is reported, but the in-memory record still holds the new style.
    EXPECT_EQ(main->settings().visualStyle, 2);
}

TEST_F(ShellTest, SkinIsStoredAppliedAndReadAtTheNextStart) {
    // A fresh window starts on style 0, shown by the Skin2003 item.
    EXPECT_TRUE(main->action(Cmd::Skin2003)->isChecked());
    EXPECT_EQ(main->styleSheet(), visualStyleSheet(0));
    main->action(Cmd::SkinXP)->trigger();
    EXPECT_TRUE(main->action(Cmd::SkinXP)->isChecked());
    EXPECT_FALSE(main->action(Cmd::Skin2003)->isChecked());
    EXPECT_EQ(configValue("Skin", "Style"), QStringLiteral("2"));
    EXPECT_EQ(main->styleSheet(), visualStyleSheet(2));
    // The three styles have distinct sheets, so the equality checks above really tell the styles
    // apart.
    EXPECT_NE(visualStyleSheet(0), visualStyleSheet(1));
    EXPECT_NE(visualStyleSheet(1), visualStyleSheet(2));
    // The popup menus of document windows inherit the window's sheet.
    dialogs.files.push_back(path(QStringLiteral("b.AZD")));
    DocumentWindow* w = main->newDocument();
    ASSERT_TRUE(w);
    {
        // A menu parented to the document window picks up the style sheet once polished, which is
        // why its style is QStyleSheetStyle.
        QMenu popup(w);
        popup.ensurePolished();
        EXPECT_STREQ(popup.style()->metaObject()->className(), "QStyleSheetStyle");
    }

    main.reset();
    // The settings are reloaded from the file just written, so the next window sees the stored
    // style.
    setup.settings = Settings::load(ShellCommands::configPath());
    main = std::make_unique<MainWindow>(setup);
    EXPECT_TRUE(main->action(Cmd::SkinXP)->isChecked());
    EXPECT_EQ(main->styleSheet(), visualStyleSheet(2));

    // A stored value that is no look changes nothing but the record.
    main.reset();
    // Out of range: the window falls back to the Skin2003 item but keeps 5 in its settings.
    setup.settings.visualStyle = 5;
    main = std::make_unique<MainWindow>(setup);
    EXPECT_TRUE(main->action(Cmd::Skin2003)->isChecked());
    EXPECT_EQ(main->settings().visualStyle, 5);
}

TEST_F(ShellTest, StayOnTopIsStoredAndAppliedAtStart) {
    main->action(Cmd::StayOnTop)->trigger();
    EXPECT_TRUE(main->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(configValue("System", "StayOnTop"), QStringLiteral("1"));
    main->action(Cmd::StayOnTop)->trigger();
    EXPECT_FALSE(main->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(configValue("System", "StayOnTop"), QStringLiteral("0"));

    main.reset();
    // Set directly on the setup rather than read from the file; only the start-up handling is
    // under test here.
    setup.settings.stayOnTop = true;
    main = std::make_unique<MainWindow>(setup);
    EXPECT_TRUE(main->action(Cmd::StayOnTop)->isChecked());
    EXPECT_TRUE(main->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ShellTest, ShortcutDialogShowsStoresAndAppliesKeys) {
    // Defaults before any key is stored.
    EXPECT_EQ(main->action(Cmd::AddRow)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    EXPECT_EQ(main->action(Cmd::WrapBraces)->shortcut(), QKeySequence(Qt::Key_F8));
    // Confirmed at once: the keys as shown, the braces on the key they answer to.
    QStringList shown;
    // Confirming unchanged keys still writes them all to the config file.
    ASSERT_EQ(runShortcutDialog([&](ShortcutDialog& d) {
                  for (int row = 0; row < 10; ++row)
                      shown.append(d.keyBox(row)->currentText());
                  // The table's first column names each command; row 9 is the braces command for
                  // the edit box.
                  EXPECT_EQ(d.table()->horizontalHeaderItem(0)->text(), QStringLiteral("软件功能"));
                  EXPECT_EQ(d.table()->item(9, 0)->text(),
                            QStringLiteral("编辑状态，将选中文本用{ }括起来"));
              }),
              QDialog::Accepted);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("CTRL+J"), QStringLiteral("CTRL+I"),
                                  QStringLiteral("CTRL+D"), QStringLiteral("F10"),
                                  QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F5"),
                                  QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("F8")}));
    const ProfileFile f = config();
    QStringList stored;
    // Read in the same order as the rows, so each number pairs with a shown key, e.g. CTRL+J with
    // 16458 and F10 with 121.
    for (const char* key : {"AddRow", "InsRow", "DelRow", "CopyAndPauseRow", "SUB", "SUJ", "XKH",
                            "EditXKH", "EditZKH", "EditDKH"})
        stored.append(f.value(QStringLiteral("ShortCut"), QString::fromLatin1(key)));
    EXPECT_EQ(stored.join(u','),
              QStringLiteral("16458,16457,16452,121,112,113,116,117,118,119"));

    // A new key for 添加行, and a text that cannot be read for 插入行: stored as 0,
    // which leaves its key as it was.
    ASSERT_EQ(runShortcutDialog([](ShortcutDialog& d) {
                  // Lower-case text is read; the next start shows it as "Ctrl+F3".
                  d.keyBox(0)->setCurrentText(QStringLiteral("ctrl+f3"));
                  // Unreadable text is stored as 0 and the action keeps its old key.
                  d.keyBox(1)->setCurrentText(QStringLiteral("Ctrl+??"));
              }),
              QDialog::Accepted);
    // The new key is stored as 16498.
    EXPECT_EQ(configValue("ShortCut", "AddRow"), QStringLiteral("16498"));
    EXPECT_EQ(configValue("ShortCut", "InsRow"), QStringLiteral("0"));
    EXPECT_EQ(main->action(Cmd::AddRow)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F3));
    EXPECT_EQ(main->action(Cmd::InsertRow)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));

    // The next start applies the stored key and shows it as it reads.
    main.reset();
    // setup.settings is not reloaded, yet Ctrl+F3 is applied, so the keys come from the config
    // file itself.
    main = std::make_unique<MainWindow>(setup);
    EXPECT_EQ(main->action(Cmd::AddRow)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F3));
    runShortcutDialog([](ShortcutDialog& d) {
        EXPECT_EQ(d.keyBox(0)->currentText(), QStringLiteral("Ctrl+F3"));
        // Stored as 0, so the dialog shows the default, in the upper-case form the defaults use.
        EXPECT_EQ(d.keyBox(1)->currentText(), QStringLiteral("CTRL+I"));
    });
}

// Each case names a row, the key typed into it and the command that already owns that key.
TEST_F(ShellTest, ShortcutDialogRefusesAKeyAnotherCommandAnswersTo) {
    const struct {
        int row;
        const char16_t* key;
        const char16_t* other;
    } cases[] = {
        {1, u"F1", u"添加SUB汇总"},       // one of the ten
        {0, u"CTRL+N", u"新建"},          // a fixed key of the menus
        {9, u"F9", u"刷新重算"},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        // The dialog answers Rejected and shows one message naming the owner.
        EXPECT_EQ(runShortcutDialog([&](ShortcutDialog& d) {
                      d.keyBox(c.row)->setCurrentText(QString::fromUtf16(c.key));
                  }),
                  QDialog::Rejected);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown.back().text.contains(QString::fromUtf16(c.other)))
            << messages.shown.back().text.toStdString();
    }
    // No refused run wrote any key.
    EXPECT_FALSE(config().contains(QStringLiteral("ShortCut"), QStringLiteral("AddRow")));
}

TEST_F(ShellTest, StoredKeysThatCollideAreRefusedOnceAndTheFixedKeyWorks) {
    // Ctrl+N is 新建's; 插入行 and 删除行 both on F3; 复制并粘贴行 on a key of its own.
    writeConfig(QStringLiteral("[ShortCut]\r\nAddRow=16462\r\nInsRow=114\r\nDelRow=114\r\n"
                               "CopyAndPauseRow=115\r\n"));
    // Built after writing the config, so this window reads the colliding keys.
    main = std::make_unique<MainWindow>(setup);
    EXPECT_TRUE(messages.shown.empty()); // not before the window shows
    main->show();
    // The report waits until the window is shown; QTRY polls for up to 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(messages.shown.size(), 1u, 10000);
    const QString text = messages.shown.back().text;
    for (const char16_t* part : {u"“添加行”的快捷键 Ctrl+N 已用于“新建”，仍用 Ctrl+J。",
                                 u"“插入行”的快捷键 F3 已用于“删除行”，仍用 Ctrl+I。",
                                 u"“删除行”的快捷键 F3 已用于“插入行”，仍用 Ctrl+D。"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << text.toStdString();
    // Its stored 115 is free, so it is applied, giving F4, and left out of the report.
    EXPECT_FALSE(text.contains(QStringLiteral("复制并粘贴行")));
    EXPECT_EQ(main->action(Cmd::AddRow)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    EXPECT_EQ(main->action(Cmd::InsertRow)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(main->action(Cmd::DeleteRow)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(main->action(Cmd::CopyPasteRows)->shortcut(), QKeySequence(Qt::Key_F4));

    // Once per run: applying the same keys again says nothing new.
    shell().applyShortcuts();
    // A second application of the same keys adds no message.
    EXPECT_EQ(messages.shown.size(), 1u);

    // Ctrl+N opens 新建, as if nothing had been stored.
    main->activateWindow();
    // Waits until the window is active so the key press reaches its shortcuts.
    QTRY_VERIFY_WITH_TIMEOUT(main->isActiveWindow(), 10000);
    // Answer for the file dialog that 新建 opens.
    dialogs.files.push_back(path(QStringLiteral("新.AZD")));
    QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);
    // Ctrl+N created exactly one document window.
    EXPECT_EQ(main->documentWindows().size(), 1);
}

TEST_F(ShellTest, WebAddressesOpenOnlyHttpsPagesInTheBrowser) {
    QList<QUrl> opened;
    // Records each URL instead of opening a browser.
    shell().openUrl = [&](const QUrl& u, std::function<void()>) { opened.append(u); };
    main->action(Cmd::HomePage)->trigger();
    main->action(Cmd::Consultation)->trigger();
    main->action(Cmd::Upgrade)->trigger();
    ASSERT_EQ(opened.size(), 3);
    for (const QUrl& u : opened)
        EXPECT_EQ(u.scheme(), QStringLiteral("https"));
    // A file URL, plain http, a script URL and an empty address: each shows one message and opens
    // nothing.
    for (const char16_t* bad : {u"file:///bin/sh", u"http://example.com/", u"javascript:alert(1)", u""}) {
        main->editableSettings().homePage = QString::fromUtf16(bad);
        messages.shown.clear();
        main->action(Cmd::HomePage)->trigger();
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    // Still only the three https pages from above.
    EXPECT_EQ(opened.size(), 3);
}

TEST_F(ShellTest, AnAddressWithoutABrowserIsShownToCopy) {
    // No browser installed: the opener gives up.
    shell().openUrl = [](const QUrl&, std::function<void()> failed) { failed(); };
    for (Cmd command : {Cmd::HomePage, Cmd::Consultation, Cmd::Upgrade}) {
        messages.shown.clear();
        main->action(command)->trigger();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, Messages::Warning);
        EXPECT_TRUE(messages.shown[0].text.contains(u"浏览器"));
    }
    // After the loop only Upgrade's message is left; it carries the download page, trimmed, for
    // copying.
    EXPECT_TRUE(messages.shown[0].text.contains(main->settings().downloadPage.trimmed()));
}

TEST_F(ShellTest, ToolbarMenuHidesAndResetsButtonsAndFollowsTheViewMenu) {
    QToolBar* common = main->toolbar(0);
    ToolbarMenu* menus = main->findChild<ToolbarMenu*>();
    ASSERT_TRUE(menus);
    const QList<QAction*> first = common->actions();
    // A point two pixels into the bar at half its height; menuAt builds the context menu for that
    // spot, and the test owns it.
    const QPoint onBar = common->mapToGlobal(QPoint(2, common->height() / 2));
    std::unique_ptr<QMenu> menu(menus->menuAt(onBar));
    QStringList captions;
    for (QAction* a : menu->actions())
        captions.append(a->text());
    // The menu opens with the toolbars' names.
    EXPECT_EQ(captions.mid(0, 3),
              (QStringList{QStringLiteral("常用"), QStringLiteral("格式"), QStringLiteral("符号")}));
    QMenu* buttons = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == QStringLiteral("添加或删除按钮(&A)"))
            buttons = a->menu();
    ASSERT_TRUE(buttons);
    // Unchecking 保存 takes it off the toolbar only; the menu keeps it.
    QAction* saveItem = nullptr;
    for (QAction* a : buttons->actions())
        if (a->text() == QStringLiteral("保存"))
            saveItem = a;
    ASSERT_TRUE(saveItem);
    // Unchecking removes the button from the toolbar only; the action stays visible elsewhere.
    saveItem->setChecked(false);
    EXPECT_FALSE(common->actions().contains(main->action(Cmd::Save)));
    EXPECT_TRUE(main->action(Cmd::Save)->isVisible());
    // Hidden through the API rather than the menu, to show that both paths write the record.
    menus->setButtonShown(common, main->action(Cmd::Exit), false);

    // Hidden buttons are stored by caption, joined with "|", under the toolbar's name.
    EXPECT_EQ(configValue("ToolBar", "常用"), QStringLiteral("保存|退出"));
    // Off after a restart too.
    menu.reset();
    // The menu built for the old window was deleted first.
    main.reset();
    main = std::make_unique<MainWindow>(setup);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    common = main->toolbar(0);
    menus = main->findChild<ToolbarMenu*>();
    EXPECT_FALSE(common->actions().contains(main->action(Cmd::Save)));
    EXPECT_FALSE(common->actions().contains(main->action(Cmd::Exit)));
    // Exactly the two hidden buttons are missing.
    EXPECT_EQ(common->actions().size(), first.size() - 2);
    menu.reset(menus->menuAt(common->mapToGlobal(QPoint(2, common->height() / 2))));
    buttons = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == QStringLiteral("添加或删除按钮(&A)"))
            buttons = a->menu();
    ASSERT_TRUE(buttons);

    // Answering No to the reset confirmation leaves the toolbar as it is.
    messages.answers.push_back(Messages::No);
    // The last item of the buttons submenu resets the toolbar.
    buttons->actions().last()->trigger();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("你确认要重新设置\"常用\"工具栏吗?"));
    EXPECT_NE(common->actions(), first);
    messages.answers.push_back(Messages::Yes);
    buttons->actions().last()->trigger();
    EXPECT_EQ(common->actions().size(), first.size());
    EXPECT_TRUE(common->actions().contains(main->action(Cmd::Save)));
    // The reset puts Exit back at the end, as at first.
    EXPECT_EQ(common->actions().indexOf(main->action(Cmd::Exit)), first.size() - 1);
    // After the reset the stored list is empty.
    EXPECT_TRUE(configValue("ToolBar", "常用").isEmpty());

    // The toolbar items are 视图→工具栏's own.
    menu->actions()[2]->trigger();
    // The third item toggles toolbar 2 and the View menu's symbols item, so both menus share one
    // action.
    EXPECT_TRUE(main->toolbar(2)->isHidden());
    EXPECT_FALSE(main->action(Cmd::ToolbarSymbols)->isChecked());
}

// ----- update check

TEST(UpdateCheck, BodyMustBeAPlainNumberAboveOurs) {
    // The leading V is dropped; an unreadable number counts as 1.
    const double own = UpdateCheck::ownNumber(QStringLiteral("V2.96"));
    EXPECT_DOUBLE_EQ(own, 2.96);
    EXPECT_DOUBLE_EQ(UpdateCheck::ownNumber(QStringLiteral("Vx")), 1);
    // Surrounding whitespace is trimmed; the number must be above our own.
    EXPECT_EQ(UpdateCheck::newerVersion(" 2.97 \r\n", own), QStringLiteral("2.97"));
    EXPECT_EQ(UpdateCheck::newerVersion("3", own), QStringLiteral("3"));
    // Equal, lower, empty, blank, trailing text, markup, negative, exponent, comma and the last
    // two numbers are all refused.
    for (const char* body : {"2.96", "2.9", "", "  \n", "2.97abc", "<html>2.97</html>", "-3",
                             "1e9", "2,97", "99999.1", "3.0000001"})
        EXPECT_FALSE(UpdateCheck::newerVersion(body, own)) << body;
    // 66 bytes are refused even though they trim to "3".
    EXPECT_FALSE(UpdateCheck::newerVersion(QByteArray(65, ' ') + "3", own));
    EXPECT_TRUE(UpdateCheck::acceptableUrl(QUrl(QStringLiteral("https://a.example/v"))));
    // Plain http is accepted only for 127.0.0.1.
    EXPECT_TRUE(UpdateCheck::acceptableUrl(QUrl(QStringLiteral("http://127.0.0.1:8/v"))));
    EXPECT_FALSE(UpdateCheck::acceptableUrl(QUrl(QStringLiteral("http://a.example/v"))));
    EXPECT_FALSE(UpdateCheck::acceptableUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
}

TEST_F(ShellTest, UpdateCheckShowsTheAlertOnlyForANewerVersion) {
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    main->editableSettings().versionPage = server.url();
    struct Case {
        QByteArray body;
        int status;
        bool alert;
    };
    // A 404 is refused even with a newer number; markup is refused even with status 200.
    const Case cases[] = {
        {" 2.97 \r\n", 200, true}, {"2.96", 200, false}, {"2.9", 200, false},
        {"3.5", 404, false},       {"<script>run()</script>", 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        server.body = c.body;
        server.status = c.status;
        // Closes an alert left by the last case so each case starts with none; process() lets the
        // close take effect.
        if (shell().alert())
            shell().alert()->close();
        process();
        // Spy set up before the start so the finished signal cannot be missed.
        QSignalSpy done(&shell().updateCheck(), &UpdateCheck::finished);
        shell().checkForUpdates();
        ASSERT_TRUE(done.wait(30000));
        process();
        EXPECT_EQ(shell().alert() != nullptr, c.alert);
    }
    // Every case made one request.
    EXPECT_EQ(server.requests, 5);
}

TEST_F(ShellTest, AlertTextButtonAndItsTenSeconds) {
    LocalHttpServer server;
    server.body = "2.97";
    main->editableSettings().versionPage = server.url();
    QSignalSpy done(&shell().updateCheck(), &UpdateCheck::finished);
    shell().checkForUpdates();
    ASSERT_TRUE(done.wait(30000));
    // The alert is open as soon as finished fires.
    AlertWindow* alert = shell().alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("禾木提醒"));
    EXPECT_EQ(alert->text(),
              QStringLiteral("服务器上发现可用的更新:\n\n版本号：【V2.97】\n\n"
                             "升级方法：1:点击本窗口下面的\"升级\"按钮.\n"
                             "2:请使用帮助菜单下的\"在线升级\"功能."));
    // The timer that closes the alert after its life.
    QTimer* life = alert->findChild<QTimer*>();
    ASSERT_TRUE(life);
    EXPECT_TRUE(life->isActive());
    EXPECT_EQ(life->interval(), AlertWindow::LifeMs);
    EXPECT_EQ(AlertWindow::LifeMs, 10000);
    QList<QUrl> opened;
    shell().openUrl = [&](const QUrl& u, std::function<void()>) { opened.append(u); };
    // The upgrade button opens one page and closes the alert.
    alert->findChild<QPushButton*>(QStringLiteral("upgrade"))->click();
    process();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(shell().alert());
}

TEST_F(ShellTest, ServerThatNeverAnswersIsSilentAndTheWindowResponds) {
    LocalHttpServer server;
    server.silent = true;
    UpdateCheck check;
    QSignalSpy newer(&check, &UpdateCheck::newerFound);
    QSignalSpy done(&check, &UpdateCheck::finished);
    // Run directly, with 2.96 as our own number and 300 as the last argument, against a server
    // that never answers.
    check.start(QUrl(server.url()), 2.96, 300);
    // start() returns at once, leaving the check running.
    EXPECT_TRUE(check.running()); // returned at once: the window goes on
    // The window's events are handled while the check waits: a call queued
    // now runs before the check gives up.
    bool handledWhileWaiting = false;
    // Queued now, this runs only if the event loop turns while the check waits.
    QMetaObject::invokeMethod(
        &check, [&] { handledWhileWaiting = check.running(); }, Qt::QueuedConnection);
    ASSERT_TRUE(done.wait(30000));
    EXPECT_TRUE(handledWhileWaiting);
    // A check that gives up reports nothing: no newer version, no message.
    EXPECT_TRUE(newer.isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    // No page, no check; and the timer only when the settings ask for it.
    main->editableSettings().versionPage = server.url();
    // Checking disabled: starting the timer with 0 starts no check.
    main->editableSettings().checkForUpdates = false;
    shell().startUpdateTimer(0);
    process();
    EXPECT_FALSE(shell().updateCheck().running());
    main->editableSettings().checkForUpdates = true;
    // Checking enabled but no page: still no check.
    main->editableSettings().versionPage.clear();
    shell().startUpdateTimer(0);
    process();
    EXPECT_FALSE(shell().updateCheck().running());
    // Only the first, direct check reached the server.
    EXPECT_EQ(server.requests, 1);
}

TEST(KeyboardState, PanelTextFollowsTheLocksAndTheMode) {
    const struct {
        std::optional<LockKeys> locks;
        bool overwrite;
        const char16_t* text;
    } cases[] = {
        {std::nullopt, false, u"插入"},        // the system cannot tell
        {LockKeys{}, true, u"改写"},
        {LockKeys{true, false}, false, u"大写 插入"},
        {LockKeys{false, true}, false, u"数字 插入"},
        {LockKeys{true, true}, true, u"大写 数字 改写"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardState::panelText(c.locks, c.overwrite), QString::fromUtf16(c.text));
}

TEST(KeyboardState, LocksFromTheKeyboardLeds) {
    QTemporaryDir leds;
    const auto led = [&](const char* name, const char* value) {
        QDir().mkpath(leds.filePath(QString::fromLatin1(name)));
        QFile f(leds.filePath(QString::fromLatin1(name) + QStringLiteral("/brightness")));
        f.open(QIODevice::WriteOnly);
        f.write(value);
    };
    led("input3::scrolllock", "1\n");
    EXPECT_EQ(KeyboardState::ledLockKeys(leds.path()), std::nullopt); // no lock LED at all
    led("input3::capslock", "1\n");
    led("input3::numlock", "0\n");
    // Capslock lit, numlock off.
    EXPECT_EQ(KeyboardState::ledLockKeys(leds.path()), (LockKeys{true, false}));
    led("input7::numlock", "1\n"); // a second keyboard
    EXPECT_EQ(KeyboardState::ledLockKeys(leds.path()), (LockKeys{true, true}));
    // A missing folder gives no reading.
    EXPECT_EQ(KeyboardState::ledLockKeys(leds.filePath(QStringLiteral("none"))), std::nullopt);
}

TEST_F(ShellTest, KeyboardPanelFollowsTheLockKeysAndInsert) {
    // What the system says: kept alive by the reader, which outlives the test's body.
    auto locks = std::make_shared<std::optional<LockKeys>>(LockKeys{});
    // Replacing the reader lets the test set what the system reports.
    KeyboardState& state = shell().keyboardState();
    state.setLockKeyReader([locks] { return *locks; });
    const auto shown = [this] { return main->statusPanel(StatusPanel::Keyboard)->text(); };
    // An empty LockKeys shows the mode alone.
    EXPECT_EQ(shown(), QStringLiteral("插入"));
    dialogs.files.push_back(path(QStringLiteral("k.AZD")));
    DocumentWindow* w = main->newDocument();
    ASSERT_TRUE(w);
    SheetGrid* grid = w->detailGrid();

    // A lock key typed into the program reads the locks at once.
    *locks = LockKeys{true, false};
    // A lock key typed into the program reads the locks at once.
    QTest::keyClick(grid, Qt::Key_CapsLock);
    EXPECT_EQ(shown(), QStringLiteral("大写 插入"));
    *locks = LockKeys{true, true};
    QTest::keyClick(grid, Qt::Key_NumLock);
    EXPECT_EQ(shown(), QStringLiteral("大写 数字 插入"));
    // Typed into another program: the next reading shows it.
    *locks = std::nullopt;
    // refresh() reads the locks again; with no reading the panel shows the mode alone.
    state.refresh();
    EXPECT_EQ(shown(), QStringLiteral("插入"));

    // Insert on the sheet switches to 改写, and the editor opened next follows.
    grid->setCurrentCell(3, 1);
    // Insert on the sheet turns on overwrite mode.
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(shown(), QStringLiteral("改写"));
    ASSERT_TRUE(grid->openEditor());
    auto* edit = qobject_cast<QPlainTextEdit*>(grid->editor()->focusProxy());
    ASSERT_TRUE(edit);
    // The editor takes the shared mode when it gains focus, so the focus event is sent by hand.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(edit, &in);
    EXPECT_TRUE(edit->overwriteMode());
    // Insert in the editor switches back, for this editor and the panel.
    QTest::keyClick(edit, Qt::Key_Insert);
    // Insert in the editor turns overwrite off in the editor and in the panel.
    EXPECT_FALSE(edit->overwriteMode());
    EXPECT_EQ(shown(), QStringLiteral("插入"));
    // Elsewhere Insert is an ordinary key.
    QLineEdit other;
    // A widget outside the sheet does not touch the mode.
    QTest::keyClick(&other, Qt::Key_Insert);
    EXPECT_EQ(shown(), QStringLiteral("插入"));
}

TEST(UpdateLogDialog, PrintsTheLinesOnAsManyPagesAsTheyNeed) {
    QTemporaryDir dir;
    const auto pages = [&](int lines) {
        // printLines returns how many pages it printed to the PDF.
        QPdfWriter pdf(dir.filePath(QStringLiteral("log.pdf")));
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text.append(QStringLiteral("第%1行").arg(i));
        return UpdateLogDialog::printLines(text, pdf);
    };
    // Three lines fit on one page.
    EXPECT_EQ(pages(3), 1);
    const int many = pages(400);
    EXPECT_GT(many, 1);
    const int twice = pages(800);
    // Twice the lines takes twice the pages, or one fewer when the last page of the shorter run is
    // only partly full.
    EXPECT_GE(twice, 2 * many - 1);
    EXPECT_LE(twice, 2 * many);
    // The built-in update history is not empty.
    EXPECT_FALSE(UpdateLogDialog::history().isEmpty());
}
