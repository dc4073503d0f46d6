/*
 * Replays editing steps through the main window's actions on a small detail sheet. The tests check
 * that a unit change spread to other rows is reported and undone as one step, and that a rebuilt
 * summary counts as unsaved work and is saved with its mode. They also check that copied whole
 * rows are inserted as rows while a copied cell block pastes at the cursor. The undo checks read
 * the sheet after each step to show which step took back which change.
 */
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/calc/summary.h"
#include "engine/document/columns.h"
#include "engine/editing/documenteditor.h"
#include "gui/app/toolcommands.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>

using namespace quantor;
using namespace quantor::detailcol;

using EditStepsTest = MainWindowFixture;

namespace {

// The columns are code, location, name, unit and formula. The heading is row 1, and the items are
// rows 2 to 5, with rows 2 and 5 sharing one name.
const char* Rows = "*\t\t给水系统\n"
                   "8-229\t一层\tPPR给水管 De20\tm\t2.5+1.7\n"
                   "8-364\t一层\t水表 DN20\t组\t1\n"
                   "8-240\t一层\t截止阀 DN20\t个\t2\n"
                   "8-229\t二层\tPPR给水管 De20\tm\t4\n";

// Types into a cell as a user does: the editor opened, the text, Enter.
void typeInto(SheetGrid& grid, int col, int row, const QString& text) {
    grid.setCurrentCell(col, row);
    ASSERT_TRUE(grid.openEditor());
    grid.setEditorText(text);
    // The Return key goes to the editor itself, so the commit path is the one a user's keystroke
    // takes.
    QTest::keyClick(grid.editor(), Qt::Key_Return);
}

} // namespace

TEST_F(EditStepsTest, AUnitSpreadIsToldAndTakenBackByOneUndo) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("u.AZD"), Rows));
    const Sheet& d = c->document().detail;
    SheetGrid& grid = *c->detailGrid();
    typeInto(grid, Name, 6, QStringLiteral("PPR给水管 De20"));
    // Giving row 6 the unit 100m also changes the unit of rows 2 and 5, which share its name. Row
    // 2's quantity rescales from 2.5+1.7 = 4.2 m to 4.2/100 = 0.042.
    typeInto(grid, Unit, 6, QStringLiteral("100m"));
    EXPECT_EQ(d.text(Unit, 2), QStringLiteral("100m"));
    EXPECT_EQ(d.text(Quantity, 2), QStringLiteral("0.042"));
    EXPECT_EQ(main->statusPanel(StatusPanel::State)->text(), QStringLiteral("另有 2 行的单位改为 100m"));

    // The first undo takes back the unit change on all the rows and clears the status message. The
    // second undo removes the typed name.
    main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(d.text(Unit, 2), QStringLiteral("m"));
    EXPECT_EQ(d.text(Quantity, 2), QStringLiteral("4.2"));
    EXPECT_EQ(main->statusPanel(StatusPanel::State)->text(), QStringLiteral("就绪"));
    main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(d.text(Name, 6), QString());
    // After both undos the document is back as it was opened, so it is no longer marked modified.
    EXPECT_FALSE(c->isWindowModified()); // as it was opened
}

TEST_F(EditStepsTest, ARebuiltSummaryIsUnsavedWork) {
    const QString p = makeDocument(QStringLiteral("s.AZD"), Rows);
    DocumentWindow* c = open(p);
    c->buildSummary(SummaryMode::ByCode, SummarySort::None);
    EXPECT_TRUE(c->isWindowModified());
    // The queued Yes answers the close prompt and saves. The reloaded file must then record the
    // by-code mode.
    messages.answers.push_back(Messages::Yes); // save before closing
    main->closeActive();
    process();
    ASSERT_TRUE(main->documentWindows().isEmpty());
    EXPECT_TRUE(messages.texts().back().contains(QStringLiteral("内容已被更改")));

    Document saved;
    ASSERT_TRUE(DocumentFile::load(saved, p).ok());
    EXPECT_EQ(storedSummaryMode(saved.summary), SummaryMode::ByCode);
}

TEST_F(EditStepsTest, RowsCopiedWholeAreInsertedWhole) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("r.AZD"), Rows));
    const Sheet& d = c->document().detail;
    SheetGrid& grid = *c->detailGrid();
    grid.selectRows(2, 3);
    main->action(Cmd::Copy)->trigger();
    grid.setCurrentCell(Formula, 5);
    // The copied rows 2 and 3 are inserted as rows 5 and 6, and the old row 5 moves down to row 7.
    main->tools().insertCopiedRows();
    EXPECT_EQ(d.text(Code, 5), QStringLiteral("8-229"));
    EXPECT_EQ(d.text(Formula, 5), QStringLiteral("2.5+1.7"));
    EXPECT_EQ(d.text(Quantity, 5), QStringLiteral("4.2"));
    EXPECT_EQ(d.text(Code, 6), QStringLiteral("8-364"));
    EXPECT_EQ(d.text(Name, 7), QStringLiteral("PPR给水管 De20")); // the old row 5, moved down
    // Undo removes the inserted rows, so row 5 again holds the old item with formula 4.
    main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(d.text(Code, 5), QStringLiteral("8-229"));
    EXPECT_EQ(d.text(Formula, 5), QStringLiteral("4"));

    // A block of cells goes in at the cursor.
    grid.setCurrentCell(Location, 3);
    // A block from location to name on row 3 is copied. Pasting it at row 8's location cell fills
    // location and name, and leaves the code column empty.
    c->document().detail.setSelection({CellRange{Location, 3, Name, 3}});
    main->action(Cmd::Copy)->trigger();
    grid.setCurrentCell(Location, 8);
    main->action(Cmd::Paste)->trigger();
    EXPECT_EQ(d.text(Location, 8), QStringLiteral("一层"));
    EXPECT_EQ(d.text(Name, 8), QStringLiteral("水表 DN20"));
    EXPECT_EQ(d.text(Code, 8), QString());
}
