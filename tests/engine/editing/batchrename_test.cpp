/*
 * Checks renameBehindSummaryLine. Given a summary line, it sets code, name and unit on every
 * detail row gathered under that line, as one undo step, and the summary follows the new name.
 * Quantities are left as they were until the next evaluation. A line whose number cell has no
 * note, or a line past the end, is refused and adds no step.
 */
#include "tests/engine/editing/editingfixture.h"

#include "engine/calc/summary.h"
#include "engine/editing/batchrename.h"

using namespace quantor;

class BatchRename : public ToolsFixture {};

TEST_F(BatchRename, RenamesTheRowsBehindALineAsOneUndoStep) {
    load("\t\t前置\t\t1\n\t\t管道\tm\t10\n\t\t阀门\t个\t2\n\t\t管道\tm\t5\n");
    calc.fullRecalculation();
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
    ASSERT_EQ(sum(summarycol::Name, 2), u8("管道"));
    // Clearing the history makes the rename the only step counted below.
    history.clear();

    EXPECT_TRUE(renameBehindSummaryLine(doc, history, 2, u8("8-89"), u8("钢管"), u8("100m")));
    EXPECT_EQ(names(1, 4), (QStringList{u8("前置"), u8("钢管"), u8("阀门"), u8("钢管")}));
    EXPECT_EQ(at(detailcol::Code, 4), u8("8-89"));
    EXPECT_EQ(at(detailcol::Unit, 2), u8("100m"));
    EXPECT_EQ(qty(2), u8("10")); // not evaluated: the unit counts at the next evaluation
    EXPECT_EQ(sum(summarycol::Name, 2), u8("钢管"));
    EXPECT_EQ(doc.reverseLookup.rowCount(), 3);
    EXPECT_EQ(history.undoCount(), 1);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(names(1, 4), (QStringList{u8("前置"), u8("管道"), u8("阀门"), u8("管道")}));
    EXPECT_EQ(at(detailcol::Unit, 4), u8("m"));

    doc.summary.setNote(summarycol::Number, 3, QString()); // a line without a list
    EXPECT_FALSE(renameBehindSummaryLine(doc, history, 3, u8("x"), u8("y"), u8("z")));
    EXPECT_FALSE(renameBehindSummaryLine(doc, history, 999, u8("x"), u8("y"), u8("z")));
    EXPECT_EQ(at(detailcol::Name, 3), u8("阀门"));
    EXPECT_EQ(history.undoCount(), 0);
}
