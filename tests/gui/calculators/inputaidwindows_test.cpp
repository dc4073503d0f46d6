/*
 * Checks the input aids that feed text into the detail grid's cell editor: the formula keypad, the
 * symbol toolbar, the symbol window and the heading drop-down. The tests also check the tool
 * launcher that keeps one window of each kind. Each aid inserts at the editor caret when an editor
 * is open, and otherwise opens one on the current cell. The fixture flags summaryShown and
 * documentOpen decide whether an aid acts at all.
 */
#include "gui/calculators/calculatortools.h"
#include "gui/calculators/ductcalculatorwindow.h"
#include "gui/calculators/formulakeypad.h"
#include "gui/calculators/symboltoolbar.h"
#include "gui/calculators/symbolwindow.h"

#include "tests/gui/calculators/calculatorfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

using namespace quantor;
using namespace quantor::detailcol;

namespace {

class InputAids : public CalculatorFixture {
protected:
    // Opens the editor on the formula cell of `row` holding `text`.
    void editAt(int row, const char* text, int caret) {
        grid.setCurrentCell(Formula, row);
        ASSERT_TRUE(grid.openEditor());
        grid.setEditorText(QString::fromUtf8(text), caret);
    }
};

// Keypad buttons are found by their object names, which are their captions.
QPushButton* keypadButton(FormulaKeypad& pad, const char* name) {
    auto* b = pad.findChild<QPushButton*>(QString::fromUtf8(name));
    EXPECT_TRUE(b) << name;
    return b;
}

} // namespace

TEST_F(InputAids, KeypadTypesAtTheCaretWithoutTheClipboard) {
    FormulaKeypad pad(source());
    // The clipboard is filled with unrelated text so the test can later prove the keypad never
    // went through it.
    QApplication::clipboard()->setText(u8("别的"));

    editAt(2, "1+2", 2);
    // "1+2" with the caret at 2 becomes "1+()2", and the caret lands at 4. Then "×" inserts "*"
    // (caret 5), backspace removes it (caret 4), left moves inside the brackets (caret 3), and "7"
    // gives "1+(7)2".
    keypadButton(pad, "( )")->click();
    EXPECT_EQ(grid.editorText(), u8("1+()2"));
    EXPECT_EQ(grid.editorCaret(), 4);
    keypadButton(pad, "×")->click();
    keypadButton(pad, "退格键")->click();
    keypadButton(pad, "向左键")->click();
    keypadButton(pad, "7")->click();
    EXPECT_EQ(grid.editorText(), u8("1+(7)2"));
    // The enter key commits the edit as one undo step.
    keypadButton(pad, "回车键")->click();
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(at(Formula, 2), u8("1+(7)2"));
    EXPECT_EQ(history.undoCount(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), u8("别的"));

    // No editor open: the keypad opens it on the current cell, even with the
    // summary page shown.
    summaryShown = true;
    sheet().setText(Formula, 4, u8("12"));
    grid.setCurrentCell(Formula, 4);
    // Without an open editor, the keypad opens one on the current cell and appends at the end of
    // its existing text "12".
    keypadButton(pad, "÷")->click();
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editorText(), u8("12/"));

    documentOpen = false;
    // Once the document is closed, key presses are ignored and the editor text stays as it was.
    keypadButton(pad, "1")->click();
    EXPECT_EQ(grid.editorText(), u8("12/"));
    grid.cancelEditor();
}

