/*
 * Checks that tool windows opened on one document either close or go on with the other document
 * once theirs is closed. openBoth loads two documents, 甲 and 乙, from tab-separated rows. Each
 * entry in a table of kinds opens its window while 甲 is active. A shared step then activates 乙,
 * closes 甲, checks visibility against the entry's closes flag and passes the window to the entry's
 * use step, which works it on 乙. Modal kinds are reached only through onNextModal, so for them
 * that shared step runs inside the modal callback while the dialog is up.
 */
#include "tests/gui/editing/modal.h"
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/calc/summary.h"
#include "engine/calculators/inputaids.h"
#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "engine/libraries/applyitem.h"
#include "gui/app/toolcommands.h"
#include "gui/calculators/calculatortools.h"
#include "gui/calculators/formulakeypad.h"
#include "gui/editing/batchrenamewindow.h"
#include "gui/editing/datafilterwindow.h"
#include "gui/editing/diagnosiswindow.h"
#include "gui/editing/noteswindow.h"
#include "gui/libraries/projectitemlistwindow.h"
#include "gui/output/excelimportdialog.h"
#include "gui/output/previewwindow.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

using namespace quantor;

namespace {

// Turns the UTF-8 literals used throughout into QString, so Chinese captions and cell texts can be
// compared with what the sheets hold.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Three detail rows, each starting with two empty fields. Rows 1 and 3 have unit 个 and row 2 has
// unit m, so a filter on 个 hides only row 2.
const char* RowsA = "\t\t阀门\t个\t1\n\t\t管道\tm\t10\n\t\t阀门\t个\t2\n";
// Four rows with units m2, 个, 个 and m2 in rows 1 to 4. A filter on 个 hides rows 1 and 4, and a
// filter on m2 hides rows 2 and 3.
const char* RowsB = "\t\t风管\tm2\t3\n\t\t风口\t个\t4\n\t\t风阀\t个\t5\n\t\t风管\tm2\t6\n";

// Holds the two document windows. a and b are raw pointers that dangle once their windows are
// destroyed, so tests close them only through closeDocument and reopen with openBoth.
class DocumentToolWindowsTest : public MainWindowFixture {
protected:
    // Documents 甲 and 乙, 乙 active.
    void openBoth() {
        a = open(makeDocument(u8("甲.AZD"), RowsA));
        b = open(makeDocument(u8("乙.AZD"), RowsB));
        // Both loads must succeed and give two different windows, or every later step would act on
        // the wrong document.
        ASSERT_TRUE(a && b && a != b);
        process();
    }
    // Activates the window by its caption, which is the document's path. It checks that the switch
    // took effect, because the following windows act on whichever document is active.
    void activate(DocumentWindow* w) {
        main->activateWindowFor(w->caption());
        EXPECT_EQ(main->activeDocumentWindow(), w);
    }
    // Closes the document as its close button would, without the save
    // question, and waits until its window is gone.
    void closeDocument(DocumentWindow* w) {
        // A QPointer turns null once the object is destroyed, which lets the wait below tell a
        // deleted window from a merely hidden one.
        QPointer<DocumentWindow> going(w);
        w->setCloseWithoutAsking(true);
        // The parent is the sub-window frame around the document. Closing it acts like its close
        // button, and the flag set just before keeps the save question away.
        w->parentWidget()->close();
        // Deletion may happen later from the event loop, so this polls for up to 30 seconds
        // instead of checking once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return going.isNull(); }, 30000));
    }
    Sheet& detailA() { return a->document().detail; }
    Sheet& detailB() { return b->document().detail; }

    DocumentWindow* a = nullptr;
    DocumentWindow* b = nullptr;
};

} // namespace

