/*
 * Drives the main window's tool commands on documents written from one tab-separated sheet: notes,
 * formula diagnosis, the function list, batch rename, copied-row insertion, the symbol toolbar and
 * how tool windows are parented. Each test opens a document and acts through
 * main->action(...)->trigger() or directly on the grids and history. It then calls process() so
 * that queued and deferred work runs before the checks. Tool windows are held in QPointer so a
 * test can see a window deleted after it closes or after its document goes. The fixture's scripted
 * messages answer questions such as the save prompt on close.
 */
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/calc/summary.h"
#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "gui/app/toolcommands.h"
#include "gui/editing/batchrenamewindow.h"
#include "gui/editing/diagnosiswindow.h"
#include "gui/editing/functionlistpopup.h"
#include "gui/editing/noteswindow.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

using namespace quantor;

namespace {

// Turns UTF-8 literals into QString so the Chinese names and captions compare directly.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Five detail rows, each line with its first two cells empty, then name, unit and formula. Rows 1
// and 3 share one name and rows 2 and 5 another, so a summary has two lines. Row 4 is blank and
// can take a new formula.
const char* Rows = "\t\t阀门\t个\t1\n\t\t管道\tm\t10\n\t\t阀门\t个\t2\n\t\t\t\t\n\t\t管道\tm\t5\n";

class ToolCommandsTest : public MainWindowFixture {
protected:
    // Opens the Rows document and lets pending events run before the test touches its grids.
    DocumentWindow* openRows() {
        DocumentWindow* w = open(makeDocument(QStringLiteral("t.AZD"), Rows));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(w);
        process();
        return w;
    }
};

} // namespace

TEST_F(ToolCommandsTest, NotesAreWrittenBackOnCloseSavedAndReopened) {
    const QString p = makeDocument(QStringLiteral("n.AZD"), Rows);
    DocumentWindow* w = open(p);
    // The Notes command opens a notes window tied to the active document; for a new document it
    // starts empty.
    main->action(Cmd::Notes)->trigger();
    QPointer<NotesWindow> notes = main->tools().notesWindow(w);
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->editor()->toPlainText().isEmpty());
    notes->editor()->setPlainText(u8("本工程按施工图计算"));
    notes->editor()->selectAll();
    // Bold is set on the whole selection, so the saved notes carry a format as well as the text.
    notes->setBold(true);
    // The command again only brings the open window back.
    notes->showMinimized();
    main->action(Cmd::Notes)->trigger();
    EXPECT_EQ(main->tools().notesWindow(w), notes.data());
    EXPECT_FALSE(notes->isMinimized());

    // Closing writes the editor's contents back to the document as RTF; the window is deleted once
    // the event loop runs.
    notes->close();
    process();
    EXPECT_FALSE(notes);
    EXPECT_TRUE(w->document().notes.startsWith("{\\rtf"));
    // Saved first, then closed without the prompt, so the reopen reads the notes from disk.
    ASSERT_TRUE(main->saveActive());
    w->setCloseWithoutAsking(true);
    main->closeActive();
    process();

    DocumentWindow* again = open(p);
    ASSERT_TRUE(again);
    main->action(Cmd::Notes)->trigger();
    NotesWindow* reopened = main->tools().notesWindow(again);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->editor()->toPlainText(), u8("本工程按施工图计算"));
    // The first fragment's weight shows that the bold format survived the RTF round trip.
    EXPECT_EQ(reopened->editor()->document()->firstBlock().begin().fragment().charFormat().fontWeight(),
              QFont::Bold);
}

