// The windows that look into documents: 引用追踪, 工程对比 and 恢复备份.
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/app/backupgenerations.h"
#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "gui/app/toolcommands.h"
#include "gui/document/backupswindow.h"
#include "gui/document/comparewindow.h"
#include "gui/document/tracepanel.h"
#include "gui/output/previewwindow.h"
#include "tests/gui/editing/modal.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace quantor;

namespace {

// Fixture for the inspection windows: each test opens a writable copy of the sample project on its
// own path and reads saved files back as bytes to compare them.
class InspectToolsTest : public MainWindowFixture {
protected:
    // A copy of the sample project, open.
    DocumentWindow* openSample(const QString& name) {
        // QFile::copy fails when the target already exists, so each test has to pass a name no
        // earlier step in it has used.
        const QString p = path(name);
        QFile::copy(QStringLiteral(QUANTOR_SOURCE_DIR "/examples/给排水工程示例.AZD"), p);
        // Owner read and write are set on the copy so saving over it and writing backups succeed
        // whatever permissions the copied file carries.
        QFile(p).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        DocumentWindow* w = open(p);
        // Pending events are run so the new window has finished setting itself up before the test
        // drives it.
        process();
        return w;
    }
    static QByteArray bytes(const QString& p) {
        QFile f(p);
        // A file that cannot be opened reads as empty bytes, so the test fails at its comparison
        // instead of here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(InspectToolsTest, TraceFollowsTheRowAndJumps) {
    DocumentWindow* w = openSample(QStringLiteral("a.AZD"));
    ASSERT_TRUE(w);
    // Triggering the command creates the panel as a child of the main window, which is how the
    // next line finds it.
    main->action(Cmd::Trace)->trigger();
    // The QPointer turns null if the panel is deleted, which lets the end of the test check that
    // closing every document leaves the panel alive.
    QPointer<TracePanel> panel = main->findChild<TracePanel*>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());

    // listedRows(true) lists the rows the current row's formula reads and listedRows(false) the
    // rows that read it: row 7 reads row 4 and is read by row 3, which is one of the rows row 3
    // reads.
    w->detailGrid()->setCurrentCell(detailcol::Formula, 3);
    EXPECT_EQ(panel->listedRows(true), (QList<int>{4, 5, 6, 7}));
    w->detailGrid()->setCurrentCell(detailcol::Formula, 7);
    EXPECT_EQ(panel->listedRows(true), (QList<int>{4}));
    EXPECT_EQ(panel->listedRows(false), (QList<int>{3}));
    w->detailGrid()->setCurrentCell(detailcol::Formula, 4);
    EXPECT_EQ(panel->listedRows(false), (QList<int>{3, 7, 143, 224}));

    // A double click shows the row in the sheet.
    QTreeWidgetItem* readers = panel->tree()->topLevelItem(1);
    // The signal is emitted directly instead of simulating a mouse. Top-level item 1 holds the
    // readers of row 4, {3, 7, 143, 224}, so its child 1 is row 7, and after the jump the panel
    // lists row 7's own reader, row 3.
    emit panel->tree()->itemDoubleClicked(readers->child(1), 0);
    process();
    EXPECT_EQ(w->document().detail.currentRow(), 7);
    EXPECT_EQ(panel->listedRows(false), (QList<int>{3}));

    // On the summary page a line reads the detail rows behind it.
    w->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    w->setCurrentPage(Page::Summary);
    w->summaryGrid()->setCurrentCell(summarycol::Name, 1);
    QList<int> behind;
    // The Number note of a summary line holds the detail row numbers behind it, separated by CR,
    // and the panel lists those as the rows the line reads.
    for (const QString& n : w->document().summary.note(summarycol::Number, 1).split(u'\r'))
        behind.append(n.toInt());
    ASSERT_FALSE(behind.isEmpty());
    EXPECT_EQ(panel->listedRows(true), behind);
    // Back on the detail page, so later cell changes on the detail grid drive the panel again.
    w->setCurrentPage(Page::Detail);

    // A cycle planted by an edit is named.
    w->detailGrid()->setCurrentCell(detailcol::Formula, 10);
    // The two written formulas refer to each other, as the expected label's row list shows. The
    // writes go through the history rather than a cell change, so the panel is refreshed by hand.
    w->detailHistory().write(detailcol::Formula, 10, QStringLiteral("JL2+1"));
    w->detailHistory().write(detailcol::Formula, 11, QStringLiteral("JL1+1"));
    panel->refresh();
    EXPECT_TRUE(panel->cycleLabel()->text().contains(QStringLiteral("本行在循环引用中：第 10、11 行")))
        << panel->cycleLabel()->text().toStdString();

