/*
 * Drives the main window through the fixture. The tests cover menus and the command group that
 * needs a document; creating, opening, saving and closing documents with each answer to their
 * questions; load failures; editing commands with undo; freeze panes; category jumps; exit
 * handling; and icons. User replies come from queues in the fixture: answers are pushed before the
 * call that asks, file names before a file dialog and texts before an input box. The shown
 * messages are checked afterwards. Most tests build their document from Rows, whose row numbers
 * the later checks rely on.
 */
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/editing/documenteditor.h"
#include "engine/app/programfolder.h"
#include "engine/document/columns.h"
#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/gbk.h"
#include "gui/sheetgrid/sheetgrid.h"
#include "gui/app/qtmessages.h"
#include "gui/app/toolkittranslations.h"
#include "tests/gui/editing/modal.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace quantor;

using MainWindowTest = MainWindowFixture;

namespace {
// Row 1 is the * section 给水系统 and row 3 the ** subsection 一层 支管. The fifth field is the formula:
// 1.25 in row 2, which also defines variable A, and A*2 in row 4.
const char* Rows = "*\t\t给水系统\n\t\t管道\tm\t1.25\t2\t\t\tA\n**\t一层\t支管\n\t\t阀门\t个\tA*2\n";
}

TEST_F(MainWindowTest, CaptionMenusAndCommandGroup) {
    EXPECT_EQ(main->windowTitle(), QStringLiteral("禾木安装算量软件V2.96"));
    QStringList menus;
    for (QAction* a : main->menuBar()->actions())
        menus.append(a->text());
    EXPECT_EQ(menus, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"),
                                  QStringLiteral("视图(&V)"), QStringLiteral("工具(&T)"),
                                  QStringLiteral("数据(&D)"), QStringLiteral("窗口(&W)"),
                                  QStringLiteral("帮助(&H)")}));
    EXPECT_EQ(main->action(Cmd::Save)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(main->action(Cmd::CopyPasteRows)->shortcut(), QKeySequence(Qt::Key_F10));
    // No document: the group is off.
    EXPECT_FALSE(main->action(Cmd::Save)->isEnabled());
    EXPECT_TRUE(main->action(Cmd::New)->isEnabled());
    EXPECT_EQ(main->statusPanel(StatusPanel::Edition)->text(), QStringLiteral("表格版"));
    // Opening a document turns the group on. Closing it, with the save question suppressed, turns
    // it off again.
    open(makeDocument(QStringLiteral("a.AZD"), Rows));
    EXPECT_TRUE(main->action(Cmd::Save)->isEnabled());
    main->activeDocumentWindow()->setCloseWithoutAsking(true);
    main->closeActive();
    process();
    EXPECT_FALSE(main->action(Cmd::Save)->isEnabled());
}

TEST_F(MainWindowTest, NewThenCloseWithEachAnswer) {
    const QString p = path(QStringLiteral("新工程.AZD"));
    dialogs.files.push_back(p);
    // newDocument takes its path from the queued file name. It starts a detail sheet of 1001 rows
    // and an overview record made of the file's base name followed by empty fields.
    DocumentWindow* c = main->newDocument();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->caption(), p);
    EXPECT_EQ(c->document().detail.rowCount(), 1001);
    EXPECT_EQ(c->document().overviewRecord, QStringLiteral("新工程||||||||"));
    EXPECT_TRUE(main->recentFiles().recent().isEmpty()); // not listed until saved

    // The close question names the path and offers Yes, No and Cancel. Cancel keeps the window, No
    // closes it without writing the file, and Yes on a second new document saves it before
    // closing.
    messages.answers.push_back(Messages::Cancel);
    main->closeActive();
    process();
    EXPECT_EQ(main->documentWindows().size(), 1);
    EXPECT_TRUE(messages.shown.back().text.contains(p));
    EXPECT_EQ(messages.shown.back().buttons, Messages::YesNoCancel);

    messages.answers.push_back(Messages::No);
    main->closeActive();
    process();
    EXPECT_TRUE(main->documentWindows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(p));

    dialogs.files.push_back(p);
    main->newDocument();
    messages.answers.push_back(Messages::Yes);
    main->closeActive();
    process();
    EXPECT_TRUE(QFileInfo::exists(p));
    EXPECT_FALSE(QFileInfo::exists(p + u'~')); // gone with the window
}

