#include "gui/sheetgrid/sheetgrid.h"

#include "engine/document/backgroundrules.h"
#include "engine/document/columns.h"
#include "engine/document/rowkind.h"
#include "engine/document/sheetsetup.h"
#include "engine/sheet/shownstyle.h"
#include "gui/sheetgrid/celltext.h"
#include "gui/sheetgrid/sheetfonts.h"
#include "print/linebreaks.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace quantor;
using namespace quantor::detailcol;

namespace {

// Records every write the grid makes, and writes it on.
struct RecordingWriter : CellWriter {
    struct Write {
        int col, row;
        QString text;
        bool operator==(const Write&) const = default;
    };
    std::vector<Write> writes;
    int batches = 0, openBatches = 0, appended = 0;
    void beginBatch() override {
        ++batches;
        ++openBatches;
    }
    void write(Sheet& sheet, int col, int row, const QString& text) override {
        writes.push_back({col, row, text});
        CellWriter::write(sheet, col, row, text);
    }
    void appendRows(Sheet& sheet, int count) override {
        appended += count;
        CellWriter::appendRows(sheet, count);
    }
    void endBatch() override { --openBatches; }
};

// Types `text` into `w`: ASCII as key presses, anything else (Chinese) as
// the input method hands it over.
void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(w, char(ch.unicode()));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(ch));
            QApplication::sendEvent(w, &event);
        }
    }
}

// A detail sheet as the document window shows it, in a grid on screen.
class SheetGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        setupDetailSheet(sheet, 201);
        applySheetLook(sheet, SheetLook{});
        sheet.setChangeHandler([this](int c, int r) { changes.emplace_back(c, r); });
        grid.setSheet(&sheet);
        grid.setMayEdit(detailMayEdit);
        grid.setFormulaColumn(Formula);
        grid.setCellWriter(&writer);
        grid.resize(900, 500);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QWidget* editorInput() const {
        return grid.editor() ? grid.editor()->focusProxy() : nullptr;
    }
    QPoint centre(int col, int row) const { return grid.cellRect(col, row).center(); }
    void click(int col, int row, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, centre(col, row));
    }

    Sheet sheet;
    SheetGrid grid;
    RecordingWriter writer;
    std::vector<std::pair<int, int>> changes;
};

} // namespace

TEST_F(SheetGridTest, NoEditorOnSubtotalAndQuantity) {
    for (int col : {Subtotal, Quantity}) {
        sheet.setText(col, 4, QStringLiteral("12"));
        grid.setCurrentCell(col, 4);
        EXPECT_FALSE(grid.openEditor());
        QTest::keyClick(&grid, Qt::Key_F2);
        typeText(&grid, QStringLiteral("5"));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(col, 4));
        EXPECT_FALSE(grid.isEditing()) << col;
        EXPECT_EQ(sheet.text(col, 4), QStringLiteral("12"));
    }
    // The neighbours open as usual, by each of the ways.
    grid.setCurrentCell(Multiplier, 4);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_TRUE(grid.isEditing());
    grid.cancelEditor();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(Unit, 4));
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editorColumn(), Unit);
}

TEST_F(SheetGridTest, EnterMovesAsMoveCursorSays) {
    struct Case {
        int moveCursor, col, row;
    };
    const Case cases[] = {{0, Formula, 11}, {1, Formula, 11}, {2, Multiplier, 10},
                          {3, Formula, 9},  {4, Unit, 10},    {7, Formula, 11}};
    for (const Case& c : cases) {
        grid.setEnterMove(cursorMoveOf(c.moveCursor));
        grid.setCurrentCell(Formula, 10);
        typeText(&grid, QStringLiteral("7"));
        ASSERT_TRUE(grid.isEditing());
        QTest::keyClick(editorInput(), Qt::Key_Return);
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(sheet.text(Formula, 10), QStringLiteral("7"));
        EXPECT_EQ(sheet.currentColumn(), c.col) << "MoveCursor " << c.moveCursor;
        EXPECT_EQ(sheet.currentRow(), c.row) << "MoveCursor " << c.moveCursor;
        sheet.setText(Formula, 10, QString());
    }
}

TEST_F(SheetGridTest, TypingOnAFreshSheetStartsInItsFirstDataCell) {
    // A sheet just set up may leave its current cell on the row numbers.
    sheet.setCurrentCell(Number, 1);
    typeText(&grid, QStringLiteral("8-1"));
    QTest::keyClick(editorInput(), Qt::Key_Return);
    EXPECT_EQ(sheet.text(Code, 1), QStringLiteral("8-1"));
}

