/*
 * Tests the library panes attached to a document window inside a full MainWindowFixture: the quota
 * library selector, chapter tree and item list; the common-items tree and its search box; the
 * material picker and its drop-down; and the data menu commands. SetUp copies the sample quota and
 * material files into the fixture folder, writes a common-items list, scans the libraries and
 * opens a document built from Rows. Each test works on the detail or summary sheet through its
 * grid and checks the cells written. Where it matters, it also checks that one undo restores them,
 * and it reads messages through the fixture's scripted messages.
 */
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "engine/fileformat/gbk.h"
#include "engine/libraries/librarytexts.h"
#include "engine/output/format/cellformat.h"
#include "gui/app/toolcommands.h"
#include "gui/libraries/commonitemsdialog.h"
#include "gui/libraries/commonitemstree.h"
#include "gui/libraries/documentlibraries.h"
#include "gui/libraries/materiallibrarywindow.h"
#include "gui/libraries/materialpicker.h"
#include "gui/libraries/materialtree.h"
#include "gui/libraries/projectitemlistwindow.h"
#include "gui/libraries/quotalibrarypane.h"
#include "gui/libraries/summarysortdialog.h"
#include "gui/sheetgrid/sheetgrid.h"
#include "tests/gui/editing/modal.h"
#include "tests/sourcefile.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Detail rows, one per line with tab-separated columns, starting at row 1. Row 1 is 阀门, row 2
// holds only the location 一层, row 4 is blank, and 管道 appears twice.
const char* Rows = "\t\t阀门\t个\t1\n\t一层\t\t\t\n\t\t管道\tm\t10\n\t\t\t\t\n\t\t管道\tm\t5\n";

// The sample files a new user gets, in the program folder.
class DocumentLibrariesTest : public MainWindowFixture {
protected:
    // The library files must be in place before scanLibraries, and the document opens only after
    // that, so its panes find them. process() lets queued events run before the panes are checked.
    void SetUp() override {
        MainWindowFixture::SetUp();
        QDir(dir.path()).mkdir(u8("定额库"));
        QFile::copy(sourceFile("data/定额库/安装工程示例定额.XML"), path(u8("定额库/安装工程示例定额.XML")));
        QFile::copy(sourceFile("data/主材库.ZCK"), path(u8("主材库.ZCK")));
        writeBytes(u8("Source.Sys"), toGbk(u8("部位\r\n\t一层\r\n\t二层\r\n")));
        main->tools().scanLibraries();
        window = open(makeDocument(u8("l.AZD"), Rows));
        ASSERT_TRUE(window);
        process();
        // If the document window has no libraries object or it is not loaded, the ASSERT stops the
        // test in SetUp.
        libraries = DocumentLibraries::of(window);
        ASSERT_TRUE(libraries);
        ASSERT_TRUE(libraries->isLoaded());
    }
    QuotaLibraryPane* pane() const { return libraries->quotaPane(); }
    // Picking the sample by its display name loads it. Until then the selector index stays -1 and
    // no library is loaded.
    void selectSample() {
        pane()->selector()->setCurrentIndex(pane()->selector()->findText(u8("安装工程示例定额")));
        ASSERT_TRUE(pane()->library());
    }
    // The search covers nested chapters too. value(0) returns null when nothing matches.
    QTreeWidgetItem* chapter(const QString& title) const {
        const auto found = pane()->chapterTree()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    Sheet& detail() { return window->document().detail; }

    DocumentWindow* window = nullptr;
    DocumentLibraries* libraries = nullptr;
};

} // namespace