// Each kind of window that works on a document: opened on 甲, 乙 made
// active, 甲 closed; then the window is gone (and its command works on 乙),
// or it serves 乙 (the input aids and calculators act on the active
// document whenever they are used; the keypad stands for them).
TEST_F(DocumentToolWindowsTest, EachWindowClosesOrFollowsWhenItsDocumentGoes) {
    // One row of the table. If closes is true the window must be hidden or gone after 甲 closes;
    // otherwise it must still be visible. In both cases use then works the window, or the command
    // behind it, on 乙.
    struct Kind {
        const char* name;
        bool modal;
        bool closes; // else it follows the active document
        std::function<QWidget*()> open; // with 甲 active; a modal one returns null
        std::function<void(QWidget* window)> use;
    };
    const Kind kinds[] = {
        {"数据筛选", false, true,
         [&]() -> QWidget* {
             // With 甲 active, the filter on 个 hides 甲's row 2, the only row with unit m. This
             // proves the window is bound to 甲 before the switch.
             main->action(Cmd::DataFilter)->trigger();
             DataFilterWindow* f = DataFilterWindow::instance();
             f->choose(detailcol::Unit, u8("个"));
             f->startFilter();
             EXPECT_TRUE(detailA().isRowHidden(2));
             return f;
         },
         [&](QWidget*) {
             // Triggering the command again after 甲 closed must give a window bound to 乙's detail
             // sheet. Row 1 (m2) is hidden, row 2 (个) is kept, and closing the filter shows row 1
             // again.
             main->action(Cmd::DataFilter)->trigger();
             DataFilterWindow* f = DataFilterWindow::instance();
             ASSERT_TRUE(f);
             EXPECT_EQ(f->sheet(), &detailB());
             f->choose(detailcol::Unit, u8("个"));
             f->startFilter();
             EXPECT_TRUE(detailB().isRowHidden(1));
             EXPECT_FALSE(detailB().isRowHidden(2));
             f->close();
             EXPECT_FALSE(detailB().isRowHidden(1));
         }},
        {"计算公式智能查错", false, true,
         [&]() -> QWidget* {
             // The window is taken from instance() right after this write, so writing a faulty
             // formula into 甲's row 2 is what makes it exist; no command is triggered.
             a->detailHistory().write(detailcol::Formula, 2, QStringLiteral("2*+3"));
             return DiagnosisWindow::instance();
         },
         [&](QWidget*) {
             // A faulty formula in 乙's row 3 brings the window up for that row. apply writes the
             // edited text back into 乙's formula cell.
             b->detailHistory().write(detailcol::Formula, 3, QStringLiteral("4("));
             DiagnosisWindow* d = DiagnosisWindow::instance();
             ASSERT_TRUE(d);
             EXPECT_EQ(d->row(), 3);
             d->editor()->setPlainText(QStringLiteral("4"));
             d->apply();
             EXPECT_EQ(detailB().text(detailcol::Formula, 3), QStringLiteral("4"));
         }},
        {"编制说明", false, true,
         [&]() -> QWidget* {
             NotesWindow* notes = main->tools().openNotes();
             notes->editor()->setPlainText(u8("甲工程说明"));
             return notes;
         },
         [&](QWidget*) {
             // openNotes now returns the notes window registered for 乙. It is empty because 甲's
             // text left with 甲. Closing it stores 乙's text in the document's notes as RTF.
             NotesWindow* notes = main->tools().openNotes();
             ASSERT_TRUE(notes);
             EXPECT_EQ(main->tools().notesWindow(b), notes);
             EXPECT_TRUE(notes->editor()->toPlainText().isEmpty());
             notes->editor()->setPlainText(u8("乙工程说明"));
             notes->close();
             EXPECT_TRUE(b->document().notes.startsWith("{\\rtf"));
         }},
        {"批量修改", false, true,
         [&]() -> QWidget* {
             // The batch rename window starts from the current summary row, so the whole-project
             // summary is built first and the cursor is put on row 1's code.
             a->buildSummary(SummaryMode::WholeProject, SummarySort::None);
             a->summaryGrid()->setCurrentCell(summarycol::Code, 1);
             main->action(Cmd::BatchRename)->trigger();
             return BatchRenameWindow::instance();
         },
         [&](QWidget*) {
             b->buildSummary(SummaryMode::WholeProject, SummarySort::None);
             b->summaryGrid()->setCurrentCell(summarycol::Code, 1);
             main->action(Cmd::BatchRename)->trigger();
             BatchRenameWindow* r = BatchRenameWindow::instance();
             ASSERT_TRUE(r);
             // The name field starts with the summary row's name. update renames the matching
             // detail row, here 乙's row 1 (风管), and returns true.
             const QString name = r->nameEdit()->text();
             EXPECT_EQ(name, b->document().summary.text(summarycol::Name, 1));
             r->nameEdit()->setText(u8("镀锌风管"));
             EXPECT_TRUE(r->update());
             EXPECT_EQ(detailB().text(detailcol::Name, 1), u8("镀锌风管"));
             r->close();
         }},
        {"工程项目明细表", false, false,
         [&]() -> QWidget* { return main->tools().openProjectItems(); },
         [&](QWidget* window) {
             // This window follows the active document. After the switch it lists 乙's project item
             // entries, and choosing the first one writes its split name into 乙's row 5.
             auto* list = static_cast<ProjectItemListWindow*>(window);
             QStringList shown;
             for (int i = 0; i < list->list()->count(); ++i)
                 shown.append(list->list()->item(i)->text());
             EXPECT_EQ(shown, applyitem::projectItemEntries(detailB()));
             ASSERT_FALSE(shown.isEmpty());
             b->detailGrid()->setCurrentCell(detailcol::Name, 5);
             list->list()->setCurrentRow(0);
             list->chooseButton()->click();
             EXPECT_EQ(detailB().text(detailcol::Name, 5), ItemLine::split(shown[0]).name);
             list->close();
         }},
        {"禾木模拟小键盘", false, false, // not bound: it types into the active document
         [&]() -> QWidget* { return main->calculators().openKeypad(); },
         [&](QWidget* window) {
             auto* keypad = static_cast<FormulaKeypad*>(window);
             // The keypad types into the active cell: pressing the key that inserts 7, then Enter,
             // puts 7 into the formula cell of 乙's row 5.
             b->detailGrid()->setCurrentCell(detailcol::Formula, 5);
             for (const inputaids::KeypadKey& key : inputaids::keypadKeys())
                 if (key.inserts == QStringLiteral("7"))
                     keypad->press(key);
             for (const inputaids::KeypadKey& key : inputaids::keypadKeys())
                 if (key.action == inputaids::KeypadKey::Enter)
                     keypad->press(key);
             EXPECT_EQ(detailB().text(detailcol::Formula, 5), QStringLiteral("7"));
             keypad->close();
         }},
        {"导入EXCEL", true, true,
         [&]() -> QWidget* {
             // The import command opens a modal dialog. The dialog reaches the table only through
             // the modal callback, which is why this returns null.
             main->action(Cmd::ImportExcel)->trigger();
             return nullptr;
         },
         [&](QWidget* window) {
             auto* d = qobject_cast<ExcelImportDialog*>(window);
             ASSERT_TRUE(d);
             // The dialog was opened for 甲. With 甲 gone, importRows must leave 乙's row count as it
             // was.
             const int rows = detailB().rowCount();
             d->importRows(); // works on nothing now
             EXPECT_EQ(detailB().rowCount(), rows);
         }},
        {"打印反查出的明细表", true, true,
         [&]() -> QWidget* {
             // A row in 甲's reverse lookup gives the print button something to print. The preview
             // it opens is modal.
             a->document().reverseLookup.setText(3, 1, u8("反查行"));
             a->findChild<QPushButton*>(u8("打印反查出的明细表"))->click();
             return nullptr;
         },
         [&](QWidget* window) { EXPECT_TRUE(qobject_cast<PreviewWindow*>(window)); }},
    };
    // Each kind starts from a fresh pair of documents and ends by closing 乙, so no documents are
    // left over between kinds.
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        openBoth();
        QPointer<QWidget> window;
        // Shared by modal and non-modal kinds: it activates 乙 before closing 甲, checks visibility
        // against closes, then hands the window to use.
        const auto switchAndClose = [&] {
            ASSERT_TRUE(window);
            activate(b);
            closeDocument(a);
            // A window that closes may already be deleted or only hidden, so both count; the null
            // check comes before isVisible.
            if (k.closes)
                EXPECT_FALSE(window && window->isVisible());
            else
                EXPECT_TRUE(window && window->isVisible());
            k.use(window);
        };
        activate(a);
        // For a modal kind, the callback registered here runs while the dialog is up, so
        // switching, closing and using all happen inside it before k.open() returns.
        if (k.modal) {
            onNextModal([&](QWidget* modal) {
                window = modal;
                switchAndClose();
            });
            k.open();
        } else {
            window = k.open();
            switchAndClose();
        }
        // Only 乙 may remain. A tool window must not keep 甲's document window alive.
        EXPECT_EQ(main->documentWindows(), QList<DocumentWindow*>{b});
        closeDocument(b);
    }
}