TEST_F(SheetGridTest, EscapeCancelsAndTabMovesRight) {
    sheet.setText(Name, 5, QStringLiteral("管道"));
    grid.setCurrentCell(Name, 5);
    typeText(&grid, QStringLiteral("x"));
    QTest::keyClick(editorInput(), Qt::Key_Escape);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(sheet.text(Name, 5), QStringLiteral("管道"));
    EXPECT_TRUE(writer.writes.empty());

    QTest::keyClick(&grid, Qt::Key_F2);
    typeText(editorInput(), QStringLiteral("安装"));
    QTest::keyClick(editorInput(), Qt::Key_Tab);
    EXPECT_EQ(sheet.text(Name, 5), QStringLiteral("管道安装"));
    EXPECT_EQ(sheet.currentColumn(), Unit);
}

TEST_F(SheetGridTest, AltEnterAndCtrlEnterStoreCrLf) {
    for (Qt::KeyboardModifier mod : {Qt::AltModifier, Qt::ControlModifier}) {
        grid.setCurrentCell(Location, 6);
        typeText(&grid, QStringLiteral("一层"));
        QTest::keyClick(editorInput(), Qt::Key_Return, mod);
        typeText(editorInput(), QStringLiteral("卫生间"));
        ASSERT_TRUE(grid.isEditing());
        EXPECT_EQ(grid.editorText(), QStringLiteral("一层\r\n卫生间"));
        EXPECT_EQ(grid.editorCaret(), 7); // counted in the stored text, CR LF as two
        QTest::keyClick(editorInput(), Qt::Key_Return);
        EXPECT_EQ(sheet.text(Location, 6), QStringLiteral("一层\r\n卫生间"));
    }
    // Opening on such a cell gives the lines back, caret positions in CR LF terms.
    grid.setCurrentCell(Location, 6);
    ASSERT_TRUE(grid.openEditor(4));
    EXPECT_EQ(grid.editorCaret(), 4);
    grid.insertText(QStringLiteral("一"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("一层\r\n一卫生间"));
}

TEST_F(SheetGridTest, EqualsInTheFormulaColumnAsksForTheFunctionList) {
    QSignalSpy asked(&grid, &SheetGrid::functionListRequested);
    sheet.setText(Formula, 3, QStringLiteral("2*3"));
    grid.setCurrentCell(Formula, 3);
    // Typed on the cell: the editor opens with the cell's text, no "=" in it.
    typeText(&grid, QStringLiteral("="));
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editorText(), QStringLiteral("2*3"));
    typeText(editorInput(), QStringLiteral("+="));
    EXPECT_EQ(grid.editorText(), QStringLiteral("2*3+"));
    ASSERT_EQ(asked.count(), 2);
    EXPECT_EQ(asked.at(1), (QList<QVariant>{Formula, 3}));
    grid.cancelEditor();

    // Other columns take "=" as a character.
    grid.setCurrentCell(Remark, 3);
    typeText(&grid, QStringLiteral("a=b"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("a=b"));
    EXPECT_EQ(asked.count(), 2);
}

TEST_F(SheetGridTest, SignConversionKeepsTheCaret) {
    grid.setAutoMulSign(true);
    grid.setAutoDivSign(true);
    sheet.setText(Formula, 3, QStringLiteral("23"));
    grid.setCurrentCell(Formula, 3);
    ASSERT_TRUE(grid.openEditor(1));
    typeText(editorInput(), QStringLiteral("*"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("2×3"));
    EXPECT_EQ(grid.editorCaret(), 2);
    grid.setEditorCaret(3);
    typeText(editorInput(), QStringLiteral("/4"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("2×3÷4"));
    EXPECT_EQ(grid.editorCaret(), 5);
    // Text put in by a command is converted as well, the caret where it was put.
    grid.setEditorCaret(1);
    grid.insertText(QStringLiteral("*1"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("2×1×3÷4"));
    EXPECT_EQ(grid.editorCaret(), 3);
    grid.cancelEditor();

    // Each setting on its own, and no conversion outside the formula column.
    grid.setAutoDivSign(false);
    grid.setCurrentCell(Formula, 4);
    typeText(&grid, QStringLiteral("6/2*3"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("6/2×3"));
    grid.cancelEditor();
    grid.setCurrentCell(Remark, 4);
    typeText(&grid, QStringLiteral("6*3"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("6*3"));
}

TEST_F(SheetGridTest, UnitsListWritesOnlyANonEmptyChoice) {
    const QStringList units = {QStringLiteral("m"), QStringLiteral("m2"), QStringLiteral("个")};
    grid.setDropDownList(Unit, units);
    sheet.setText(Unit, 5, QStringLiteral("kg"));
    grid.setCurrentCell(Unit, 5);
    ASSERT_TRUE(grid.openEditor());
    auto* combo = qobject_cast<QComboBox*>(editorInput());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), -1); // nothing preselected
    EXPECT_EQ(combo->maxVisibleItems(), 10);

    // Picking from the list writes the choice and closes the editor.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(sheet.text(Unit, 5), QStringLiteral("m2"));
    EXPECT_EQ(sheet.currentRow(), 5);

    // Emptied and confirmed: the cell keeps its unit.
    ASSERT_TRUE(grid.openEditor());
    grid.setEditorText(QString());
    QTest::keyClick(editorInput(), Qt::Key_Return);
    EXPECT_EQ(sheet.text(Unit, 5), QStringLiteral("m2"));

    // Free text is a choice too.
    grid.setCurrentCell(Unit, 6);
    typeText(&grid, QStringLiteral("套"));
    ASSERT_TRUE(grid.isEditing());
    QTest::keyClick(editorInput(), Qt::Key_Return);
    EXPECT_EQ(sheet.text(Unit, 6), QStringLiteral("套"));
    EXPECT_EQ(sheet.currentRow(), 7);
}

TEST_F(SheetGridTest, CompletesFromTheSameColumnWhenOneEntryFits) {
    sheet.setText(Name, 2, QStringLiteral("镀锌钢管 DN25"));
    sheet.setText(Name, 3, QStringLiteral("镀锌钢管 DN32"));
    sheet.setText(Name, 4, QStringLiteral("螺纹阀门"));
    sheet.setText(Remark, 2, QStringLiteral("螺纹阀门以外"));
    grid.setCurrentCell(Name, 8);
    typeText(&grid, QStringLiteral("螺"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("螺纹阀门"));
    QTest::keyClick(editorInput(), Qt::Key_Return);
    EXPECT_EQ(sheet.text(Name, 8), QStringLiteral("螺纹阀门"));

    // Two entries fit: no guess; numbers are never completed.
    grid.setCurrentCell(Name, 9);
    typeText(&grid, QStringLiteral("镀锌"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("镀锌"));
    grid.cancelEditor();
    sheet.setText(Multiplier, 2, QStringLiteral("25"));
    grid.setCurrentCell(Multiplier, 9);
    typeText(&grid, QStringLiteral("2"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("2"));
    grid.cancelEditor();

    // Switched off: nothing is completed.
    grid.setCellAutoComplete(false);
    grid.setCurrentCell(Name, 10);
    typeText(&grid, QStringLiteral("螺"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("螺"));
}

TEST_F(SheetGridTest, EditorApiForTheDocumentWindow) {
    QSignalSpy opened(&grid, &SheetGrid::editorOpened);
    QSignalSpy closed(&grid, &SheetGrid::editorClosed);
    sheet.setText(Formula, 7, QStringLiteral("1+2"));
    grid.setCurrentCell(Formula, 7);
    ASSERT_TRUE(grid.openEditor(2));
    EXPECT_EQ(opened.count(), 1);
    grid.insertText(QStringLiteral("[]"), true);
    EXPECT_EQ(grid.editorText(), QStringLiteral("1+[]2"));
    EXPECT_EQ(grid.editorCaret(), 3);

    // Closing keeps the typed text; reopening restores the caret.
    const int caret = grid.editorCaret();
    EXPECT_TRUE(grid.commitEditor());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(sheet.text(Formula, 7), QStringLiteral("1+[]2"));
    EXPECT_EQ(changes.back(), std::make_pair(int(Formula), 7));
    ASSERT_TRUE(grid.openEditor(caret));
    EXPECT_EQ(grid.editorCaret(), 3);
    grid.setEditorText(QStringLiteral("4*5"));
    EXPECT_EQ(grid.editorCaret(), 3);
    grid.commitEditor();
    EXPECT_EQ(sheet.text(Formula, 7), QStringLiteral("4*5"));

    // Confirming an unchanged text writes nothing.
    const size_t writes = writer.writes.size();
    grid.openEditor();
    grid.commitEditor();
    EXPECT_EQ(writer.writes.size(), writes);
}

TEST_F(SheetGridTest, CopyGivesTabSeparatedText) {
    sheet.setText(Name, 2, QStringLiteral("镀锌钢管"));
    sheet.setText(Unit, 2, QStringLiteral("m"));
    sheet.setText(Name, 3, QStringLiteral("一层\r\n二层"));
    sheet.setText(Unit, 3, QStringLiteral("个"));
    sheet.setText(Formula, 3, QStringLiteral("hidden"));
    grid.setCurrentCell(Name, 2);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("镀锌钢管\tm\r\n\"一层\n二层\"\t个\r\n"));

    // Hidden columns are left out, as the user does not see them.
    sheet.setColumnHidden(Unit, true);
    sheet.setSelection({CellRange{Name, 3, Formula, 3}});
    EXPECT_EQ(grid.selectionAsText(), QStringLiteral("\"一层\n二层\"\thidden\r\n"));
}

TEST_F(SheetGridTest, PasteWritesEveryCellThroughTheWriterOneByOne) {
    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3\t4\r\n\"a\nb\"\tx\t\ty\r\n"));
    grid.setCurrentCell(Formula, 5);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    // Columns 7 and 8 take no user input: their values are skipped.
    const std::vector<RecordingWriter::Write> expected = {
        {Formula, 5, QStringLiteral("1")},    {Multiplier, 5, QStringLiteral("2")},
        {Formula, 6, QStringLiteral("a\r\nb")}, {Multiplier, 6, QStringLiteral("x")}};
    EXPECT_EQ(writer.writes, expected);
    EXPECT_EQ(writer.batches, 1);
    EXPECT_EQ(writer.openBatches, 0);
    // The calculation heard of every cell, in order.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{Formula, 5}, {Multiplier, 5},
                                                         {Formula, 6}, {Multiplier, 6}}));
    EXPECT_EQ(sheet.selection(), (QList<CellRange>{{Formula, 5, Quantity, 6}}));
}

TEST_F(SheetGridTest, PasteGrowsTheSheet) {
    grid.setCurrentCell(Name, 199);
    grid.pasteText(QStringLiteral("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(sheet.rowCount(), 202);
    EXPECT_EQ(writer.appended, 1); // the new row went through the writer as well
    EXPECT_EQ(sheet.text(Name, 201), QStringLiteral("c"));
    EXPECT_EQ(writer.writes.size(), 3u);
}

TEST_F(SheetGridTest, CutAndDeleteClearThroughTheWriter) {
    sheet.setText(Name, 2, QStringLiteral("a"));
    sheet.setText(Subtotal, 2, QStringLiteral("9"));
    sheet.setText(Name, 3, QStringLiteral("b"));
    sheet.setSelection({CellRange{Name, 2, Subtotal, 2}, CellRange{Name, 3, Name, 3}});
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(writer.writes, (std::vector<RecordingWriter::Write>{{Name, 2, QString()},
                                                                  {Name, 3, QString()}}));
    EXPECT_EQ(sheet.text(Subtotal, 2), QStringLiteral("9")); // not the user's to clear

    sheet.setText(Remark, 4, QStringLiteral("甲供"));
    grid.setCurrentCell(Remark, 4);
    grid.cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("甲供\r\n"));
    EXPECT_EQ(sheet.text(Remark, 4), QString());
}

TEST_F(SheetGridTest, SelectsSeveralRanges) {
    QSignalSpy moved(&grid, &SheetGrid::currentCellChanged);
    click(Location, 3);
    EXPECT_EQ(moved.last(), (QList<QVariant>{Location, 3}));
    click(Formula, 7, Qt::ControlModifier);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(Name, 9));
    QSignalSpy dragged(&grid, &SheetGrid::selectionDragged);
    QTest::mouseMove(grid.viewport(), centre(Multiplier, 11));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(Multiplier, 11));
    EXPECT_EQ(sheet.selection(), (QList<CellRange>{{Location, 3, Location, 3},
                                                   {Formula, 7, Formula, 7},
                                                   {Name, 9, Multiplier, 11}}));
    EXPECT_EQ(sheet.currentColumn(), Name);
    EXPECT_EQ(sheet.currentRow(), 9);
    ASSERT_GE(dragged.count(), 1);
    EXPECT_EQ(dragged.last().at(0).value<CellRange>(), (CellRange{Name, 9, Multiplier, 11}));

    // Shift-click stretches the last range from its anchor.
    click(Formula, 12, Qt::ShiftModifier);
    EXPECT_EQ(sheet.selection().back(), (CellRange{Name, 9, Formula, 12}));
    EXPECT_EQ(sheet.selection().size(), 3);

    // A row number selects whole rows, a caption a whole column.
    click(Number, 4);
    EXPECT_EQ(sheet.selection(), (QList<CellRange>{{1, 4, Count - 1, 4}}));
    click(Number, 6, Qt::ShiftModifier);
    EXPECT_EQ(sheet.selection(), (QList<CellRange>{{1, 4, Count - 1, 6}}));
    click(Unit, 0);
    EXPECT_EQ(sheet.selection(), (QList<CellRange>{{Unit, 1, Unit, 200}}));
    EXPECT_EQ(sheet.currentColumn(), Unit);
}

TEST_F(SheetGridTest, ContextMenuAndDropsReportTheirCell) {
    QSignalSpy menu(&grid, &SheetGrid::contextMenuRequested);
    sheet.setSelection({CellRange{Name, 2, Formula, 4}});
    // Inside the selection it stays; outside, the cell under the mouse is taken.
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, centre(Unit, 3));
    EXPECT_EQ(sheet.selection(), (QList<CellRange>{{Name, 2, Formula, 4}}));
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, centre(Unit, 8));
    EXPECT_EQ(sheet.selection(), (QList<CellRange>{{Unit, 8, Unit, 8}}));
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre(Unit, 8),
                            grid.viewport()->mapToGlobal(centre(Unit, 8)));
    QApplication::sendEvent(grid.viewport(), &event);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(1), Unit);
    EXPECT_EQ(menu.at(0).at(2), 8);

    grid.setAcceptCellDrops(true);
    QSignalSpy dropped(&grid, &SheetGrid::cellDropped);
    QMimeData data;
    data.setText(QStringLiteral("8-230\\PPR给水管 De25\\m"));
    auto drop = [&](QPoint at) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &move);
        QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &dropEvent);
    };
    drop(centre(Name, 0)); // a caption is no data cell
    drop(centre(Name, 6));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0), Name);
    EXPECT_EQ(dropped.at(0).at(1), 6);
}