TEST_F(DocumentLibrariesTest, SampleFilesFillTheTabsAtFirstShow) {
    EXPECT_GE(pane()->selector()->count(), 1);
    EXPECT_EQ(pane()->selector()->currentIndex(), -1); // nothing loaded until picked
    EXPECT_FALSE(pane()->library());
    ASSERT_EQ(libraries->commonItems()->topLevelItemCount(), 1);
    EXPECT_EQ(libraries->commonItems()->topLevelItem(0)->childCount(), 2);
    EXPECT_GT(libraries->materialPicker()->tree()->topLevelItemCount(), 0);

    selectSample();
    EXPECT_EQ(pane()->chapterTree()->topLevelItemCount(), 6);
    QTreeWidgetItem* pipes = chapter(u8("室内镀锌钢管(螺纹连接)"));
    ASSERT_TRUE(pipes);
    // Opening a chapter fills the item list. Each entry shows code, name and unit joined by
    // backslashes.
    pane()->openChapter(pipes);
    ASSERT_GT(pane()->itemList()->topLevelItemCount(), 0);
    EXPECT_EQ(pane()->itemList()->topLevelItem(0)->text(0), u8("8-1\\室内镀锌钢管 螺纹连接 公称直径 DN15\\10m"));
}

TEST_F(DocumentLibrariesTest, EnterOnACodeAppliesTheItemOrSaysItIsMissing) {
    SheetGrid* grid = window->detailGrid();
    // Types a code into row's Code cell and presses a key in the QPlainTextEdit inside the grid's
    // editor, where the key is handled.
    auto typeCode = [&](int row, const QString& code) {
        grid->setCurrentCell(detailcol::Code, row);
        EXPECT_TRUE(grid->openEditor());
        grid->setEditorText(code);
        QTest::keyClick(grid->editor()->findChild<QPlainTextEdit*>(), Qt::Key_Return);
    };
    // No library selected: an unknown code is taken as typed, silently.
    typeCode(4, u8("8-1"));
    // Without a library the code is committed and the editor closes, but Name stays empty and no
    // message appears.
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(detail().text(detailcol::Name, 4).isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    selectSample();
    // With the sample selected, Return on a known code fills Name and Unit from the library item.
    // The code and the filled cells are undone together in one step.
    typeCode(4, u8("8-2"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(detail().text(detailcol::Code, 4), u8("8-2"));
    EXPECT_EQ(detail().text(detailcol::Name, 4), u8("室内镀锌钢管 螺纹连接 公称直径 DN20"));
    EXPECT_EQ(detail().text(detailcol::Unit, 4), u8("10m"));
    ASSERT_TRUE(window->detailHistory().undo());
    EXPECT_TRUE(detail().text(detailcol::Name, 4).isEmpty());

    // A trailing space is part of the code: not found, the editor stays with it selected.
    typeCode(4, u8("8-2 "));
    // Exactly one message, whose text is built from the code as typed, trailing space included.
    ASSERT_EQ(messages.texts(), QStringList{librarytexts::codeNotFound(u8("8-2 "))});
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editorSelectedText(), u8("8-2 "));
    // Cancelling leaves Name as it was before typing.
    grid->cancelEditor();
    EXPECT_TRUE(detail().text(detailcol::Name, 4).isEmpty());

    // The summary sheet's code column alike, into its own columns.
    window->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    // Building WholeProject without sorting puts 阀门 on summary row 1, as the final check expects.
    // Key_Enter, the keypad key, is used here alongside Return above.
    Sheet& summary = window->document().summary;
    SheetGrid* sum = window->summaryGrid();
    sum->setCurrentCell(summarycol::Code, 1);
    ASSERT_TRUE(sum->openEditor());
    sum->setEditorText(u8("8-1"));
    QTest::keyClick(sum->editor()->findChild<QPlainTextEdit*>(), Qt::Key_Enter);
    EXPECT_EQ(summary.text(summarycol::Name, 1), u8("室内镀锌钢管 螺纹连接 公称直径 DN15"));
    EXPECT_EQ(summary.text(summarycol::Unit, 1), u8("10m"));
    ASSERT_TRUE(window->summaryHistory().undo());
    EXPECT_EQ(summary.text(summarycol::Name, 1), u8("阀门"));
}

TEST_F(DocumentLibrariesTest, DoubleClickAndDropOnBothSheets) {
    selectSample();
    pane()->openChapter(chapter(u8("室内镀锌钢管(螺纹连接)")));
    QTreeWidgetItem* first = pane()->itemList()->topLevelItem(0);
    pane()->itemList()->setCurrentItem(first);
    // The selected item is copied out before the sheets change, so it can be compared afterwards.
    const ItemLine item = *pane()->selectedItem();

    // A row holding only a location is not empty: a row is inserted above it.
    window->detailGrid()->setCurrentCell(detailcol::Name, 2);
    // A double-click applies the item to the current row. Row 2 holds a location, so a new row 2
    // takes the item and the location moves to row 3. One undo removes the inserted row.
    emit pane()->itemList()->itemDoubleClicked(first, 0);
    EXPECT_EQ(detail().text(detailcol::Name, 2), item.name);
    EXPECT_EQ(detail().text(detailcol::Location, 3), u8("一层"));
    ASSERT_TRUE(window->detailHistory().undo());
    EXPECT_EQ(detail().text(detailcol::Location, 2), u8("一层"));

    // A drop on the detail sheet fills the cursor's row, wherever it lands.
    std::unique_ptr<QMimeData> data(
        pane()->itemList()->model()->mimeData({pane()->itemList()->model()->index(0, 0)}));
    // mimeData returns a new object built by the list's own model, as a drag would carry; the
    // unique_ptr owns it.
    ASSERT_TRUE(data);
    window->detailGrid()->setCurrentCell(detailcol::Name, 4);
    // The drop names row 1, but the item goes to the cursor's row 4, and row 1 keeps 阀门.
    EXPECT_TRUE(libraries->dropped(*window->detailGrid(), detailcol::Name, 1, data.get()));
    EXPECT_EQ(detail().text(detailcol::Code, 4), item.code);
    EXPECT_EQ(detail().text(detailcol::Name, 1), u8("阀门"));

    // The summary sheet: a line that is not empty gets a row inserted above
    // it by a double-click; a drop writes the line under the drop point.
    window->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    Sheet& summary = window->document().summary;
    ASSERT_EQ(summary.text(summarycol::Name, 1), u8("阀门"));
    // Summary row 1 holds 阀门, so the double-click fills a new row 1 and 阀门 moves to row 2. After
    // the undo, the drop overwrites row 1 instead.
    window->summaryGrid()->setCurrentCell(summarycol::Name, 1);
    emit pane()->itemList()->itemDoubleClicked(first, 0);
    EXPECT_EQ(summary.text(summarycol::Code, 1), item.code);
    EXPECT_EQ(summary.text(summarycol::Unit, 1), item.unit);
    EXPECT_EQ(summary.text(summarycol::Name, 2), u8("阀门"));
    ASSERT_TRUE(window->summaryHistory().undo());
    EXPECT_EQ(summary.text(summarycol::Name, 1), u8("阀门"));
    EXPECT_TRUE(libraries->dropped(*window->summaryGrid(), summarycol::Name, 1, data.get()));
    EXPECT_EQ(summary.text(summarycol::Name, 1), item.name);
}

TEST_F(DocumentLibrariesTest, FindQuotaListsTheHitsUnderOneHeader) {
    QStringList asked;
    // Every prompt is answered with two lines, which the search joins into one keyword, as the
    // header shows.
    main->tools().setAskText([&](QWidget*, const QString& caption, const QString&, QString& text) {
        asked.append(caption);
        text = u8("截止\r\n阀");
        return true;
    });
    main->action(Cmd::FindQuota)->trigger(); // no library: nothing listed
    EXPECT_EQ(pane()->itemList()->topLevelItemCount(), 0);
    selectSample();
    main->action(Cmd::FindQuota)->trigger();
    EXPECT_EQ(asked.value(0), u8("定额模糊查找"));
    // The find opens the document's left pane and lists all hits as children of a single header
    // item.
    EXPECT_TRUE(window->isLeftPaneOpen());
    ASSERT_EQ(pane()->itemList()->topLevelItemCount(), 1);
    QTreeWidgetItem* header = pane()->itemList()->topLevelItem(0);
    EXPECT_EQ(header->text(0), u8("\\查找关键词【截止阀】对应的定额\\"));
    ASSERT_GT(header->childCount(), 0);
    EXPECT_TRUE(header->child(0)->text(0).contains(u8("截止阀")));
}

TEST_F(DocumentLibrariesTest, FindQuotaAndCommonItemsByPinyin) {
    selectSample();
    // The three letters are matched as initials. The first hit must contain 截止阀.
    main->tools().setAskText([&](QWidget*, const QString&, const QString&, QString& text) {
        text = u8("jzf");
        return true;
    });
    main->action(Cmd::FindQuota)->trigger();
    QTreeWidgetItem* header = pane()->itemList()->topLevelItem(0);
    ASSERT_TRUE(header && header->childCount() > 0);
    EXPECT_TRUE(header->child(0)->text(0).contains(u8("截止阀"))) << header->child(0)->text(0).toStdString();

    // 二层 by its initials; Enter puts it into the current cell as a double-click does.
    QTest::keyClicks(libraries->commonItemsSearch(), QStringLiteral("ec"));
    // Typing into the search box makes the matching node current without any Enter.
    ASSERT_TRUE(libraries->commonItems()->currentItem());
    EXPECT_EQ(libraries->commonItems()->currentItem()->text(0), u8("二层"));
    window->detailGrid()->setCurrentCell(detailcol::Formula, 1);
    QTest::keyClick(libraries->commonItemsSearch(), Qt::Key_Return);
    // The text is inserted after the 1 already in Formula row 1 rather than replacing it.
    EXPECT_EQ(detail().text(detailcol::Formula, 1), u8("1二层"));
}

TEST_F(DocumentLibrariesTest, CommonItemsAreInsertedAndAdded) {
    // 一层, the first child of the folder that SetUp wrote.
    QTreeWidgetItem* floor = libraries->commonItems()->topLevelItem(0)->child(0);
    window->detailGrid()->setCurrentCell(detailcol::Formula, 1);
    // The double-click inserts after the cell's "1", and one undo takes it back out.
    emit libraries->commonItems()->itemDoubleClicked(floor, 0);
    EXPECT_EQ(detail().text(detailcol::Formula, 1), u8("1一层"));
    ASSERT_TRUE(window->detailHistory().undo());
    EXPECT_EQ(detail().text(detailcol::Formula, 1), u8("1"));

    // Two rows of the name column, one of them empty: two nodes, saved.
    window->detailGrid()->setCurrentCell(detailcol::Name, 1);
    // Rows 1 and 2 are 阀门 and the location-only row with an empty Name. They are appended after
    // the existing folder as 阀门 and an empty line, in GBK, and the success message is the last one
    // shown.
    window->detailGrid()->selectRows(1, 2);
    ASSERT_EQ(detail().currentColumn(), detailcol::Name);
    main->action(Cmd::AddCommonItem)->trigger();
    EXPECT_EQ(messages.texts().back(), librarytexts::commonItemsAdded());
    QFile file(path(u8("Source.Sys")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(fromGbk(file.readAll()), u8("部位\r\n\t一层\r\n\t二层\r\n阀门\r\n\r\n"));
}

TEST_F(DocumentLibrariesTest, MaterialDropDownOnTheNameCell) {
    SheetGrid* grid = window->detailGrid();
    grid->setCurrentCell(detailcol::Formula, 4);
    // The button appears only while the current cell is in Name, and it sits one pixel past the
    // cell's right edge.
    EXPECT_FALSE(libraries->materialButton()->isVisible());
    grid->setCurrentCell(detailcol::Name, 4);
    EXPECT_TRUE(libraries->materialButton()->isVisible());
    EXPECT_EQ(libraries->materialButton()->x(), grid->cellRect(detailcol::Name, 4).right() + 1);
    libraries->materialButton()->click();
    EXPECT_TRUE(libraries->materialPopup()->isVisible());
    // On materialPicked the popup closes, and Name and Unit of row 4 are written together, undone
    // by one step.
    emit libraries->materialPicker()->tree()->materialPicked(u8("镀锌钢管 DN15"), u8("m"));
    EXPECT_FALSE(libraries->materialPopup()->isVisible());
    EXPECT_EQ(detail().text(detailcol::Name, 4), u8("镀锌钢管 DN15"));
    EXPECT_EQ(detail().text(detailcol::Unit, 4), u8("m"));
    ASSERT_TRUE(window->detailHistory().undo());
    EXPECT_TRUE(detail().text(detailcol::Name, 4).isEmpty());
}

// The material drop-down stays beside its cell whatever moves the rows: a
// row above growing, a new zoom, an undo.
TEST_F(DocumentLibrariesTest, MaterialDropDownFollowsItsCell) {
    SheetGrid* grid = window->detailGrid();
    grid->setCurrentCell(detailcol::Name, 4);
    const QToolButton* button = libraries->materialButton();
    // Visible, touching the cell's right edge, sharing its top, and as tall as the cell but never
    // under 12 pixels.
    auto besideItsCell = [&] {
        const QRect cell = grid->cellRect(detailcol::Name, 4);
        return button->isVisible() && button->x() == cell.right() + 1 &&
               button->y() == cell.top() && button->height() == std::max(cell.height(), 12);
    };
    ASSERT_TRUE(besideItsCell());
    const QString wide = u8("镀锌钢管 DN50 螺纹连接 室外埋地 含管件 防腐 保温 试压 冲洗 消毒");
    // Each change must really move the cell. The long name makes row 2 grow, zoom resizes the
    // rows, and the undo reverts the long name.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a row above grows", [&] { grid->cellWriter().write(detail(), detailcol::Name, 2, wide); }},
        {"zoom 150", [&] { cellformat::setZoom(detail(), 150); }},
        {"zoom 50", [&] { cellformat::setZoom(detail(), 50); }},
        {"undo", [&] { ASSERT_TRUE(window->detailHistory().undo()); }},
        {"zoom 100", [&] { cellformat::setZoom(detail(), 100); }},
    };
    for (const auto& [what, change] : changes) {
        const QRect before = grid->cellRect(detailcol::Name, 4);
        change();
        EXPECT_NE(grid->cellRect(detailcol::Name, 4), before) << what; // the cell did move
        // The button may catch up only after queued events, so qWaitFor polls until it is beside
        // the cell or the default timeout ends.
        EXPECT_TRUE(QTest::qWaitFor(besideItsCell)) << what;
    }
}

TEST_F(DocumentLibrariesTest, ProjectItemsSortAndTheDataMenu) {
    main->action(Cmd::ProjectItems)->trigger();
    // The list window is a child of main, and a second trigger must reuse it rather than open
    // another.
    auto* items = main->findChild<ProjectItemListWindow*>();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->list()->count(), 2); // 阀门 and 管道, each once
    // Row 1 is 管道. Choosing writes it into the current cell, Name of row 4.
    items->list()->setCurrentRow(1);
    window->detailGrid()->setCurrentCell(detailcol::Name, 4);
    items->chooseButton()->click();
    EXPECT_EQ(detail().text(detailcol::Name, 4), u8("管道"));
    main->action(Cmd::ProjectItems)->trigger();
    EXPECT_EQ(main->findChildren<ProjectItemListWindow*>().size(), 1);

    window->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    Sheet& summary = window->document().summary;
    // These codes make a sort by code swap rows 1 and 2, since 8-1 comes before 8-9.
    summary.setText(summarycol::Code, 1, u8("8-9"));
    summary.setText(summarycol::Code, 2, u8("8-1"));
    const QString second = summary.text(summarycol::Name, 2);
    // The sort dialog runs modally. The lambda picks the code sort and accepts before trigger()
    // returns.
    onNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<SummarySortDialog*>(w);
        dialog->codeButton()->setChecked(true);
        dialog->accept();
    });
    main->action(Cmd::SortSummary)->trigger();
    EXPECT_EQ(summary.text(summarycol::Code, 1), u8("8-1"));
    EXPECT_EQ(summary.text(summarycol::Name, 1), second);

    // An entry dropped on a summary line becomes its 汇总公式 and leaves the list.
    std::unique_ptr<QMimeData> entry(items->list()->model()->mimeData({items->list()->model()->index(0, 0)}));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(libraries->dropped(*window->summaryGrid(), summarycol::Name, 2, entry.get()));
    EXPECT_EQ(summary.text(summarycol::Formula, 2), u8("SUM{\\阀门\\个}"));
    EXPECT_EQ(items->list()->count(), 1);

    main->action(Cmd::MaterialLibrary)->trigger();
    QPointer<MaterialLibraryWindow> materials = main->findChild<MaterialLibraryWindow*>();
    ASSERT_TRUE(materials);
    EXPECT_GT(materials->tree()->topLevelItemCount(), 0);
    // A second trigger reuses the same material window.
    main->action(Cmd::MaterialLibrary)->trigger();
    EXPECT_EQ(main->findChildren<MaterialLibraryWindow*>().size(), 1);

    // The common-items dialog runs modally. It is rejected after checking that it loaded the one
    // folder.
    onNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<CommonItemsDialog*>(w);
        EXPECT_EQ(dialog->tree()->topLevelItemCount(), 1);
        dialog->reject();
    });
    main->action(Cmd::CommonItems)->trigger();

    // A second copy of the sample under another name, so the maintenance rescan reports two
    // libraries and the selector lists both.
    QFile::copy(sourceFile("data/定额库/安装工程示例定额.XML"), path(u8("定额库/第二.XML")));
    main->action(Cmd::QuotaMaintenance)->trigger();
    EXPECT_TRUE(messages.texts().back().contains(u8("2 个定额库")));
    EXPECT_EQ(pane()->selector()->count(), 2);
}