TEST_F(MainWindowTest, SaveListsThePathAndKeepsTheShadowWhileOpen) {
    const QString p = open(makeDocument(QStringLiteral("s.AZD"), Rows))->caption();
    main->activeDocumentWindow()->document().detail.setText(detailcol::Remark, 1, QStringLiteral("改"));
    // Saving writes the file, keeps a shadow copy at the path plus ~ while the window is open, and
    // puts the path first among recent files. Loading it again proves the changed remark reached
    // the disk.
    ASSERT_TRUE(main->saveActive());
    EXPECT_TRUE(QFileInfo::exists(p + u'~'));
    EXPECT_EQ(main->recentFiles().recent().front(), p);
    Document again;
    ASSERT_TRUE(DocumentFile::load(again, p).ok());
    EXPECT_EQ(again.detail.text(detailcol::Remark, 1), QStringLiteral("改"));

    // Save-as takes the queued name, gives the window that caption and lists it among recent
    // files, at the end, and among open windows.
    const QString other = path(QStringLiteral("另存.AZD"));
    dialogs.files.push_back(other);
    ASSERT_TRUE(main->saveActiveAs());
    EXPECT_EQ(main->activeDocumentWindow()->caption(), other);
    EXPECT_EQ(main->recentFiles().recent().back(), other);
    EXPECT_TRUE(main->recentFiles().openWindows().contains(other));
}

TEST_F(MainWindowTest, LoadFailuresShowTheirMessageAndCloseTheWindow) {
    const QString bad = writeBytes(QStringLiteral("bad.AZD"), QByteArray("not a document at all"));
    // A file without a valid identification opens no window. Its path is still recorded among
    // recent files, since listing comes before loading.
    EXPECT_EQ(open(bad), nullptr);
    process();
    EXPECT_TRUE(main->documentWindows().isEmpty());
    EXPECT_EQ(messages.texts().back(), filemessages::badIdentification());
    EXPECT_EQ(main->recentFiles().recent().front(), bad); // listed before loading

    // These bytes are built so the loader reports a newer version; only the message is checked.
    QByteArray newer;
    newer.append("\x10\x00\x00\x00", 4);
    newer.append("KelvoXFileAZ V2");
    newer[0] = char(15);
    open(writeBytes(QStringLiteral("newer.AZD"), newer));
    process();
    EXPECT_EQ(messages.texts().back(), filemessages::newerVersion());

    // The first half of an empty document's bytes. The failure message depends on where the open
    // came from: a command or the command line.
    QByteArray cut = DocumentFile::toBytes(Document());
    cut.truncate(cut.size() / 2);
    const QString damaged = writeBytes(QStringLiteral("cut.AZD"), cut);
    open(damaged);
    process();
    EXPECT_EQ(messages.texts().back(), filemessages::openFailedFromCommand());
    main->openFromCommandLine(damaged);
    process();
    EXPECT_EQ(messages.texts().back(), filemessages::openFailedFromCommandLine());
    EXPECT_TRUE(main->documentWindows().isEmpty());
}

TEST_F(MainWindowTest, DuplicateOpenActivatesTheWindow) {
    const QString p = makeDocument(QStringLiteral("d.AZD"), Rows);
    open(p);
    // Opening a path that is already open returns that window, activated, and tells the user
    // instead of adding a second window.
    EXPECT_EQ(open(p), main->activeDocumentWindow());
    EXPECT_EQ(main->documentWindows().size(), 1);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("此文件当前已打开,已为你激活此文件的窗口"));
}