TEST_F(SheetGridTest, KeyboardMovesAndScrolls) {
    grid.setCurrentCell(Name, 5);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(sheet.currentColumn(), Code);
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(sheet.currentColumn(), Remark);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(sheet.currentRow(), 200);
    EXPECT_GT(grid.topRow(), 150);
    EXPECT_FALSE(grid.cellRect(Remark, 200).isEmpty());
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(sheet.currentRow(), 1);
    EXPECT_EQ(grid.topRow(), 1);

    // Page down: the top row and the current row move by one screen.
    grid.setCurrentCell(Name, 3);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    const int top = grid.topRow();
    EXPECT_GT(top, 15);
    EXPECT_EQ(sheet.currentRow(), top + 2);
    QTest::keyClick(&grid, Qt::Key_PageUp);
    EXPECT_EQ(grid.topRow(), 1);
    EXPECT_EQ(sheet.currentRow(), 3);

    // Hidden rows are stepped over.
    sheet.setRowHidden(4, true);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(sheet.currentRow(), 5);

    // A current cell set by the program is scrolled into view.
    sheet.setCurrentCell(Name, 150);
    EXPECT_FALSE(grid.cellRect(Name, 150).isEmpty());
    grid.scrollToRow(120);
    EXPECT_EQ(grid.topRow(), 120);
    QTest::keyClick(&grid, Qt::Key_Down); // from the current row, wherever the view is
    EXPECT_EQ(sheet.currentRow(), 151);
}

