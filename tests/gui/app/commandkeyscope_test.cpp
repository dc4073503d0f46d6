/*
 * Checks CommandKeyScope: a key bound to a sheet command, pressed in a widget of a tool window,
 * must not reach the open document, while the same key in the main window's grid still runs its
 * command. Each case opens a tool window, focuses its widget, presses the key and checks that the
 * row count, row 2's formula and the message log are unchanged before closing the window. Menus of
 * the main window and a null widget are checked too.
 */
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/document/columns.h"
#include "gui/app/commandkeyscope.h"
#include "gui/app/toolcommands.h"
#include "gui/calculators/bracketcalculatorwindow.h"
#include "gui/calculators/calculatortools.h"
#include "gui/editing/finddialog.h"
#include "gui/libraries/materiallibrarywindow.h"
#include "gui/libraries/materialtree.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

using namespace quantor;

using CommandKeyScopeTest = MainWindowFixture;

namespace {
// Row 1 is a "*" heading; row 2, 管道, holds formula 1.25, the cell these keys would change.
const char* Rows = "*\t\t给水系统\n\t\t管道\tm\t1.25\t2\n\t\t阀门\t个\t3\n";

// Activation is asynchronous, so this waits up to 10 seconds until w is the active window before
// keys are sent.
void activate(QWidget* w) {
    w->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == w, 10000);
}
} // namespace

// The keys of the sheet commands typed into a tool window stay there; in
// the main window they still run.
TEST_F(CommandKeyScopeTest, SheetKeysAnswerOnlyInTheMainWindow) {
    DocumentWindow* c = open(makeDocument(QStringLiteral("k.AZD"), Rows));
    ASSERT_TRUE(c);
    Sheet& d = c->document().detail;
    c->detailGrid()->setCurrentCell(detailcol::Name, 2);
    const int rows = d.rowCount();
    const QString formula = d.text(detailcol::Formula, 2);

    struct Case {
        const char* name;
        std::function<QWidget*()> open; // the widget of a tool window that takes the key
        Qt::Key key;
    };
    const Case cases[] = {
        {"支架计算's 管道长度 box, F1 (SUB)",
         [&] { return main->calculators().openBracketCalculator()->findChild<QLineEdit*>(QStringLiteral("length")); },
         Qt::Key_F1},
        {"主材库维护's tree, F2 (SUJ)", [&] { return main->tools().openMaterialLibrary()->tree(); },
         Qt::Key_F2},
        {"查找's box, F10 (复制并粘贴行)",
         [&] {
             main->action(Cmd::Find)->trigger();
             return main->findChild<FindDialog*>()->findChild<QLineEdit*>();
         },
         Qt::Key_F10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QWidget* target = k.open();
        ASSERT_TRUE(target);
        activate(target->window());
        target->setFocus();
        // reaches is false for any tool window widget, which is why the key press below must
        // change nothing.
        EXPECT_FALSE(CommandKeyScope::reaches(target, main.get()));
        QTest::keyClick(target, k.key);
        process();
        EXPECT_EQ(d.rowCount(), rows);
        EXPECT_EQ(d.text(detailcol::Formula, 2), formula);
        EXPECT_TRUE(messages.shown.empty());
        target->window()->close();
    }

    // Menus opened from the main window belong to it.
    EXPECT_TRUE(CommandKeyScope::reaches(main->menuBar()->findChild<QMenu*>(QStringLiteral("编辑(&E)")),
                                         main.get()));
    // A null widget reaches nothing.
    EXPECT_FALSE(CommandKeyScope::reaches(nullptr, main.get()));

    activate(main.get());
    c->detailGrid()->setFocus();
    // With the current cell on row 2, F1 in the grid adds a row and puts a SUB formula on row 2,
    // so the key was held back only in the tool windows.
    QTest::keyClick(c->detailGrid(), Qt::Key_F1);
    EXPECT_EQ(d.rowCount(), rows + 1);
    EXPECT_TRUE(d.text(detailcol::Formula, 2).startsWith(QStringLiteral("SUB")));
}