TEST_F(DocumentLibrariesTest, ARescanKeepsTheSelectedLibraryAndCodeLookup) {
    SheetGrid* grid = window->detailGrid();
    // Any editor left open after a miss is cancelled, so the next call can open its own.
    auto typeCode = [&](const QString& code) {
        grid->setCurrentCell(detailcol::Code, 4);
        EXPECT_TRUE(grid->openEditor());
        grid->setEditorText(code);
        QTest::keyClick(grid->editor()->findChild<QPlainTextEdit*>(), Qt::Key_Return);
        if (grid->isEditing())
            grid->cancelEditor();
    };
    // The second file is scanned before the sample is picked, so the rescan below finds the same
    // two files.
    QFile::copy(sourceFile("data/定额库/安装工程示例定额.XML"), path(u8("定额库/第二.XML")));
    main->tools().scanLibraries();
    pane()->fillSelector();
    selectSample();

    // The rescan keeps the picked library, and lookup still works: an unknown code gives exactly
    // one message.
    main->action(Cmd::QuotaMaintenance)->trigger();
    EXPECT_EQ(pane()->selector()->currentText(), u8("安装工程示例定额"));
    EXPECT_TRUE(pane()->isLibrarySelected());
    messages.shown.clear();
    typeCode(u8("无此编号"));
    EXPECT_EQ(messages.texts(), QStringList{librarytexts::codeNotFound(u8("无此编号"))});

    // Its library gone, the document takes the one left and says so.
    ASSERT_TRUE(QFile::remove(path(u8("定额库/安装工程示例定额.XML"))));
    messages.shown.clear();
    // With its file gone, the rescan switches to the library that is left and says so in one
    // message. Lookups then go to that copy of the sample, where 8-1 is found.
    main->action(Cmd::QuotaMaintenance)->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(u8("已改用“第二”")));
    EXPECT_EQ(pane()->selector()->currentText(), u8("第二"));
    ASSERT_TRUE(pane()->library());
    messages.shown.clear();
    typeCode(u8("8-1"));
    EXPECT_EQ(detail().text(detailcol::Name, 4), u8("室内镀锌钢管 螺纹连接 公称直径 DN15"));
    typeCode(u8("无此编号"));
    EXPECT_EQ(messages.texts(), QStringList{librarytexts::codeNotFound(u8("无此编号"))});
}