TEST_F(ToolCommandsTest, NotesOfEachDocumentStayWithItAndReachTheSaveOnClose) {
    DocumentWindow* a = openRows();
    const QString pb = makeDocument(QStringLiteral("b.AZD"), Rows);
    DocumentWindow* b = open(pb);
    ASSERT_NE(a, b);
    // openNotes() acts on the active document, which is b, the one opened last.
    main->tools().openNotes();
    NotesWindow* nb = main->tools().notesWindow(b);
    ASSERT_TRUE(nb);
    EXPECT_FALSE(main->tools().notesWindow(a));
    nb->editor()->setPlainText(u8("乙工程说明"));
    // Closing the document with its notes open: the notes are in what is saved.
    messages.answers.push_back(Messages::Yes);
    main->closeActive();
    process();
    // b's notes did not reach a.
    EXPECT_TRUE(a->document().notes.isEmpty());
    Document saved;
    ASSERT_TRUE(DocumentFile::load(saved, pb).ok());
    EXPECT_TRUE(saved.notes.contains("\\u"));
}

TEST_F(ToolCommandsTest, DiagnosisOpensOnAFailedFormulaAndAppliesOneUndoStep) {
    DocumentWindow* w = openRows();
    Sheet& d = w->document().detail;
    w->detailGrid()->setCurrentCell(detailcol::Formula, 2);
    // Writing a formula that fails to parse, through the history, opens the diagnosis window at
    // once without any command.
    w->detailHistory().write(detailcol::Formula, 2, QStringLiteral("2*+3"));
    QPointer<DiagnosisWindow> diagnosis = DiagnosisWindow::instance();
    ASSERT_TRUE(diagnosis);
    EXPECT_EQ(diagnosis->row(), 2);
    EXPECT_TRUE(diagnosis->message().startsWith(u8("多出一个运算符号"))); // diagnosed as it opens
    // Undo steps before applying; the fix must add exactly one.
    const int steps = w->detailHistory().undoCount();

    // The cursor is moved away: apply must still write row 2 and bring the cursor back to it.
    w->detailGrid()->setCurrentCell(detailcol::Name, 5);
    diagnosis->editor()->setPlainText(QStringLiteral("2*3"));
    diagnosis->apply();
    process();
    EXPECT_FALSE(diagnosis);
    EXPECT_EQ(d.text(detailcol::Formula, 2), QStringLiteral("2*3"));
    // The subtotal is recomputed from the new formula: 2*3 gives 6.
    EXPECT_EQ(d.text(detailcol::Subtotal, 2), QStringLiteral("6"));
    EXPECT_EQ(d.currentRow(), 2);
    // The history holds at most MaxCount steps, so when it is already full the count stays at
    // MaxCount.
    EXPECT_EQ(w->detailHistory().undoCount(), std::min(steps + 1, SheetHistory::MaxCount));
    ASSERT_TRUE(w->detailHistory().undo());
    EXPECT_EQ(d.text(detailcol::Formula, 2), QStringLiteral("2*+3"));
    if (DiagnosisWindow* again = DiagnosisWindow::instance())
        again->close(); // the undone text fails again
}

// It opens while the user types: the keys stay with the sheet, and what it
// shows is the failed formula, wherever the cursor is.
TEST_F(ToolCommandsTest, DiagnosisLeavesTheKeysWithTheSheetAndShowsTheFormula) {
    DocumentWindow* w = openRows();
    SheetGrid* grid = w->detailGrid();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    grid->setFocus();
    grid->setCurrentCell(detailcol::Code, 2);
    // Pasting two lines from the Code column fills rows 2 and 3; only the first has a failing
    // formula.
    grid->pasteText(QStringLiteral("01-001\t\t弯头\t个\t2*+3\n01-002\t\t三通\t个\t4\n"));
    ASSERT_EQ(w->document().detail.text(detailcol::Formula, 2), QStringLiteral("2*+3"));
    QPointer<DiagnosisWindow> diagnosis = DiagnosisWindow::instance();
    ASSERT_TRUE(diagnosis);
    EXPECT_EQ(diagnosis->row(), 2);
    EXPECT_EQ(diagnosis->editor()->toPlainText(), QStringLiteral("2*+3"));
    EXPECT_TRUE(diagnosis->isVisible());
    // The window is shown without taking activation, so the sheet can keep the keyboard.
    EXPECT_TRUE(diagnosis->testAttribute(Qt::WA_ShowWithoutActivating));
    // The offscreen platform of the test runs activates every window shown;
    // the keys are followed where the platform honours the request (run
    // with QT_QPA_PLATFORM=xcb under a window manager).
    if (QGuiApplication::platformName() == u"offscreen") {
        // Closed before returning so the window does not stay open past the test.
        diagnosis->close();
        return;
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(diagnosis));
    process();
    // After the diagnosis shows, the main window is still active and the grid still has focus.
    EXPECT_EQ(QApplication::activeWindow(), main.get());
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // The next formula goes into the sheet.
    grid->setCurrentCell(detailcol::Formula, 4);
    // Keys go to whatever holds focus, which must be the grid, so 7 and Return commit into row 4.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->document().detail.text(detailcol::Formula, 4), QStringLiteral("7"));
    // A later good formula leaves the diagnosis on the failed one.
    EXPECT_EQ(diagnosis->editor()->toPlainText(), QStringLiteral("2*+3"));
    diagnosis->close();
}