TEST_F(MainWindowTest, DecimalsMenuSetsThePatternAndFollowsTheWindow) {
    DocumentWindow* a = open(makeDocument(QStringLiteral("a.AZD"), Rows));
    EXPECT_TRUE(main->action(Cmd::DecimalsAuto)->isChecked());
    EXPECT_EQ(a->document().detail.text(detailcol::Subtotal, 2), QStringLiteral("1.25"));
    // One decimal sets the pattern 0.# and formats shown values again: row 2's subtotal 1.25 shows
    // as 1.3 and its quantity as 2.6.
    main->action(Cmd::Decimals1)->trigger();
    EXPECT_EQ(a->document().patternText, QStringLiteral("0.#"));
    EXPECT_EQ(a->document().detail.text(detailcol::Subtotal, 2), QStringLiteral("1.3"));
    EXPECT_EQ(a->document().detail.text(detailcol::Quantity, 2), QStringLiteral("2.6"));
    // Each window keeps its own setting. a gets 3 places and b 4, so activating a again must check
    // the entry for a's setting, not b's.
    main->action(Cmd::Decimals3)->trigger();
    DocumentWindow* b = open(makeDocument(QStringLiteral("b.AZD"), Rows));
    main->action(Cmd::Decimals4)->trigger();
    ASSERT_NE(a, b);
    main->activateWindowFor(a->caption());
    process();
    EXPECT_TRUE(main->action(Cmd::DecimalsAuto)->isChecked()); // "3位" shows as "自动(&A)"
}

TEST_F(MainWindowTest, SummaryPageOpensTheOptionsDialogWhenEmpty) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("s.AZD"), Rows));
    c->document().summary.setRowCount(1);
    // A one-row summary makes the summary page open the options dialog. The callback checks list
    // item 1 and accepts, and the summary built from that choice starts with the * section in row
    // 1.
    onNextModal([](QWidget* w) {
        auto* list = w->findChild<QListWidget*>();
        list->item(1)->setCheckState(Qt::Checked);
        QMetaObject::invokeMethod(w, "accept");
    });
    c->setCurrentPage(Page::Summary);
    const Sheet& s = c->document().summary;
    ASSERT_GE(s.rowCount(), 3);
    EXPECT_EQ(s.text(summarycol::Code, 1), QStringLiteral("*"));
    EXPECT_EQ(s.text(summarycol::Name, 1), QStringLiteral("给水系统"));
    EXPECT_EQ(s.note(0, 0), QStringLiteral("1"));
    EXPECT_EQ(c->indexTree()->topLevelItemCount(), 1); // rebuilt for the summary page
}

TEST_F(MainWindowTest, SubAndSujRowsByKey) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("k.AZD"), Rows));
    Sheet& d = c->document().detail;
    c->detailGrid()->setCurrentCell(detailcol::Name, 1);
    // InsertSubRow on row 1 puts a formula starting with SUB and the code ∑ there, pushing the
    // section down to row 2. Undo brings the section back to row 1.
    main->action(Cmd::InsertSubRow)->trigger();
    EXPECT_TRUE(d.text(detailcol::Formula, 1).startsWith(QStringLiteral("SUB\r\n")));
    EXPECT_EQ(d.text(detailcol::Code, 1), QStringLiteral("∑"));
    EXPECT_EQ(d.text(detailcol::Name, 2), QStringLiteral("给水系统"));
    main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(d.text(detailcol::Name, 1), QStringLiteral("给水系统"));

    // The row count is taken after the page switch, so both triggers below are compared against
    // the same value.
    c->setCurrentPage(Page::Summary);
    const int rows = d.rowCount();
    main->action(Cmd::InsertSujRow)->trigger(); // only on the detail page
    EXPECT_EQ(d.rowCount(), rows);
    main->action(Cmd::InsertSubRow)->trigger(); // acts on the detail sheet anyway
    EXPECT_EQ(d.rowCount(), rows + 1);
}

TEST_F(MainWindowTest, InsertUndoKeepsFiveSteps) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("u.AZD"), Rows));
    Sheet& d = c->document().detail;
    const int rows = d.rowCount();
    c->detailGrid()->setCurrentCell(detailcol::Name, 2);
    // Undo keeps five steps, so of six inserts the first one stays.
    for (int i = 0; i < 6; ++i)
        main->action(Cmd::InsertRow)->trigger();
    EXPECT_EQ(d.rowCount(), rows + 6);
    for (int i = 0; i < 6; ++i)
        main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(d.rowCount(), rows + 1); // back only to after the first one
    // DeleteRow asks first: No keeps the row count and Yes removes the current row.
    messages.answers.push_back(Messages::No);
    main->action(Cmd::DeleteRow)->trigger();
    EXPECT_EQ(d.rowCount(), rows + 1);
    messages.answers.push_back(Messages::Yes);
    main->action(Cmd::DeleteRow)->trigger();
    EXPECT_EQ(d.rowCount(), rows);
}

