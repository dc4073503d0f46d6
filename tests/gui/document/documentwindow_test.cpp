/*
 * Drives the main window and its document windows through the fixture's fake dialogs and message
 * boxes. The tests cover fonts taken from settings, the status-bar panels following the active
 * page and window, and the rebuilt summary and its reverse lookup. They also cover the modified
 * marker in the title and close prompts, the index tree and the left pane's layout. After each
 * user-level action, process() runs the pending events so the panels and windows reach their
 * settled state before the checks.
 */
#include "tests/gui/support/mainwindowfixture.h"
#include "tests/sourcefile.h"

#include "engine/calc/summary.h"
#include "engine/document/columns.h"
#include "engine/document/projectindex.h"
#include "engine/editing/findreplace.h"
#include "engine/editing/sheethistory.h"
#include "engine/sheet/shownstyle.h"
#include "gui/editing/gridcommands.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

using namespace quantor;

using DocumentWindowTest = MainWindowFixture;

namespace {
// Tab-separated lines, one per sheet row from row 1: a "*" heading, an item with formula 1.25, a
// "**" sub-heading, and an item whose formula is A*2.
const char* Rows = "*\t\t给水系统\n\t\t管道\tm\t1.25\t2\t\t\tA\n**\t一层\t支管\n\t\t阀门\t个\tA*2\n";
}

TEST_F(DocumentWindowTest, NewDocumentTakesTheFontOfTheSettings) {
    // The main window is rebuilt so the changed settings take effect, and the queued path answers
    // the new-document file dialog.
    main.reset();
    setup.settings.fontName = QStringLiteral("黑体");
    setup.settings.fontSize = 14;
    main = std::make_unique<MainWindow>(setup);
    main->show();
    const QString p = path(QStringLiteral("字体.AZD"));
    dialogs.files.push_back(p);
    DocumentWindow* c = main->newDocument();
    ASSERT_TRUE(c);
    const FontSpec wanted = FontSpec::fromPoints(QStringLiteral("黑体"), 14);
    EXPECT_EQ(c->document().detail.font(), wanted);
    EXPECT_EQ(c->document().summary.font(), wanted);
    ASSERT_TRUE(main->saveActive());
    // The fonts are checked again after saving, to show that the save wrote the settings' font.
    EXPECT_EQ(c->document().detail.font(), wanted); // saving wrote these, not an empty font
}

