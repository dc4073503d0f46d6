/*
 * Tests the data filter window. It builds one line per detail column except the first, at index
 * column - 1, and each line offers a combo holding "(全部显示)" followed by the values found in that
 * column. Ticking a line with a value and starting the filter hides the rows that do not match.
 * One window serves every sheet: opening it for another sheet, setting no sheet or closing it,
 * whether by close or by Esc, shows the rows hidden by the old filter again.
 */
#include "gui/editing/datafilterwindow.h"

#include "tests/gui/editing/gridfixture.h"

#include "engine/fileformat/rowsfile.h"

#include <QComboBox>
#include <QPointer>
#include <QTableWidget>

using namespace quantor;

TEST(DataFilterWindowTest, FiltersByTickedColumnsAndShowsAllOnClose) {
    Document doc;
    ScriptedMessages messages;
    rowsfile::read(QByteArray("*\t\t给水系统\n\t\t管道\tm\t10\n\t\t阀门\t个\t2\n"), doc.detail);
    QPointer<DataFilterWindow> w = DataFilterWindow::open(doc.detail, messages);
    EXPECT_EQ(DataFilterWindow::open(doc.detail, messages), w.data());
    QTableWidget* t = w->table();
    ASSERT_EQ(t->rowCount(), doc.detail.columnCount() - 1);
    EXPECT_EQ(t->item(detailcol::Unit - 1, 1)->text(), u8("单位"));
    auto* units = static_cast<QComboBox*>(t->cellWidget(detailcol::Unit - 1, 2));
    // The sample's Unit values give "(全部显示)", m and 个.
    EXPECT_EQ(units->count(), 3);
    EXPECT_EQ(units->itemText(0), u8("(全部显示)"));

    // With no line ticked the filter only shows a message and hides nothing.
    w->startFilter(); // nothing ticked
    EXPECT_EQ(messages.texts(), QStringList{u8("请选中一个“筛选列”")});

    w->choose(detailcol::Unit, u8("m"));
    w->startFilter();
    // Filtering by m keeps only row 2 visible. The heading row 1 is hidden as well, since it is
    // not an m row.
    EXPECT_TRUE(doc.detail.isRowHidden(1));
    EXPECT_FALSE(doc.detail.isRowHidden(2));
    EXPECT_TRUE(doc.detail.isRowHidden(3));
    EXPECT_EQ(doc.detail.currentColumn(), detailcol::Formula);
    EXPECT_EQ(doc.detail.currentRow(), 1);

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(doc.detail.isRowHidden(1));
    EXPECT_FALSE(doc.detail.isRowHidden(3));

    // Esc closes it as well, rows shown again.
    w = DataFilterWindow::open(doc.detail, messages);
    w->choose(detailcol::Unit, u8("m"));
    w->startFilter();
    ASSERT_TRUE(doc.detail.isRowHidden(1));
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(doc.detail.isRowHidden(1));
}

TEST(DataFilterWindowTest, AnotherSheetGetsItsOwnLinesAndTheOldOneItsRowsBack) {
    Document a, b;
    ScriptedMessages messages;
    rowsfile::read(QByteArray("\t\t管道\tm\t10\n\t\t阀门\t个\t2\n"), a.detail);
    rowsfile::read(QByteArray("\t\t风管\tm2\t3\n\t\t风口\t个\t4\n\t\t风阀\t个\t5\n"), b.detail);
    QPointer<DataFilterWindow> w = DataFilterWindow::open(a.detail, messages);
    w->choose(detailcol::Unit, u8("m"));
    w->startFilter();
    ASSERT_TRUE(a.detail.isRowHidden(2));

    // Opening for sheet b returns the same window. It first gives sheet a its rows back, then
    // rebuilds its lines from b's values with the ticks cleared.
    EXPECT_EQ(DataFilterWindow::open(b.detail, messages), w.data());
    EXPECT_EQ(w->sheet(), &b.detail);
    EXPECT_FALSE(a.detail.isRowHidden(2));
    auto* units = static_cast<QComboBox*>(w->table()->cellWidget(detailcol::Unit - 1, 2));
    EXPECT_EQ(units->count(), 3); // (全部显示), m2, 个
    EXPECT_EQ(w->table()->item(detailcol::Unit - 1, 0)->checkState(), Qt::Unchecked);
    w->choose(detailcol::Unit, u8("个"));
    w->startFilter();
    EXPECT_TRUE(b.detail.isRowHidden(1));
    EXPECT_FALSE(b.detail.isRowHidden(3));
    EXPECT_FALSE(a.detail.isRowHidden(1));

    // Without a sheet it has no lines and filters nothing.
    w->setSheet(nullptr);
    EXPECT_FALSE(b.detail.isRowHidden(1));
    EXPECT_EQ(w->table()->rowCount(), 0);
    w->startFilter();
    EXPECT_TRUE(messages.shown.empty());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