TEST_F(ToolCommandsTest, DiagnosisClosesWithItsDocument) {
    DocumentWindow* w = openRows();
    w->detailGrid()->setCurrentCell(detailcol::Formula, 1);
    // An unclosed bracket fails and opens the diagnosis.
    w->detailHistory().write(detailcol::Formula, 1, QStringLiteral("2("));
    QPointer<DiagnosisWindow> diagnosis = DiagnosisWindow::instance();
    ASSERT_TRUE(diagnosis);
    w->setCloseWithoutAsking(true);
    main->closeActive();
    process();
    // Closing the document deletes its diagnosis window too.
    EXPECT_FALSE(diagnosis);
}

// A formula failing in another document can come while the toolkit walks
// the main window's children (a change of look committed an open cell
// editor): the diagnosis window it replaces stays until the event loop runs.
TEST_F(ToolCommandsTest, DiagnosisOfAnotherDocumentGoesOnlyFromTheEventLoop) {
    DocumentWindow* a = open(makeDocument(QStringLiteral("a.AZD"), Rows));
    a->detailGrid()->setCurrentCell(detailcol::Formula, 1);
    a->detailHistory().write(detailcol::Formula, 1, QStringLiteral("2("));
    QPointer<DiagnosisWindow> first = DiagnosisWindow::instance();
    ASSERT_TRUE(first);
    DocumentWindow* b = open(makeDocument(QStringLiteral("b.AZD"), Rows));
    ASSERT_NE(a, b);
    b->detailGrid()->setCurrentCell(detailcol::Formula, 2);
    b->detailHistory().write(detailcol::Formula, 2, QStringLiteral("3*+"));
    // The first window still exists right after the second document's formula fails.
    EXPECT_TRUE(first);
    QPointer<DiagnosisWindow> second = DiagnosisWindow::instance();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->row(), 2);
    if (first) {
        // If it is still alive, it is at least hidden.
        EXPECT_FALSE(first->isVisible());
    }
    // Runs only the deferred deletions, as the event loop would, and that removes the first
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    second->close();
}

