#include "gui/editing/batchrenamewindow.h"

#include "tests/gui/editing/gridfixture.h"

#include "engine/calc/summary.h"
#include "engine/fileformat/rowsfile.h"

#include <QLineEdit>
#include <QPointer>

using namespace quantor;

TEST(BatchRenameWindowTest, RenamesTheRowsBehindTheCurrentLine) {
    Document doc;
    CalcEngine calc(doc);
    SheetHistory history(doc.detail);
    ScriptedMessages messages;
    rowsfile::read(QByteArray("\t\t阀门\t个\t1\n\t\t管道\tm\t10\n\t\t阀门\t个\t2\n\t\t\t\t\n\t\t管道\tm\t5\n"),
                   doc.detail);
    calc.fullRecalculation();
    buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
    ASSERT_EQ(doc.summary.text(summarycol::Name, 2), u8("管道"));
    doc.summary.setCurrentCell(1, 2);

    QPointer<BatchRenameWindow> w = BatchRenameWindow::open(doc, history, messages);
    EXPECT_EQ(w->windowTitle(), u8("批量修改"));
    EXPECT_EQ(w->nameEdit()->text(), u8("管道"));
    EXPECT_EQ(w->unitEdit()->text(), u8("m"));
    EXPECT_EQ(BatchRenameWindow::open(doc, history, messages), w.data()); // one at most

    w->nameEdit()->setText(u8("钢管"));
    EXPECT_TRUE(w->update());
    EXPECT_EQ(doc.detail.text(detailcol::Name, 2), u8("钢管"));
    EXPECT_EQ(doc.detail.text(detailcol::Name, 5), u8("钢管"));
    EXPECT_EQ(doc.summary.text(summarycol::Name, 2), u8("钢管"));
    EXPECT_EQ(messages.texts(), QStringList{u8("更新“工程量明细表”成功！")});
    // One undo restores both renamed rows, so the rename was a single step.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(doc.detail.text(detailcol::Name, 5), u8("管道"));

    // A line without source rows changes nothing.
    doc.summary.setNote(summarycol::Number, 1, QString());
    w->showLine(1);
    EXPECT_EQ(w->nameEdit()->text(), u8("阀门"));
    w->nameEdit()->setText(u8("闸阀"));
    EXPECT_FALSE(w->update());
    EXPECT_EQ(doc.detail.text(detailcol::Name, 1), u8("阀门"));
    EXPECT_EQ(messages.shown.size(), 1);
    w->close();
    // Closing deletes the window later, and delivering the posted DeferredDelete events carries
    // that out so the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