// As reported: with the filter open on 甲, 数据筛选 chosen with 乙 active,
// 开始筛选 and closing 甲; the filter then works on 乙 alone.
TEST_F(DocumentToolWindowsTest, DataFilterChosenAgainWorksOnTheActiveDocument) {
    openBoth();
    activate(a);
    main->action(Cmd::DataFilter)->trigger();
    // instance() gives the filter window. The QPointer shows whether choosing the command again
    // created a new one or destroyed this one.
    QPointer<DataFilterWindow> filter = DataFilterWindow::instance();
    ASSERT_TRUE(filter);
    filter->choose(detailcol::Unit, u8("个"));
    filter->startFilter();
    ASSERT_TRUE(detailA().isRowHidden(2));

    activate(b);
    // Choosing the command with 乙 active reuses the same window, rebinds it to 乙 and undoes 甲's
    // filter, so 甲's row 2 shows again.
    main->action(Cmd::DataFilter)->trigger();
    EXPECT_EQ(DataFilterWindow::instance(), filter.data());
    EXPECT_FALSE(detailA().isRowHidden(2)); // 甲 as it was
    // A filter on m2 now touches only 乙. Every row of 甲 stays shown, while 乙 hides row 2 (个) and
    // keeps row 1 (m2).
    filter->choose(detailcol::Unit, u8("m2"));
    filter->startFilter();
    for (int row = 1; row < detailA().rowCount(); ++row)
        EXPECT_FALSE(detailA().isRowHidden(row)) << row;
    EXPECT_FALSE(detailB().isRowHidden(1));
    EXPECT_TRUE(detailB().isRowHidden(2));

    // After 甲 closes, the window stays up. Filtering again still acts on 乙 and also hides row 3,
    // whose unit is 个.
    closeDocument(a);
    ASSERT_TRUE(filter);
    EXPECT_TRUE(filter->isVisible());
    filter->startFilter();
    EXPECT_TRUE(detailB().isRowHidden(3));
    filter->close();
    // Closing the filter shows 乙's hidden rows again.
    EXPECT_FALSE(detailB().isRowHidden(2));
}

TEST_F(DocumentToolWindowsTest, ClosingTheLastDocumentClosesAFollowingWindow) {
    openBoth();
    // A following window survives the closing of 甲 while 乙 is still open. It goes away once 乙, the
    // last document, closes; the wait allows for deferred deletion.
    QPointer<ProjectItemListWindow> list = main->tools().openProjectItems();
    ASSERT_TRUE(list);
    closeDocument(a);
    EXPECT_TRUE(list && list->isVisible());
    closeDocument(b);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.isNull(); }, 30000));
}
