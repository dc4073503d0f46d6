/*
 * Tests the function list popup attached to the grid. Typing = in an open formula editor shows the
 * list instead of inserting the character, sized to the cell width plus 20. A pick appends the
 * entry's text at the caret and closes the list. Separator entries refuse the pick and leave the
 * list open.
 */
#include "gui/editing/functionlistpopup.h"

#include "tests/gui/editing/gridfixture.h"

#include <QListWidget>

using namespace quantor;

class FunctionListTest : public GridFixture {
protected:
    void openFormula(int row, const char* text) {
        doc.detail.setText(detailcol::Formula, row, u8(text));
        grid.setCurrentCell(detailcol::Formula, row);
        ASSERT_TRUE(grid.openEditor());
    }
    FunctionListPopup popup{grid, &grid};
};

TEST_F(FunctionListTest, EqualsSignOpensTheListAndAPickAppendsTheFunction) {
    openFormula(1, "2*");
    QTest::keyClick(editorBox(), Qt::Key_Equal);
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(grid.editorText(), u8("2*")); // the "=" is not inserted
    EXPECT_EQ(popup.list()->count(), 37);
    const QRect cell = grid.cellRect(detailcol::Formula, 1);
    EXPECT_EQ(popup.width(), cell.width() + 20);

    popup.list()->setCurrentRow(5);
    QTest::keyClick(popup.list(), Qt::Key_Return);
    EXPECT_FALSE(popup.isVisible());
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editorText(), u8("2*SUMU(N)"));
    // The caret ends after the inserted text: "2*SUMU(N)" is 9 characters.
    EXPECT_EQ(grid.editorCaret(), 9);
}

TEST_F(FunctionListTest, SeparatorsDoNothingAndBracketsGoInWhole) {
    openFormula(1, "3+");
    popup.showFor(detailcol::Formula, 1);
    EXPECT_FALSE(popup.pick(0));
    EXPECT_FALSE(popup.pick(13));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(grid.editorText(), u8("3+"));
    // Entry 10 puts "()" in as a whole, and committing the editor stores it unchanged.
    EXPECT_TRUE(popup.pick(10));
    EXPECT_EQ(grid.editorText(), u8("3+()"));
    EXPECT_TRUE(grid.commitEditor());
    EXPECT_EQ(at(detailcol::Formula, 1), u8("3+()"));
}