// After each action the status bar shows the active sheet as it is now.
TEST_F(DocumentWindowTest, StatusBarFollowsTheActiveSheet) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("s.AZD"), Rows));
    Sheet& d = c->document().detail;
    auto panel = [this](StatusPanel p) { return main->statusPanel(p)->text(); };
    struct Case {
        const char* name;
        int row;
        std::function<void()> act;
    };
    // Each case sets the current cell to its row, runs one action, and then expects the ready
    // state and the row values of whatever row is now current.
    const Case cases[] = {
        {"Delete", 2, [&] { QTest::keyClick(c->detailGrid(), Qt::Key_Delete); }},
        {"F2", 4, [&] { main->action(Cmd::InsertSujRow)->trigger(); }},
        {"replace", 2,
         [&] {
             replace(*c->detailGrid(), ReplaceMode::All, QStringLiteral("A*2"),
                     QStringLiteral("7"), messages, &c->detailHistory());
         }},
        {"Esc", 2,
         [&] {
             // While an editor is open the state panel reads the input state, and the escape key
             // returns it to ready.
             ASSERT_TRUE(c->detailGrid()->openEditor());
             EXPECT_EQ(panel(StatusPanel::State), QStringLiteral("输入状态"));
             QTest::keyClick(c->detailGrid()->editor()->focusProxy(), Qt::Key_Escape);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->detailGrid()->setCurrentCell(detailcol::Formula, k.row);
        k.act();
        process();
        EXPECT_EQ(panel(StatusPanel::State), QStringLiteral("就绪"));
        EXPECT_EQ(panel(StatusPanel::RowValues), rowValuesText(d, d.currentRow()));
    }
    // The delete key in the first case cleared row 2's formula, so the checks above ran on changed
    // rows.
    EXPECT_EQ(d.text(detailcol::Formula, 2), QString()); // the actions did change the rows

    c->setCurrentPage(Page::Summary);
    const Sheet& s = c->document().summary;
    EXPECT_EQ(panel(StatusPanel::Position), cellPositionText(s.currentRow(), s.currentColumn()));
    EXPECT_EQ(panel(StatusPanel::RowValues), QString()); // detail figures only on the detail page
    c->setCurrentPage(Page::Detail);
    EXPECT_EQ(panel(StatusPanel::RowValues), rowValuesText(d, d.currentRow()));

    c->setCloseWithoutAsking(true);
    main->closeActive();
    process();
    // With no document left, the position, selection-sum and row-value panels are emptied, and the
    // state panel reads ready.
    for (StatusPanel p : {StatusPanel::Position, StatusPanel::SelectionSum, StatusPanel::RowValues})
        EXPECT_EQ(panel(p), QString());
    EXPECT_EQ(panel(StatusPanel::State), QStringLiteral("就绪"));
}

// The panels show the page on show, whatever moves the cursor of the other
// page's sheet, and the window on show.
TEST_F(DocumentWindowTest, StatusPanelsFollowThePageAndTheWindowShown) {
    auto panel = [this](StatusPanel p) { return main->statusPanel(p)->text(); };
    DocumentWindow* a = open(makeDocument(QStringLiteral("a.AZD"), Rows));
    const Sheet& d = a->document().detail;
    const Sheet& s = a->document().summary;
    a->detailGrid()->setCurrentCell(detailcol::Formula, 2);
    ASSERT_FALSE(panel(StatusPanel::RowValues).isEmpty());
    const auto expectSummaryShown = [&] {
        EXPECT_EQ(a->currentPage(), Page::Summary);
        EXPECT_EQ(panel(StatusPanel::RowValues), QString());
        EXPECT_EQ(panel(StatusPanel::Position), cellPositionText(s.currentRow(), s.currentColumn()));
    };

    // 自动汇总 from the detail page turns to the summary page.
    a->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    expectSummaryShown();
    // SUB from the summary page inserts a row into the detail sheet, not on show.
    const int rows = d.rowCount();
    // The command inserts into the detail sheet even from the summary page, yet the panels keep
    // showing the summary.
    main->action(Cmd::InsertSubRow)->trigger();
    process();
    ASSERT_EQ(d.rowCount(), rows + 1);
    expectSummaryShown();
    a->setCurrentPage(Page::Detail);
    EXPECT_EQ(panel(StatusPanel::RowValues), rowValuesText(d, d.currentRow()));
    EXPECT_FALSE(panel(StatusPanel::RowValues).isEmpty());
    a->setCurrentPage(Page::Summary);
    expectSummaryShown();

    // A second window on its detail page; the first comes back on its summary page.
    DocumentWindow* b = open(makeDocument(QStringLiteral("b.AZD"), Rows));
    b->detailGrid()->setCurrentCell(detailcol::Formula, 4);
    const QString bValues = rowValuesText(b->document().detail, 4);
    EXPECT_EQ(panel(StatusPanel::RowValues), bValues);
    // Activating a window brings back that window's page in the panels, so the first window comes
    // back on its summary page with no detail figures.
    main->activateWindowFor(a->caption());
    ASSERT_EQ(main->activeDocumentWindow(), a);
    expectSummaryShown();
    main->activateWindowFor(b->caption());
    EXPECT_EQ(panel(StatusPanel::RowValues), bValues);
    EXPECT_EQ(panel(StatusPanel::Position), cellPositionText(4, detailcol::Formula));
}

TEST_F(DocumentWindowTest, RebuiltSummaryStartsAtTheTopAndLooksUpItsCurrentLine) {
    QByteArray rows = "*\t\t给水\n";
    for (int i = 1; i <= 60; ++i)
        rows += QStringLiteral("\t\t管道%1\tm\t%1\t\t\t\t\t洗脸盆 坐便器 洗涤盆 浴盆 拖布池\n").arg(i).toUtf8();
    DocumentWindow* c = open(makeDocument(QStringLiteral("r.AZD"), rows.constData()));
    c->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    process();
    c->summaryGrid()->setCurrentCell(summarycol::Name, 50);
    ASSERT_GT(c->summaryGrid()->topRow(), 1);
    // Rebuilding the summary resets its view to the top, even though row 50 had been current.
    c->buildSummary(SummaryMode::WholeProject, SummarySort::ByName);
    process();
    EXPECT_EQ(c->summaryGrid()->topRow(), 1);
    // The lookup lists the detail rows of the line now current, nothing older.
    auto lookupFollowsTheCurrentLine = [](DocumentWindow* w) {
        const Sheet& s = w->document().summary;
        const Sheet& re = w->document().reverseLookup;
        const QString line = s.text(summarycol::Name, s.currentRow());
        // In the reverse-lookup sheet, row 0 is skipped and column 0 of each later row holds a
        // detail row number. Each of those detail rows must carry the current summary line's name.
        ASSERT_GE(re.rowCount(), 2);
        for (int r = 1; r < re.rowCount(); ++r)
            EXPECT_EQ(w->document().detail.text(detailcol::Name, re.text(0, r).toInt()), line) << r;
        // Long remarks wrap there as they do in the detail sheet.
        EXPECT_TRUE(shownStyle(s, summarycol::Remark, 1).wraps());
    };
    lookupFollowsTheCurrentLine(c);
    // So it is when a saved summary is shown again.
    ASSERT_TRUE(main->saveActive());
    const QString p = c->caption();
    main->closeActive();
    process();
    c = open(p);
    c->setCurrentPage(Page::Summary);
    lookupFollowsTheCurrentLine(c);
}

TEST_F(DocumentWindowTest, TitleMarksUnsavedChangesAndOnlyThoseAsk) {
    const QString p = makeDocument(QStringLiteral("m.AZD"), Rows);
    DocumentWindow* c = open(p);
    // "[*]" is the Qt placeholder that shows the modified mark only while the window is marked
    // modified.
    EXPECT_EQ(c->windowTitle(), p + QStringLiteral("[*]"));
    EXPECT_FALSE(c->isWindowModified());
    const size_t shown = messages.shown.size();
    main->closeActive();
    process();
    EXPECT_TRUE(main->documentWindows().isEmpty());
    // An unchanged document closes without asking anything.
    EXPECT_EQ(messages.shown.size(), shown); // unchanged: no question

    c = open(p);
    undoableCellInput(&c->detailHistory(), detailcol::Remark, 2, QStringLiteral("改"));
    EXPECT_TRUE(c->isWindowModified());
    // The queued Cancel answers the unsaved-changes question, so the window stays open. After the
    // save, closing asks nothing more.
    messages.answers.push_back(Messages::Cancel);
    main->closeActive();
    process();
    EXPECT_EQ(main->documentWindows().size(), 1);
    EXPECT_EQ(messages.shown.size(), shown + 1);
    ASSERT_TRUE(main->saveActive());
    EXPECT_FALSE(c->isWindowModified());
    main->closeActive();
    process();
    EXPECT_TRUE(main->documentWindows().isEmpty());
    EXPECT_EQ(messages.shown.size(), shown + 1);

    // A format changes no text, and is unsaved work all the same.
    c = open(p);
    // A change made through the history's format step marks the window modified, even though no
    // cell text changed.
    c->detailHistory().changeFormat(2, 2, [c] { c->document().detail.setRowHeight(2, 40); });
    EXPECT_TRUE(c->isWindowModified());
}

TEST_F(DocumentWindowTest, DoubleClickOnAnIndexNodeJumpsWithoutFolding) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("x.AZD"), Rows));
    c->setLeftPaneOpen(true);
    process();
    QTreeWidget* tree = c->indexTree();
    QTreeWidgetItem* chapter = tree->topLevelItem(0);
    ASSERT_TRUE(chapter && chapter->childCount() > 0 && chapter->isExpanded());
    c->detailGrid()->setCurrentCell(detailcol::Formula, 4);
    const QPoint at = tree->visualItemRect(chapter).center();
    // A click followed by a double click on the chapter node moves the detail cursor to the
    // heading's row 1. The node's expanded state stays as it was, even though a tree's double
    // click would normally toggle it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(chapter->isExpanded());
    EXPECT_EQ(c->document().detail.currentRow(), 1);
}

