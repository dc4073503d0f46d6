/*
 * Exercises the duct calculator window against a fixture sheet, finding its widgets by object name
 * and clicking its save button. The tests check where evaluated rows land and that one save is one
 * undo step. They also check that an open cell editor is committed before the calculator writes.
 * Bad sizes or lengths, a shown summary page and a closed document each leave the sheet unchanged.
 */
#include "gui/calculators/ductcalculatorwindow.h"

#include "engine/calculators/calculatortexts.h"
#include "tests/gui/calculators/calculatorfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace quantor;
using namespace quantor::detailcol;

namespace {

class DuctWindow : public CalculatorFixture {
protected:
    // The window is built on the fixture's source and message sink, so what it writes shows up in
    // sheet() and what it reports shows up in messages.
    DuctCalculatorWindow window{source(), messages};

    // The lookup goes by object name, and a missing widget is reported with its name before the
    // null pointer is returned.
    template <class T> T* child(const char* name) {
        T* w = window.findChild<T*>(QString::fromUtf8(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // A 500×320 rectangular duct over a length of 3+4.5 with painting and insulation. Its
    // perimeter is (500+320)*2 = 1640 mm, and its area is 7.5*1.64 = 12.3.
    void fillExample() {
        child<QLineEdit>("rect.sideA")->setText(u8("500"));
        child<QLineEdit>("rect.sideB")->setText(u8("320"));
        child<QPlainTextEdit>("rect.length")->setPlainText(u8("3+4.5"));
        child<QCheckBox>("rect.painting")->setChecked(true);
        child<QCheckBox>("rect.insulation")->setChecked(true);
    }
    void clickSave() { child<QPushButton>("save")->click(); }
};

} // namespace

// Row 2 is current, so output starts at row 3 and pushes the old row 3 down to row 6, which means
// three rows are inserted.
TEST_F(DuctWindow, WritesEvaluatedRowsBelowTheCurrentRowAsOneUndoStep) {
    sheet().setText(Name, 2, u8("上一行"));
    sheet().setText(Name, 3, u8("下一行"));
    grid.setCurrentCell(Formula, 2);
    fillExample();
    clickSave();

    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(at(Name, 3), u8("镀锌钢板风管500×320 周长1640mm"));
    // The length expression is kept as typed, and the side lengths are converted from millimetres
    // to metres inside the formula.
    EXPECT_EQ(at(Formula, 3), u8("(3+4.5)*[周长](0.5+0.32)*2"));
    EXPECT_EQ(at(Subtotal, 3), u8("12.3"));
    EXPECT_EQ(at(Unit, 5), u8("m3"));
    EXPECT_EQ(at(Quantity, 5), u8("0.258"));
    EXPECT_EQ(at(Name, 6), u8("下一行"));
    // The cursor ends on the last row written.
    EXPECT_EQ(sheet().currentRow(), 5);
    EXPECT_EQ(history.undoCount(), 1);

    // A single undo takes all three inserted rows out again.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at(Name, 3), u8("下一行"));
    EXPECT_TRUE(at(Name, 4).isEmpty());
}

TEST_F(DuctWindow, RoundPageAndAnOpenEditorKeptFirst) {
    grid.setCurrentCell(Formula, 1);
    // The editor text 2*3 is committed to row 1 before the calculator writes, which is why row 1
    // reads 6 and the duct output starts at row 2.
    ASSERT_TRUE(grid.openEditor());
    grid.setEditorText(u8("2*3"));
    child<QTabWidget>("pages")->setCurrentIndex(1);
    child<QLineEdit>("round.sideA")->setText(u8("200"));
    child<QPlainTextEdit>("round.length")->setPlainText(u8("10"));
    clickSave();
    EXPECT_EQ(at(Subtotal, 1), u8("6"));
    EXPECT_EQ(at(Name, 2), u8("镀锌钢板风管 直径200"));
    // For a round duct of diameter 200 mm and length 10, π*0.2*10 ≈ 6.283, shown as 6.28.
    EXPECT_EQ(at(Subtotal, 2), u8("6.28"));
    EXPECT_FALSE(grid.isEditing());
}

TEST_F(DuctWindow, NothingWrittenOnBadInputTheSummaryPageOrWithoutADocument) {
    const int rows = sheet().rowCount();
    clickSave(); // empty sizes
    fillExample();
    child<QPlainTextEdit>("rect.length")->setPlainText(u8("3+"));
    clickSave();
    // One message comes from each failed save, in order: the empty sides first, then the
    // unparsable "3+".
    EXPECT_EQ(messages.texts(),
              QStringList({calctext::DuctSidesEmpty, calctext::DuctLengthInvalid}));

    fillExample();
    // With the summary page shown, a save with valid input writes nothing and reports nothing.
    summaryShown = true;
    clickSave();
    summaryShown = false;
    documentOpen = false;
    child<QLineEdit>("rect.sideA")->clear();
    clickSave(); // no document: not even the message
    // Only the two earlier messages exist, so neither the summary-page save nor the document-less
    // save added one.
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(sheet().rowCount(), rows);
    EXPECT_EQ(history.undoCount(), 0);
}