TEST_F(MainWindowTest, VariableOfDigitsShowsTheMessage) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("v.AZD"), Rows));
    c->detailGrid()->setCurrentCell(detailcol::Variable, 4);
    ASSERT_TRUE(c->detailGrid()->openEditor());
    // A variable made only of digits is refused with a message, and the cell is left empty.
    c->detailGrid()->setEditorText(QStringLiteral("12"));
    c->detailGrid()->commitEditor();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("\"禾木安装算量\"不允许定义单独数字为变量?"));
    EXPECT_TRUE(c->document().detail.text(detailcol::Variable, 4).isEmpty());
    // Confirmed with Enter, the cursor stays on the rejected cell.
    ASSERT_TRUE(c->detailGrid()->openEditor());
    c->detailGrid()->setEditorText(QStringLiteral("34"));
    // The key goes to the editor's focus proxy, the widget that takes key input while the cell is
    // being edited.
    QTest::keyClick(c->detailGrid()->editor()->focusProxy(), Qt::Key_Return);
    EXPECT_EQ(c->document().detail.currentRow(), 4);
    EXPECT_EQ(c->document().detail.currentColumn(), detailcol::Variable);
}

TEST_F(MainWindowTest, AddManyRows) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("m.AZD"), Rows));
    Sheet& d = c->document().detail;
    const int rows = d.rowCount();
    // A non-number, zero and a negative count each add nothing, and none may leave the sheet stuck
    // in its updating state.
    for (const char* text : {"abc", "0", "-5"}) {
        dialogs.inputs.push_back(QString::fromLatin1(text));
        main->addManyRows();
        EXPECT_EQ(d.rowCount(), rows) << text;
        EXPECT_FALSE(d.isUpdating());
    }
    // " 5000 " is accepted despite its spaces, yet it adds only 1000 rows. One undo removes all of
    // them.
    dialogs.inputs.push_back(QStringLiteral(" 5000 "));
    main->addManyRows();
    EXPECT_EQ(d.rowCount(), rows + 1000);
    EXPECT_EQ(dialogs.titles.back(), QStringLiteral("新增多行"));
    main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(d.rowCount(), rows);
}

TEST_F(MainWindowTest, UsingAVariableIsUndoable) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("v.AZD"), Rows));
    Sheet& d = c->document().detail;
    QTreeWidget* vars = c->variableTree();
    ASSERT_GE(vars->topLevelItemCount(), 1);
    vars->setCurrentItem(vars->topLevelItem(0));
    c->detailGrid()->setCurrentCell(detailcol::Formula, 4);
    // insertSelectedVariable appends +A to row 4's formula A*2 through the undo history, so one
    // undo restores A*2.
    c->insertSelectedVariable();
    EXPECT_EQ(d.text(detailcol::Formula, 4), QStringLiteral("A*2+A"));
    main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(d.text(detailcol::Formula, 4), QStringLiteral("A*2"));
}

TEST_F(MainWindowTest, FreezePanesAndCategories) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("f.AZD"), Rows));
    Sheet& d = c->document().detail;
    c->detailGrid()->setCurrentCell(3, 30);
    // With the cursor at column 3, row 30, the first toggle leaves the sheet unfrozen but switches
    // the caption to 取消冻结窗口; the second toggle switches it back.
    main->toggleFreeze();
    EXPECT_FALSE(d.isFrozen());
    EXPECT_EQ(main->action(Cmd::FreezePanes)->text(), QStringLiteral("取消冻结窗口(&F)"));
    main->toggleFreeze();
    EXPECT_EQ(main->action(Cmd::FreezePanes)->text(), QStringLiteral("冻结窗口(&F)"));
    // setCurrentCell takes the column first. At column 2, row 4, the freeze point is that cell,
    // and toggling again unfreezes.
    c->detailGrid()->setCurrentCell(2, 4);
    main->toggleFreeze();
    EXPECT_EQ(d.frozenRow(), 4);
    EXPECT_EQ(d.frozenColumn(), 2);
    main->toggleFreeze();
    EXPECT_FALSE(d.isFrozen());

    // The category box lists two entries, the second being 支管 from row 3. Choosing it moves the
    // cursor to row 3's name cell.
    main->refillCategories();
    ASSERT_EQ(main->categoryBox()->count(), 2);
    EXPECT_EQ(main->categoryBox()->itemText(1), QStringLiteral("支管"));
    main->chooseCategory(QStringLiteral("支管"));
    EXPECT_EQ(d.currentRow(), 3);
    EXPECT_EQ(d.currentColumn(), detailcol::Name);
}