TEST_F(ToolCommandsTest, FunctionListOpensOnEqualsInAFormulaCell) {
    DocumentWindow* w = openRows();
    SheetGrid* grid = w->detailGrid();
    // The popup is a child of the document window and exists before any editor opens.
    auto* popup = w->findChild<FunctionListPopup*>();
    ASSERT_TRUE(popup);
    grid->setCurrentCell(detailcol::Formula, 4);
    ASSERT_TRUE(grid->openEditor());
    grid->setEditorText(QStringLiteral("2*"));
    // Keys go to the plain text box inside the cell editor.
    auto* box = grid->editor()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(box);
    QTest::keyClicks(box, QStringLiteral("="));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->list()->count(), 37);
    EXPECT_TRUE(popup->pick(5)); // SUMU(N)
    // The picked function takes the place of the typed equals sign after 2*.
    EXPECT_EQ(grid->editorText(), QStringLiteral("2*SUMU(N)"));
    grid->cancelEditor();

    // The lowest cell on screen: the list opens above it, on screen.
    const QRect screen = grid->screen()->availableGeometry();
    Sheet& d = w->document().detail;
    // A hundred more rows so the sheet runs past the bottom of the screen.
    w->detailHistory().insertRows(d.rowCount(), 100);
    // Maps a formula cell's rectangle from viewport to global screen coordinates.
    const auto onScreen = [&](int row) {
        const QRect r = grid->cellRect(detailcol::Formula, row);
        return QRect(grid->viewport()->mapToGlobal(r.topLeft()), r.size());
    };
    int row = 1;
    // Stops at the last row whose next row would reach the screen's bottom, so the chosen row is
    // the lowest one near the edge.
    while (row + 1 < d.rowCount() && onScreen(row + 1).bottom() < screen.bottom())
        ++row;
    grid->setCurrentCell(detailcol::Formula, row);
    const QRect cell = onScreen(row);
    // Guards the premise: placing the popup below this cell would run off the screen.
    ASSERT_GT(cell.bottom() + 6 + popup->height(), screen.bottom()); // no room below
    ASSERT_TRUE(grid->openEditor());
    QTest::keyClicks(grid->editor()->findChild<QPlainTextEdit*>(), QStringLiteral("="));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(screen.contains(popup->frameGeometry()));
    // The popup ends above the cell's top rather than covering it.
    EXPECT_LE(popup->frameGeometry().bottom(), cell.top());
}

TEST_F(ToolCommandsTest, BatchRenameFollowsTheSummaryLineAndRenamesItsRows) {
    DocumentWindow* w = openRows();
    w->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    Document& doc = w->document();
    ASSERT_EQ(doc.summary.text(summarycol::Name, 2), u8("管道"));
    w->summaryGrid()->setCurrentCell(summarycol::Code, 2);
    // The window opens with the name of the current summary line.
    main->action(Cmd::BatchRename)->trigger();
    QPointer<BatchRenameWindow> rename = BatchRenameWindow::instance();
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->nameEdit()->text(), u8("管道"));
    // Moving the summary cursor updates the name box while the window is open.
    w->summaryGrid()->setCurrentCell(summarycol::Code, 1);
    EXPECT_EQ(rename->nameEdit()->text(), u8("阀门"));

    rename->nameEdit()->setText(u8("闸阀"));
    // update() renames every detail row carrying the summary line's name (rows 1 and 3 here) as
    // one undo step.
    EXPECT_TRUE(rename->update());
    EXPECT_EQ(doc.detail.text(detailcol::Name, 1), u8("闸阀"));
    EXPECT_EQ(doc.detail.text(detailcol::Name, 3), u8("闸阀"));
    // Success is reported through the scripted messages.
    EXPECT_EQ(messages.texts().back(), u8("更新“工程量明细表”成功！"));
    ASSERT_TRUE(w->detailHistory().undo());
    EXPECT_EQ(doc.detail.text(detailcol::Name, 1), u8("阀门"));
    EXPECT_EQ(doc.detail.text(detailcol::Name, 3), u8("阀门"));
}

TEST_F(ToolCommandsTest, InsertCopiedRowsIsOneUndoStep) {
    DocumentWindow* w = openRows();
    Sheet& d = w->document().detail;
    SheetGrid* grid = w->detailGrid();
    // Copies rows 1 and 2.
    grid->selectRows(1, 2);
    grid->copy();
    grid->selectRows(5, 5);
    // Inserts the copied rows above the selected row 5.
    main->action(Cmd::InsertCopiedRows)->trigger();
    EXPECT_EQ(d.text(detailcol::Name, 5), u8("阀门"));
    EXPECT_EQ(d.text(detailcol::Name, 6), u8("管道"));
    EXPECT_EQ(d.text(detailcol::Formula, 6), QStringLiteral("10"));
    EXPECT_EQ(d.text(detailcol::Name, 7), u8("管道")); // the old row 5, moved down
    EXPECT_EQ(d.text(detailcol::Formula, 7), QStringLiteral("5"));
    ASSERT_TRUE(w->detailHistory().undo());
    // One undo removes both inserted rows; the old row 5 is back in place and row 6, past the
    // data, is empty again.
    EXPECT_EQ(d.text(detailcol::Formula, 5), QStringLiteral("5"));
    EXPECT_TRUE(d.text(detailcol::Name, 6).isEmpty());

    // Leaves an empty clipboard for the second trigger.
    QApplication::clipboard()->clear();
    const int rows = d.rowCount();
    main->action(Cmd::InsertCopiedRows)->trigger();
    EXPECT_EQ(d.rowCount(), rows); // nothing copied: nothing inserted
}