// The toolbar's actions are matched by caption, and a missing one fails the test and yields null.
TEST_F(InputAids, ToolbarInsertsIntoTheActiveSheet) {
    SymbolToolBar bar(source());
    auto action = [&](const char* caption) -> QAction* {
        for (QAction* a : bar.actions())
            if (a->text() == u8(caption))
                return a;
        ADD_FAILURE() << caption;
        return nullptr;
    };
    editAt(2, "23", 1);
    // "23" with the caret at 1 becomes "2*3". Then "[ ]" inserts a bracket pair with the caret
    // between the brackets, at 3.
    action("×")->trigger();
    EXPECT_EQ(grid.editorText(), u8("2*3"));
    action("[ ]")->trigger();
    EXPECT_EQ(grid.editorText(), u8("2*[]3"));
    EXPECT_EQ(grid.editorCaret(), 3);
    grid.cancelEditor();

    sheet().setText(Formula, 3, u8("9"));
    grid.setCurrentCell(Formula, 3);
    // Without an editor, the bracket pair replaces the cell's "9", and the editor opens with the
    // caret after both brackets.
    action("[ ]")->trigger();
    EXPECT_EQ(at(Formula, 3), u8("[]"));
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editorCaret(), 2);
    grid.cancelEditor();

    // The summary page is the active sheet: the detail grid is not touched.
    summaryShown = true;
    sheet().setText(Formula, 5, u8("1"));
    grid.setCurrentCell(Formula, 5);
    // While the summary page is shown, the toolbar leaves the detail grid's cell as it was.
    action(" 7 ")->trigger();
    EXPECT_EQ(at(Formula, 5), u8("1"));
}

TEST_F(InputAids, SymbolWindowInsertsTheCurrentSymbol) {
    SymbolWindow window(source());
    auto* symbols = window.findChild<QTableWidget*>(u8("symbols"));
    ASSERT_TRUE(symbols);
    // The symbol table has fixed cells. Cell (12, 13) holds a character, and (12, 16) is an empty
    // slot.
    EXPECT_EQ(symbols->item(12, 13)->text(), u8("轴"));
    EXPECT_TRUE(symbols->item(12, 16)->text().isEmpty());
    symbols->setCurrentCell(6, 10);
    EXPECT_EQ(window.currentSymbol(), u8("×"));

    editAt(2, "23", 1);
    window.findChild<QPushButton*>(u8("insert"))->click();
    // The window inserts the current symbol at the caret as typed. The evaluator then reads "×" as
    // multiplication, giving 2*3 = 6.
    EXPECT_EQ(grid.editorText(), u8("2×3"));
    grid.commitEditor();
    EXPECT_EQ(at(Subtotal, 2), u8("6")); // the sign reads as "*"

    auto* special = window.findChild<QListWidget*>(u8("special"));
    ASSERT_TRUE(special);
    ASSERT_EQ(special->count(), 15);
    // Clicking an item in the special list makes that item's character the current symbol.
    emit special->itemClicked(special->item(2));
    EXPECT_EQ(window.currentSymbol(), QString(QChar(0x3000)));
}

// Rows 40 and 60 carry the same "**" heading text, so the drop-down has to jump by each entry's
// own row and not by its text.
TEST_F(InputAids, HeadingDropDownJumpsToTheChosenHeadingsOwnRow) {
    sheet().setText(Code, 5, u8("*"));
    sheet().setText(Name, 5, u8("给水"));
    sheet().setText(Code, 40, u8("**"));
    sheet().setText(Name, 40, u8("管道"));
    sheet().setText(Code, 60, u8("**"));
    sheet().setText(Name, 60, u8("管道"));
    HeadingComboBox box(source());
    box.refill();
    // The drop-down holds three entries for the three heading rows; entry 1 shows the "**" heading
    // after its "*" parent, as "给水 管道".
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(1), u8("给水 管道"));
    box.jumpTo(2);
    EXPECT_EQ(sheet().currentRow(), 60);
    EXPECT_EQ(sheet().currentColumn(), Name);
    // The jump scrolls so that the target row sits one row below the top of the view.
    EXPECT_EQ(grid.topRow(), 59);
}

TEST_F(InputAids, ToolWindowsAreSingleInstances) {
    QWidget mainWindow;
    CalculatorTools tools(source(), messages, &mainWindow);
    SymbolWindow* first = tools.openSymbols();
    first->showMinimized();
    EXPECT_EQ(tools.openSymbols(), first);
    // Asking for an open window returns the same instance, restored from minimised and shown.
    EXPECT_FALSE(first->isMinimized());
    EXPECT_TRUE(first->isVisible());
    first->close();
    // Posted deferred deletes are flushed, so the closed window is gone before the next request,
    // which must then return a visible window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SymbolWindow* again = tools.openSymbols();
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(tools.openDuctCalculator()->isVisible());
    EXPECT_TRUE(tools.openKeypad()->isVisible());
}