TEST_F(MainWindowTest, ExitQuestionOnlyWithoutDocuments) {
    const QString info = ProgramFolder::configFile(QStringLiteral("Info.SYS"));
    // With no document, closing asks the exit question. No keeps the window and writes no
    // Info.SYS.
    messages.answers.push_back(Messages::No);
    main->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(QFileInfo::exists(info));
    EXPECT_EQ(messages.texts().back(), QStringLiteral("你真的要退出\"禾木安装算量软件\"吗？"));

    const QString p = makeDocument(QStringLiteral("e.AZD"), Rows);
    // An unchanged document closes without a question: this one is changed.
    open(p)->editor().type(Page::Detail, detailcol::Remark, 2, QStringLiteral("改"));
    messages.answers.push_back(Messages::Cancel); // the document's save question
    main->close();
    EXPECT_TRUE(main->isVisible());
    const int shown = int(messages.shown.size());
    // After Cancel kept the changed document, No to its save question closes everything with no
    // exit question. Info.SYS then holds the open document's path and CRLF, encoded in GBK.
    messages.answers.push_back(Messages::No);
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(int(messages.shown.size()), shown + 1); // no exit question
    QFile f(info);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(fromGbk(f.readAll()), p + QStringLiteral("\r\n"));
}

TEST_F(MainWindowTest, RecentEntryOfAMissingFile) {
    // A recent entry whose file no longer exists shows an error titled 询问 and opens no window.
    main->openRecent(path(QStringLiteral("gone.AZD")));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.back().caption, QStringLiteral("询问"));
    EXPECT_EQ(messages.shown.back().icon, Messages::Error);
    EXPECT_TRUE(main->documentWindows().isEmpty());
}

TEST_F(MainWindowTest, BackgroundPictureOfTheActiveSheet) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("b.AZD"), Rows));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QString picture = path(QStringLiteral("背景.bmp"));
    ASSERT_TRUE(image.save(picture));
    dialogs.files.push_back(picture);
    // A readable 8x8 picture becomes the background of the active sheet's grid only, here the
    // detail grid. BackgroundDelete removes it.
    main->action(Cmd::BackgroundFromFile)->trigger();
    EXPECT_TRUE(c->detailGrid()->hasBackgroundImage());
    EXPECT_FALSE(c->summaryGrid()->hasBackgroundImage());
    main->action(Cmd::BackgroundDelete)->trigger();
    EXPECT_FALSE(c->detailGrid()->hasBackgroundImage());
    // A file that is not a picture leaves no background and shows a message starting with
    // 无法读取图像文件.
    dialogs.files.push_back(writeBytes(QStringLiteral("坏.bmp"), QByteArray("no picture")));
    main->action(Cmd::BackgroundFromFile)->trigger();
    EXPECT_FALSE(c->detailGrid()->hasBackgroundImage());
    EXPECT_TRUE(messages.texts().back().startsWith(QStringLiteral("无法读取图像文件")));
}