TEST_F(SheetGridTest, RowHeightsFollowWrappedText) {
    const int normal = sheet.defaultRowHeight();
    sheet.setText(Name, 3, QStringLiteral("镀锌薄钢板矩形风管 δ=0.75mm 周长≤2000mm，咬口连接，含法兰及加固框"));
    const int wrapped = sheet.rowHeight(3);
    EXPECT_GT(wrapped, 2 * normal); // column 3 is 180 px wide: three lines or more
    // The measurer is on the sheet, so a recompute gives the same.
    sheet.setRowHeight(3, normal);
    sheet.recomputeRowHeight(3);
    EXPECT_EQ(sheet.rowHeight(3), wrapped);
    // A wider column needs fewer lines.
    sheet.setColumnWidth(Name, 600);
    grid.fitRowHeights(3, 3);
    EXPECT_LT(sheet.rowHeight(3), wrapped);

    // A non-wrapping column stays one line; its typed line breaks still count.
    sheet.setText(Subtotal, 4, QStringLiteral("123456789012345678901234567890"));
    EXPECT_EQ(sheet.rowHeight(4), normal);
    sheet.setText(Unit, 4, QStringLiteral("m\r\n个\r\n套"));
    EXPECT_GT(sheet.rowHeight(4), 2 * normal);
    sheet.setText(Unit, 4, QString());
    EXPECT_EQ(sheet.rowHeight(4), normal);

    // A row sized by hand keeps its height.
    sheet.setRowHeight(5, 40, true);
    sheet.setText(Name, 5, QStringLiteral("短"));
    EXPECT_EQ(sheet.rowHeight(5), 40);
}