    // It follows the active document and lets go of a closed one.
    DocumentWindow* other = open(makeDocument(QStringLiteral("b.AZD"), "\t\t管道\tm\t2\t\t\t\tA\n\t\t管道\tm\tA*2\n"));
    process();
    EXPECT_EQ(panel->documentWindow(), other);
    other->detailGrid()->setCurrentCell(detailcol::Formula, 1);
    EXPECT_EQ(panel->listedRows(false), (QList<int>{2}));
    // Both documents may have unsaved edits, and without this closeActive would stop to ask
    // whether to save.
    for (DocumentWindow* c : main->documentWindows())
        c->setCloseWithoutAsking(true);
    main->closeActive();
    main->closeActive();
    process();
    // The panel outlives the documents it showed: it holds no document and an empty tree.
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->documentWindow(), nullptr);
    EXPECT_TRUE(panel->tree()->topLevelItemCount() == 0);
}

TEST_F(InspectToolsTest, CompareWithAnEditedCopyAndExport) {
    // The copy: the risers' stop valves 4 -> 6.
    const QString edited = path(QStringLiteral("结算.AZD"));
    {
        DocumentWindow* w = openSample(QStringLiteral("结算.AZD"));
        ASSERT_TRUE(w);
        // The copy differs from the sample only in row 14's formula, so the comparison below
        // should find exactly that one row.
        w->detailHistory().write(detailcol::Formula, 14, QStringLiteral("6"));
        ASSERT_TRUE(w->save(edited).ok());
        w->setCloseWithoutAsking(true);
        main->closeActive();
        process();
    }
    DocumentWindow* w = openSample(QStringLiteral("预算.AZD"));
    main->action(Cmd::Compare)->trigger();
    QPointer<CompareWindow> compare = main->findChild<CompareWindow*>();
    ASSERT_TRUE(compare);
    // dialogs.files answers the next file chooser, so "choose" loads the edited copy as the
    // "before" side.
    dialogs.files.push_back(edited);
    compare->findChild<QPushButton*>(QStringLiteral("choose"))->click();
    // The copy is before, the open document after.
    ASSERT_EQ(compare->rowTable()->rowCount(), 1);
    EXPECT_EQ(compare->rowTable()->item(0, 5)->text(), QStringLiteral("计算公式：6 → 4"));
    ASSERT_EQ(compare->itemTable()->rowCount(), 1);
    // The quantity difference is after minus before: 4 - 6 = -2.
    EXPECT_EQ(compare->itemTable()->item(0, 5)->text(), QStringLiteral("-2"));
    compare->changesOnlyBox()->setChecked(false);
    // With "changes only" unticked, every item of the project is listed, 30 here, and not only the
    // one that changed.
    EXPECT_EQ(compare->itemTable()->rowCount(), 30);

    const QString workbook = path(QStringLiteral("对比.xlsx"));
    dialogs.files.push_back(workbook);
    compare->findChild<QPushButton*>(QStringLiteral("export"))->click();
    // Every xlsx file is a zip archive, and a zip archive starts with the bytes "PK".
    EXPECT_TRUE(bytes(workbook).startsWith("PK"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(u'\n').toStdString();

    // Printed through the report path: the items as shown, under its caption.
    compare->changesOnlyBox()->setChecked(true);
    QString status;
    // The preview opens modally, so the callback reads its status and closes it to let the click
    // return.
    onNextModal([&](QWidget* modal) {
        auto* preview = qobject_cast<PreviewWindow*>(modal);
        ASSERT_TRUE(preview);
        status = preview->statusText();
        preview->button(PreviewWindow::Close)->click();
    });
    compare->findChild<QPushButton*>(QStringLiteral("print"))->click();
    EXPECT_EQ(status, QStringLiteral("打印预览： 第1页 共1页"));
    // The report is staged in the document's print sheet. text(col, row) here reads column 4 of
    // row 0 as the header "原工程量" and column 2 of row 1 as the one changed item.
    const Sheet& staging = w->document().print;
    EXPECT_EQ(staging.pageSetup().titles.front().caption, QStringLiteral("工程对比：结算 → 预算"));
    EXPECT_EQ(staging.text(4, 0), QStringLiteral("原工程量"));
    EXPECT_EQ(staging.text(2, 1), QStringLiteral("截止阀 DN32"));

    // A double click on the compare window's first line moves the document to the row that line
    // stands for, row 14.
    emit compare->rowTable()->itemDoubleClicked(compare->rowTable()->item(0, 0));
    EXPECT_EQ(w->document().detail.currentRow(), 14);

    // It goes with its document.
    w->setCloseWithoutAsking(true);
    main->closeActive();
    process();
    // Closing the document deletes its compare window, so the QPointer is now null.
    EXPECT_FALSE(compare);
}

TEST_F(InspectToolsTest, BackupsListOpenAndRestore) {
    DocumentWindow* w = openSample(QStringLiteral("c.AZD"));
    ASSERT_TRUE(w);
    // The caption is the file path, so the saves below write over the opened file and each one
    // leaves a backup generation.
    const QString doc = w->caption();
    ASSERT_TRUE(w->save(doc).ok());
    // These bytes of the first save are what the older generation must give back when it is
    // restored.
    const QByteArray first = bytes(doc);
    w->detailHistory().write(detailcol::Formula, 14, QStringLiteral("6"));
    ASSERT_TRUE(w->save(doc).ok());
    // An unsaved edit, so the open document differs from both saved generations.
    w->detailHistory().write(detailcol::Formula, 5, QStringLiteral("3"));

    main->action(Cmd::RestoreBackup)->trigger();
    QPointer<BackupsWindow> backups = main->findChild<BackupsWindow*>();
    ASSERT_TRUE(backups);
    // Generations are listed newest first. The later save differs from the open document only by
    // the row-5 edit, while the earlier one also has row 14 as 4, which gives two rows and two
    // items.
    ASSERT_EQ(backups->table()->rowCount(), 2);
    EXPECT_EQ(backups->table()->item(0, 2)->text(), QStringLiteral("1 行不同，1 项工程量不同"));
    EXPECT_EQ(backups->table()->item(1, 2)->text(), QStringLiteral("2 行不同，2 项工程量不同"));

    // Compared with the document as it is: the older save had 4 stop valves
    // and the formula of row 5 as saved.
    backups->table()->selectRow(1);
    backups->findChild<QPushButton*>(QStringLiteral("compare"))->click();
    CompareWindow* compare = main->findChild<CompareWindow*>();
    ASSERT_TRUE(compare);
    EXPECT_EQ(compare->documentWindow(), w);
    EXPECT_EQ(compare->rowTable()->rowCount(), 2);
    compare->close();

    // Read-only: its own file is never saved over.
    backups->table()->selectRow(1);
    // A generation opens read-only, and saving it to its own path fails.
    DocumentWindow* shown = backups->openSelected();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_FALSE(shown->save(shown->caption()).ok());
    shown->setCloseWithoutAsking(true);
    main->closeActive();
    process();

    // As a new file: the generation's bytes.
    const QString restored = path(QStringLiteral("c-恢复.AZD"));
    // The restore target is asked through the file chooser, here a new path, so the generation's
    // bytes are written there and opened.
    dialogs.files.push_back(restored);
    DocumentWindow* opened = backups->restoreSelected();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->caption(), restored);
    EXPECT_EQ(bytes(restored), first);

    // Over the open document only after a question: No keeps it.
    main->activateWindowFor(doc);
    process();
    const QByteArray current = bytes(doc);
    // Choosing the path of the open document raises a question. No answer is queued, the restore
    // is refused and the file on disk is unchanged.
    dialogs.files.push_back(doc);
    EXPECT_FALSE(backups->restoreSelected());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.front().text.contains(QStringLiteral("正在编辑中")));
    EXPECT_EQ(bytes(doc), current);
    // Yes replaces it and shows it again.
    dialogs.files.push_back(doc);
    messages.answers.push_back(Messages::Yes);
    const std::vector<BackupGeneration> generations = BackupGenerations::list(doc);
    QPointer<BackupsWindow> keep = backups;
    DocumentWindow* again = keep->restoreSelected();
    process();
    ASSERT_TRUE(again) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(again->caption(), doc);
    // The restore writes the older generation over the file and reopens it, so row 14 reads 4
    // again.
    EXPECT_EQ(bytes(doc), first);
    EXPECT_EQ(again->document().detail.text(detailcol::Formula, 14), QStringLiteral("4"));
}