TEST_F(MainWindowTest, SummaryLookupJumpSelectionSumAndIndex) {
    // Row 1 is the section. Rows 2 and 4 are 管道 with 3 and 4.5, and row 3 is 阀门 with 2.
    DocumentWindow* c = open(makeDocument(QStringLiteral("j.AZD"),
                                     "*\t\t给水\n\t\t管道\tm\t3\n\t\t阀门\t个\t2\n\t\t管道\tm\t4.5\n"));
    c->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    EXPECT_EQ(c->currentPage(), Page::Summary);
    c->summaryGrid()->setCurrentCell(summarycol::Name, 1); // 管道, rows 2 and 4
    const Sheet& re = c->document().reverseLookup;
    // The reverse lookup for 管道 holds three rows. Double-clicking its cell (3, 2) switches to the
    // detail page with the cursor on detail row 4.
    ASSERT_EQ(re.rowCount(), 3);
    EXPECT_EQ(re.text(0, 2), QStringLiteral("4"));
    c->lookupGrid()->setCurrentCell(3, 2);
    emit c->lookupGrid()->cellDoubleClicked(3, 2);
    EXPECT_EQ(c->currentPage(), Page::Detail);
    EXPECT_EQ(c->document().detail.currentRow(), 4);

    Sheet& d = c->document().detail;
    // Quantities of rows 2 to 4 sum to 3 + 2 + 4.5 = 9.5. A selection of names holds no numbers
    // and sums to 0.
    d.setSelection({CellRange{detailcol::Quantity, 2, detailcol::Quantity, 4}});
    emit c->detailGrid()->selectionDragged(d.selectionRect());
    EXPECT_EQ(main->statusPanel(StatusPanel::SelectionSum)->text(), QStringLiteral("求和:9.5"));
    d.setSelection({CellRange{detailcol::Name, 2, detailcol::Name, 4}});
    emit c->detailGrid()->selectionDragged(d.selectionRect());
    EXPECT_EQ(main->statusPanel(StatusPanel::SelectionSum)->text(), QStringLiteral("求和:0"));

    // The index has one top item for the single section. Jumping to it moves the cursor from row
    // 3's formula to row 1's name cell.
    c->rebuildIndex();
    ASSERT_EQ(c->indexTree()->topLevelItemCount(), 1);
    c->detailGrid()->setCurrentCell(detailcol::Formula, 3);
    c->jumpToIndexItem(c->indexTree()->topLevelItem(0));
    EXPECT_EQ(d.currentRow(), 1);
    EXPECT_EQ(d.currentColumn(), detailcol::Name);
}

TEST_F(MainWindowTest, CloseWithAFailedSaveKeepsTheWindow) {
    // The queued path lies in a folder that does not exist, so Yes to the save question fails. An
    // error is shown and the window stays.
    dialogs.files.push_back(path(QStringLiteral("没有的文件夹/新.AZD")));
    main->newDocument();
    messages.answers.push_back(Messages::Yes);
    main->closeActive();
    process();
    EXPECT_EQ(main->documentWindows().size(), 1);
    EXPECT_EQ(messages.shown.back().icon, Messages::Error);
}

// The menus come from the command table: its order, separators and submenus.
TEST_F(MainWindowTest, MenusFollowTheCommandTable) {
    // Lists a menu's entries by caption, with - for each separator, so a whole menu can be
    // compared as one joined string.
    auto entries = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            out.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    QMenu* edit = main->menuBar()->actions().at(1)->menu();
    EXPECT_EQ(entries(edit).join(u'|'),
              QStringLiteral("撤消(&U)|重做(&R)|-|剪切(&X)|复制(&C)|粘贴(&P)|-|添加行(&A)|"
                             "插入行(&I)|删除行(&D)|新增多行(&M)|复制并粘贴行(&O)|清除(&A)|"
                             "编辑(&E)|-|符号(&S)|查找(&F)|替换(&E)|-|小数位(&R)|刷新重算(&R)|"
                             "数据筛选(&I)|自动汇总(&S)|编制说明(&M)|工程概况(&I)"));
    // The decimals submenu is found by object name, which equals its caption.
    QMenu* decimals = main->findChild<QMenu*>(QStringLiteral("小数位(&R)"));
    ASSERT_TRUE(decimals);
    EXPECT_EQ(entries(decimals).join(u'|'), QStringLiteral("自动(&A)|1位|2位|3位|4位|5位"));
    QMenu* file = main->menuBar()->actions().at(0)->menu();
    EXPECT_EQ(entries(file).join(u'|'),
              QStringLiteral("新建(&N)|打开(&O)|关闭(&C)|保存(&S)|另存为(&A)...|-|导出到Excel(&E)|"
                             "-|页面设置(&S)|打印预览(&V)|打印(&P)|输出PDF|-|-|退出(&X)"));
}