TEST_F(SheetGridTest, FrozenPanesStayInView) {
    sheet.setText(Name, 2, QStringLiteral("frozen"));
    sheet.setFrozen(Name, 3); // rows 1 and 2, columns 1 and 2 stay
    grid.setCurrentCell(Name, 3);
    const QRect row2 = grid.cellRect(Name, 2);
    const QRect col1 = grid.cellRect(Code, 3);
    ASSERT_FALSE(row2.isEmpty());
    grid.scrollToRow(150);
    EXPECT_EQ(grid.topRow(), 150);
    EXPECT_EQ(grid.cellRect(Name, 2), row2);
    EXPECT_EQ(grid.cellAt(row2.center()), QPoint(Name, 2));
    EXPECT_TRUE(grid.cellRect(Name, 10).isEmpty()); // scrolled away under the frozen rows
    // The first scrolling row sits right below the frozen ones.
    EXPECT_EQ(grid.cellRect(Name, 150).top(), row2.bottom() + 1);
    EXPECT_EQ(grid.cellAt(QPoint(row2.center().x(), row2.bottom() + 3)), QPoint(Name, 150));

    // Scrolling sideways keeps the frozen columns where they were.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid.cellRect(Code, 150).left(), col1.left());
    // Ctrl+Home goes to the first cell that scrolls, and scrolls back to it.
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.topRow(), 3);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(sheet.currentColumn(), Name);
    EXPECT_EQ(sheet.currentRow(), 3);
}

