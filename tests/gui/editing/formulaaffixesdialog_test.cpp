/*
 * Tests FormulaAffixesDialog::run on rows 1 to 2. Each text box is enabled only while its box is
 * ticked. With wrapping, each formula becomes (before(formula))after, and the rows are written as
 * one undo step. Rejecting the dialog returns false and writes nothing.
 */
#include "gui/editing/formulaaffixesdialog.h"

#include "tests/gui/editing/gridfixture.h"
#include "tests/gui/editing/modal.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace quantor;

class FormulaAffixesTest : public GridFixture {};

TEST_F(FormulaAffixesTest, AddsToTheSelectedRowsInOneUndoStep) {
    doc.detail.setText(detailcol::Formula, 1, u8("3+4"));
    doc.detail.setText(detailcol::Formula, 2, u8("5"));
    history.clear();

    onNextModal([](QWidget* w) {
        auto* d = qobject_cast<FormulaAffixesDialog*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u8("公式前后添加内容"));
        EXPECT_FALSE(d->beforeEdit()->isEnabled());
        d->beforeBox()->setChecked(true);
        EXPECT_TRUE(d->beforeEdit()->isEnabled());
        d->beforeEdit()->setText(u8("2*"));
        d->afterBox()->setChecked(true);
        d->afterEdit()->setText(u8("*1.1"));
        d->wrapBox()->setChecked(true);
        d->accept();
    });
    ASSERT_TRUE(FormulaAffixesDialog::run(history, 1, 2));
    EXPECT_EQ(at(detailcol::Formula, 1), u8("(2*(3+4))*1.1"));
    EXPECT_EQ(at(detailcol::Formula, 2), u8("(2*(5))*1.1"));
    // (2*(5))*1.1 = 10 * 1.1 = 11.
    EXPECT_EQ(at(detailcol::Subtotal, 2), u8("11"));
    ASSERT_EQ(history.undoCount(), 1);
    history.undo();
    EXPECT_EQ(at(detailcol::Formula, 1), u8("3+4"));

    onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(FormulaAffixesDialog::run(history, 1, 2));
    EXPECT_EQ(at(detailcol::Formula, 1), u8("3+4"));
}