TEST_F(MainWindowTest, SaveAsStartsInTheDocumentsFolder) {
    QDir(dir.path()).mkdir(QStringLiteral("项目"));
    const QString p = makeDocument(QStringLiteral("项目/a.AZD"), Rows);
    open(p);
    dialogs.folders.clear();
    // The dialog is recorded as offered in a folder even when it is cancelled, and that folder
    // must be the open document's own folder.
    main->saveActiveAs(); // cancelled: the queue is empty
    ASSERT_EQ(dialogs.folders.size(), 1);
    EXPECT_EQ(dialogs.folders.front(), QFileInfo(p).absolutePath());
}

TEST_F(MainWindowTest, CategoriesTellSameNamedSectionsApart) {
    // Sections that share a name are told apart by the text before them. A ** row shows its second
    // field first when it has one, otherwise the name of the * section above it.
    DocumentWindow* c = open(makeDocument(
        QStringLiteral("c.AZD"), "*\t\t给水系统\n**\t一层\t给水支管\n\t\t管道\tm\t1\n"
                                 "**\t二层\t给水支管\n\t\t管道\tm\t2\n*\t\t排水系统\n"
                                 "**\t\t立管\n*\t\t消防\n**\t\t立管\n"));
    main->refillCategories();
    QStringList entries;
    for (int i = 0; i < main->categoryBox()->count(); ++i)
        entries.append(main->categoryBox()->itemText(i));
    EXPECT_EQ(entries, (QStringList{QStringLiteral("给水系统"), QStringLiteral("一层 给水支管"),
                                    QStringLiteral("二层 给水支管"), QStringLiteral("排水系统"),
                                    QStringLiteral("排水系统 立管"), QStringLiteral("消防"),
                                    QStringLiteral("消防 立管")}));
    // Choosing an entry goes to its own row, not to the first of that name.
    for (const auto& [index, row] : {std::pair{2, 4}, std::pair{6, 9}}) {
        // Entry 2 (二层 给水支管) is row 4 and entry 6 (消防 立管) is row 9.
        emit main->categoryBox()->activated(index);
        EXPECT_EQ(c->document().detail.currentRow(), row) << index;
    }
}