TEST_F(DocumentWindowTest, LeftPaneShowsEveryTabAndWholeColumnCaptions) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("l.AZD"), Rows));
    c->setLeftPaneOpen(true);
    QTabWidget* tabs = nullptr;
    // The pane's tab widget is recognised by its first tab's caption.
    for (QTabWidget* t : c->findChildren<QTabWidget*>())
        if (t->tabText(0) == QStringLiteral(" 工程 "))
            tabs = t;
    ASSERT_TRUE(tabs);
    tabs->setCurrentIndex(tabs->count() - 1);
    c->rebuildVariableList();
    process();
    const QTabBar* bar = tabs->tabBar();
    // The last tab must fit inside the widget's width, and each of the first three header columns
    // must be at least as wide as its caption text.
    EXPECT_LE(bar->tabRect(bar->count() - 1).right(), tabs->width());
    const QHeaderView* h = c->variableTree()->header();
    const QFontMetrics fm(h->font());
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(h->sectionSize(i), fm.horizontalAdvance(h->model()->headerData(i, Qt::Horizontal).toString())) << i;
    // The third column's right edge may go past the header's width by at most one pixel.
    EXPECT_LE(h->sectionPosition(2) + h->sectionSize(2), h->width() + 1);
}

// The sample's summary was built and saved by the command-line program: its
// remark cells carry styles of their own, and still wrap.
TEST_F(DocumentWindowTest, SavedSummaryRemarksWrapWhole) {
    const QString p = path(QStringLiteral("示例.AZD"));
    ASSERT_TRUE(QFile::copy(sourceFile("examples/给排水工程示例.AZD"), p));
    DocumentWindow* c = open(p);
    c->setCurrentPage(Page::Summary);
    const Sheet& s = c->document().summary;
    int line = 1;
    // The search starts at row 1 and looks for the first summary line whose remark names that
    // fixture.
    while (line < s.rowCount() && !s.text(summarycol::Remark, line).contains(QStringLiteral("洗涤盆")))
        ++line;
    ASSERT_LT(line, s.rowCount());
    EXPECT_TRUE(shownStyle(s, summarycol::Remark, line).wraps());
    // A wrapped remark also makes its row taller than the default height.
    EXPECT_GT(s.rowHeight(line), s.defaultRowHeight());
}