TEST_F(SheetGridTest, PaintsTheBackgroundRuleAndTheZoom) {
    const ColourSettings colours;
    grid.setBackgroundRule(detailBackgroundRule(sheet, colours));
    sheet.setText(Code, 1, QStringLiteral("*"));
    sheet.setText(Code, 2, QStringLiteral("**"));
    sheet.setText(Location, 2, QStringLiteral("∑")); // SUJ wins over the section colour
    sheet.setBackground(Quantity, 3, colours::Yellow);
    sheet.setBackground(Location, 3, colours::InfoBackground);
    grid.setCurrentCell(Formula, 10);
    const QImage image = grid.viewport()->grab().toImage();
    auto colourAt = [&](int col, int row) {
        return image.pixelColor(grid.cellRect(col, row).topLeft() + QPoint(3, 3));
    };
    EXPECT_EQ(colourAt(Name, 1), QColor(0, 255, 255));
    EXPECT_EQ(colourAt(Name, 2), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(Quantity, 3), QColor(255, 255, 0));
    EXPECT_EQ(colourAt(Location, 3), grid.palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(colourAt(Name, 3), grid.palette().color(QPalette::Base));

    const QRect before = grid.cellRect(Formula, 5);
    sheet.setZoom(200);
    const QRect after = grid.cellRect(Formula, 5);
    EXPECT_EQ(after.width(), 2 * before.width());
    EXPECT_EQ(after.height(), 2 * before.height());
}

TEST_F(SheetGridTest, ToleratesTheSheetGoingFirst) {
    auto doomed = std::make_unique<Sheet>();
    setupDetailSheet(*doomed, 20);
    SheetGrid other;
    other.setSheet(doomed.get());
    other.setCurrentCell(Name, 3);
    ASSERT_TRUE(other.openEditor());
    doomed.reset();
    EXPECT_EQ(other.sheet(), nullptr);
    EXPECT_FALSE(other.isEditing());
    other.grab(); // paints the empty grid
}

TEST_F(SheetGridTest, RowNumberColumnFitsTheLargestNumber) {
    for (int rows : {200, 9999, 10000, 100000}) {
        SCOPED_TRACE(rows);
        setupDetailSheet(sheet, rows + 1);
        grid.setCurrentCell(Name, rows);
        QApplication::processEvents();
        const QRect number = grid.cellRect(Number, rows);
        ASSERT_FALSE(number.isEmpty());
        SheetFonts fonts;
        const QFontMetrics fm(fonts.font(sheet, shownStyle(sheet, Number, rows)));
        EXPECT_GE(number.width() - 2 * CellText::HorizontalPadding - 1,
                  fm.horizontalAdvance(QString::number(rows)));
        EXPECT_GE(number.width(), sheet.columnWidth(Number)); // never narrower than stored
    }
}

TEST_F(SheetGridTest, ACutOffCellShowsItsWholeTextAsATooltip) {
    const QString name = QStringLiteral("PS17339");
    sheet.setColumnWidth(Variable, 30);
    sheet.setText(Variable, 3, name);
    sheet.setText(Variable, 4, QStringLiteral("A"));
    grid.setCurrentCell(Variable, 4); // scrolled into view
    auto tipAt = [this](int col, int row) { return grid.toolTipAt(centre(col, row)); };
    EXPECT_EQ(tipAt(Variable, 3), name);
    EXPECT_EQ(tipAt(Variable, 4), QString()); // shown whole: no tooltip
    // A wrapping column cut off at the bottom of its row shows it too.
    sheet.setRowHeight(5, sheet.defaultRowHeight(), true);
    const QString longName = QStringLiteral("镀锌钢管 DN50 螺纹连接 室外埋地 含管件 防腐 保温 试压 冲洗");
    sheet.setText(Name, 5, longName);
    EXPECT_EQ(tipAt(Name, 5), longName);
}

// When the write itself places the cursor (a rejected entry goes back to its
// cell), Enter does not move it on.
TEST_F(SheetGridTest, EnterLeavesACursorThatTheWritePlaced) {
    sheet.setChangeHandler([this](int c, int r) {
        if (c == Variable && sheet.text(c, r) == QStringLiteral("12")) {
            sheet.setText(c, r, QString());
            sheet.setCurrentCell(c, r);
        }
    });
    for (const auto& [typed, row] : {std::pair{"12", 3}, std::pair{"AB", 4}}) {
        grid.setCurrentCell(Variable, 3);
        typeText(grid.viewport(), QString::fromLatin1(typed));
        ASSERT_TRUE(grid.isEditing());
        QTest::keyClick(editorInput(), Qt::Key_Return);
        EXPECT_EQ(sheet.currentRow(), row) << typed;
    }
}

TEST_F(SheetGridTest, CurrentCellStaysInViewWhenRowsAboveGrow) {
    const std::function<void()> grow[] = {
        [this] { sheet.setRowHeight(2, 300, true); },
        [this] {
            BulkUpdate bulk(sheet);
            for (int r = 1; r < 10; ++r)
                sheet.setRowHeight(r, 80, true);
        },
    };
    for (const auto& g : grow) {
        setupDetailSheet(sheet, 201);
        QApplication::processEvents();
        int row = 1;
        while (grid.cellRect(Name, row + 1).bottom() < grid.viewport()->height() - 1)
            ++row;
        grid.setCurrentCell(Name, row); // the lowest row in full view
        g();
        QApplication::processEvents();
        const QRect cur = grid.cellRect(Name, row);
        ASSERT_FALSE(cur.isEmpty());
        EXPECT_LE(cur.bottom(), grid.viewport()->height());
    }
}

// The grid wraps as the printed report does (never inside a number), and its
// row heights count the lines it paints.
TEST_F(SheetGridTest, FormulasWrapBetweenTermsAsInPrint) {
    const QString formula = QStringLiteral("3.14*0.025*SUM(Z)*0.3");
    SheetFonts fonts;
    const QFont font = fonts.font(sheet, shownStyle(sheet, Formula, 3));
    const QFontMetricsF fm(font);
    const qreal line = CellText::layoutHeight(QStringLiteral("中"), font, 1000);
    for (int width = int(fm.horizontalAdvance(formula)); width >= fm.horizontalAdvance(QStringLiteral("0.025*")); --width) {
        SCOPED_TRACE(width);
        const qsizetype lines = wrappedLines(formula, width, font).size();
        EXPECT_EQ(CellText::height(formula, font, width, true), int(std::ceil(lines * line)));
        sheet.setColumnWidth(Formula, width + 2 * CellText::HorizontalPadding + 1); // and the grid line
        sheet.setText(Formula, 3, formula);
        grid.fitRowHeights(3, 3);
        EXPECT_EQ(sheet.rowHeight(3), std::max(sheet.defaultRowHeight(),
                                               int(std::ceil(lines * line)) + 2 * CellText::VerticalPadding));
    }
}

// A SUB table's units stand level with their item lines, also below an item
// whose line wraps; other cells have no such lines.
TEST_F(SheetGridTest, SubTableUnitsStandLevelWithTheirItems) {
    grid.setUnitColumn(Unit);
    sheet.setColumnWidth(Formula, 150);
    sheet.setText(Formula, 3,
                  QStringLiteral("SUB\r\n室外镀锌钢管 螺纹连接 公称直径 DN50=1.57\r\n闸阀 DN50=2\r\n水表 DN50=1"));
    sheet.setText(Unit, 3, QStringLiteral("\r\n10m\r\n个\r\n组"));
    sheet.setText(Formula, 4, QStringLiteral("SUB\r\n闸阀=2"));
    sheet.setText(Unit, 4, QStringLiteral("个")); // no line per item: not a table
    QApplication::processEvents();
    const std::vector<QRect> items = grid.subTableLineRects(Formula, 3);
    const std::vector<QRect> units = grid.subTableLineRects(Unit, 3);
    ASSERT_EQ(items.size(), 4u);
    ASSERT_EQ(units.size(), 4u);
    for (size_t k = 0; k < items.size(); ++k) {
        EXPECT_EQ(units[k].top(), items[k].top()) << k;
        EXPECT_TRUE(grid.cellRect(Unit, 3).contains(units[k])) << k;
        EXPECT_TRUE(grid.cellRect(Formula, 3).contains(items[k])) << k;
    }
    EXPECT_GE(items[1].height(), 2 * items[2].height() - 1); // the wrapped item
    EXPECT_TRUE(grid.subTableLineRects(Unit, 4).empty());
    EXPECT_TRUE(grid.subTableLineRects(Name, 3).empty());

    // The units are painted on their lines: ink beside the third item, none
    // in the gap a wrapped line makes below the first unit.
    const QImage image = grid.viewport()->grab().toImage();
    auto inked = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    const int line = items[2].height();
    EXPECT_GT(inked(QRect(units[2].left(), units[2].top(), units[2].width(), line)), 0);
    EXPECT_EQ(inked(QRect(units[1].left(), units[1].top() + line + 1, units[1].width(),
                          units[1].height() - line - 2)),
              0);
}

// Rows are refitted at every zoom: a SUB table and a wrapped name keep all
// their lines at 150 % and 50 % (fonts do not scale in proportion).
TEST_F(SheetGridTest, ZoomRefitsRows) {
    grid.setUnitColumn(Unit);
    sheet.setText(Formula, 3,
                  QStringLiteral("SUB\r\n室外镀锌钢管 螺纹连接 公称直径 DN50=1.57\r\n闸阀 DN50=2\r\n水表 "
                                 "DN50=1\r\n管道刷防锈漆一遍=0.296"));
    sheet.setText(Unit, 3, QStringLiteral("\r\n10m\r\n个\r\n组\r\n10m2"));
    sheet.setText(Name, 4, QStringLiteral("镀锌薄钢板矩形风管 δ=0.75mm 周长≤2000mm，咬口连接，含法兰及加固框"));
    grid.setCurrentCell(Name, 3);
    for (const int zoom : {150, 50, 75, 200, 100}) {
        SCOPED_TRACE(zoom);
        sheet.setZoom(zoom);
        QApplication::processEvents();
        for (const auto& [col, row] : {std::pair{Formula, 3}, std::pair{Unit, 3}, std::pair{Name, 4}}) {
            // A cell cut off offers its whole text as a tooltip.
            EXPECT_EQ(grid.toolTipAt(centre(col, row)), QString()) << col << "," << row;
        }
        const QRect cell = grid.cellRect(Unit, 3);
        for (const QRect& line : grid.subTableLineRects(Unit, 3))
            EXPECT_LE(line.bottom(), cell.bottom());
    }
}