TEST_F(MainWindowTest, CommandsShowIcons) {
    EXPECT_FALSE(MainWindow::programIcon().pixmap(32).isNull());
    EXPECT_FALSE(main->windowIcon().isNull());
    // Every button of the 常用 and 格式 toolbars draws an icon.
    for (int t : {0, 1}) {
        for (QAction* a : main->toolbar(t)->actions()) {
            // Separators and widget actions are skipped, since a widget action shows a control
            // rather than an icon.
            if (!a->isSeparator() && !qobject_cast<QWidgetAction*>(a)) {
                EXPECT_FALSE(a->icon().pixmap(22).isNull()) << a->text().toStdString();
            }
        }
    }
    // So does every menu entry, but for the check items of a group.
    for (const CommandInfo& info : commandTable()) {
        // Skipped: entries without a menu, keyboard entries, the checkable groups of decimals,
        // skins and toolbars, and the status bar toggle.
        if (info.menu == Menu::None || info.menu == Menu::Keyboard || info.menu == Menu::Decimals ||
            info.menu == Menu::Skins || info.menu == Menu::Toolbars || info.id == Cmd::StatusBar) {
            continue;
        }
        EXPECT_FALSE(main->action(info.id)->icon().pixmap(16).isNull()) << info.caption.toStdString();
    }
    // The domain commands keep their captions beside the icon; others show the icon only.
    auto style = [this](Cmd id) {
        return qobject_cast<QToolButton*>(main->toolbar(0)->widgetForAction(main->action(id)))
            ->toolButtonStyle();
    };
    EXPECT_EQ(style(Cmd::AutoSummary), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(style(Cmd::Save), Qt::ToolButtonIconOnly);
    open(makeDocument(QStringLiteral("i.AZD"), Rows));
    auto* sub = qobject_cast<QMdiSubWindow*>(main->activeDocumentWindow()->parentWidget());
    ASSERT_TRUE(sub);
    // The program's icon, not the toolkit's logo.
    EXPECT_EQ(sub->windowIcon().pixmap(16).toImage(), MainWindow::programIcon().pixmap(16).toImage());
}

TEST_F(MainWindowTest, ToolkitDialogsSpeakChinese) {
    const std::unique_ptr<QTranslator> t = loadToolkitTranslations();
    ASSERT_TRUE(t);
    // The lookups go through the translator directly, without installing it in the application.
    EXPECT_EQ(t->translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_FALSE(t->translate("QFileDialog", "Look in:").isEmpty());
    // What the installed translations lack: the type of a folder in the file list.
    EXPECT_EQ(t->translate("QAbstractFileIconProvider", "Folder", "All other platforms"), QStringLiteral("文件夹"));
}

TEST_F(MainWindowTest, MessageBoxesShowTheirCaptionWhole) {
    QtMessages boxes(main.get());
    int width = 0;
    // The box is measured while it is up and then accepted. Its width must be at least what
    // minimumWidth gives for the caption 提示.
    onNextModal([&width](QWidget* w) {
        width = w->width();
        QMetaObject::invokeMethod(w, "accept");
    });
    boxes.information(QStringLiteral("查找完毕!"));
    EXPECT_GE(width, QtMessages::minimumWidth(QStringLiteral("提示")));
}

// Without a document nothing that acts on one can be used, and its icons say so.
TEST_F(MainWindowTest, DocumentGroupReachesEveryToolbarControlAndSubmenu) {
    QToolBar* format = main->toolbar(1);
    // Submenus are found under the menu bar by object name. A missing one fails the check and
    // gives null.
    const auto submenu = [this](const char* caption) {
        QMenu* m = main->menuBar()->findChild<QMenu*>(QString::fromUtf8(caption));
        EXPECT_TRUE(m) << caption;
        return m ? m->menuAction() : nullptr;
    };
    // The format toolbar's actions and the widgets they show, the decimals and background submenus
    // and the category box all follow the document group. The toolbar and style submenus stay
    // enabled.
    const auto expectGroup = [&](bool on) {
        for (QAction* a : format->actions()) {
            if (a->isSeparator())
                continue;
            EXPECT_EQ(a->isEnabled(), on) << a->text().toStdString();
            if (QWidget* w = format->widgetForAction(a)) {
                EXPECT_EQ(w->isEnabled(), on) << w->metaObject()->className();
            }
        }
        EXPECT_EQ(submenu("小数位(&R)")->isEnabled(), on);
        EXPECT_EQ(submenu("背景(&B)")->isEnabled(), on);
        EXPECT_TRUE(submenu("工具栏(&T)")->isEnabled()); // not a document's
        EXPECT_TRUE(submenu("界面风格(&K)")->isEnabled());
        EXPECT_EQ(main->categoryBox()->isEnabled(), on);
    };
    expectGroup(false);
    // A disabled button draws its icon pale: far less ink than the icon has.
    const auto ink = [](const QPixmap& pixmap) {
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qAlpha(image.pixel(x, y)) * (255 - qGray(image.pixel(x, y)));
        return sum;
    };
    // Checked on the Save command and on the fourth action of the format toolbar.
    for (QAction* a : {main->action(Cmd::Save), format->actions().value(3)}) {
        const QIcon icon = a->icon();
        ASSERT_FALSE(icon.isNull()) << a->text().toStdString();
        EXPECT_LT(ink(icon.pixmap(22, QIcon::Disabled)), ink(icon.pixmap(22, QIcon::Normal)) / 3)
            << a->text().toStdString();
    }

    // Opening a document enables the whole group, and closing the last one disables it again.
    open(makeDocument(QStringLiteral("g.AZD"), Rows));
    expectGroup(true);
    main->activeDocumentWindow()->setCloseWithoutAsking(true);
    main->closeActive();
    process();
    expectGroup(false);
}