TEST_F(ToolCommandsTest, SymbolToolbarInsertsAtTheCaretAndFollowsItsCheckItem) {
    DocumentWindow* w = openRows();
    SheetGrid* grid = w->detailGrid();
    // The toolbar at index 2 is the symbol toolbar, identified by its object name.
    QToolBar* symbols = main->toolbar(2);
    ASSERT_TRUE(symbols);
    EXPECT_EQ(symbols->objectName(), u8("符号"));
    EXPECT_EQ(main->categoryBox()->maximumWidth(), 70);
    // Finds a toolbar action by its caption, or null when no action has it.
    auto button = [&](const QString& caption) {
        for (QAction* a : symbols->actions())
            if (a->text() == caption)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    grid->setCurrentCell(detailcol::Formula, 4);
    ASSERT_TRUE(grid->openEditor());
    // Editor text 23 with the caret after its first character.
    grid->setEditorText(QStringLiteral("23"), 1);
    ASSERT_TRUE(button(u8("×")));
    // × inserts * at the caret, between 2 and 3.
    button(u8("×"))->trigger();
    EXPECT_EQ(grid->editorText(), QStringLiteral("2*3"));
    grid->cancelEditor();
    // With no editor open, the bracket button opens one and inserts [].
    button(u8("[ ]"))->trigger();
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editorText(), QStringLiteral("[]"));

    // Each trigger of the toolbar command toggles the toolbar's visibility.
    main->action(Cmd::ToolbarSymbols)->trigger();
    EXPECT_TRUE(symbols->isHidden());
    main->action(Cmd::ToolbarSymbols)->trigger();
    EXPECT_FALSE(symbols->isHidden());
}

// Every tool window is a child of the main window of a kind the window
// system keeps above it (a plain parented window may drop behind it).
TEST_F(ToolCommandsTest, ToolWindowsStayAboveTheMainWindow) {
    openRows();
    // The thirteen commands that each open a tool window.
    const Cmd commands[] = {Cmd::Notes,           Cmd::MaterialLibrary, Cmd::DataFilter,
                            Cmd::BatchRename,     Cmd::ProjectItems,    Cmd::BracketCalculator,
                            Cmd::DuctCalculator,  Cmd::Handbook,        Cmd::PipePainting,
                            Cmd::Keypad,          Cmd::Symbols,         Cmd::Find,
                            Cmd::Replace};
    for (Cmd id : commands) {
        const QString caption = main->action(id)->text();
        SCOPED_TRACE(caption.toStdString());
        // Collects the visible top-level windows; the new one is visible after the trigger but not
        // before it.
        const auto shown = [] {
            QWidgetList out;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    out.append(w);
            return out;
        };
        const QWidgetList before = shown();
        main->action(id)->trigger();
        process();
        QWidget* opened = nullptr;
        for (QWidget* w : shown())
            if (!before.contains(w))
                opened = w;
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->parentWidget(), main.get());
        const Qt::WindowType type = opened->windowType();
        // Prints the raw window type when the check fails.
        EXPECT_TRUE(type == Qt::Tool || type == Qt::Dialog) << int(type);
        // Closed so that the next command starts from the same set of windows.
        opened->close();
        process();
    }
}
