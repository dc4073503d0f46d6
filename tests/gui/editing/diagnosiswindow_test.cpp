/*
 * Tests the diagnosis window. It shows one row's formula in an editor, reports the first
 * suspicious spot and selects it in red. Apply writes the edited text back through the sheet
 * history as a single undo step, emits applied with the row, and deletes the window. open keeps at
 * most one instance and reuses it for later calls. With its history cleared, apply only closes the
 * window.
 */
#include "gui/editing/diagnosiswindow.h"

#include "tests/gui/editing/gridfixture.h"

#include <QPointer>
#include <QTextEdit>

using namespace quantor;

class DiagnosisWindowTest : public GridFixture {
protected:
    // The single instance is deleted after each test so the next test's open does not reuse a
    // window left on another row.
    void TearDown() override {
        delete DiagnosisWindow::instance();
    }
    // The formula is written straight to the sheet, outside the history, which is why tests clear
    // the history before counting undo steps.
    void typeFormula(int row, const char* text) {
        doc.detail.setCurrentCell(detailcol::Formula, row);
        doc.detail.setText(detailcol::Formula, row, u8(text));
    }
};

TEST_F(DiagnosisWindowTest, MarksTheFirstSuspiciousCharacterInRed) {
    // from and to are the expected selection in the editor's text. A correct formula such as (3+4)
    // gets a general message with nothing selected, and a fault past the end has nothing left to
    // mark.
    const struct {
        const char* formula;
        int from, to; // the selection; from == to: nothing marked
        const char* message;
    } cases[] = {
        {"2*+3", 2, 4, "多出一个运算符号：\"*\""},
        {"2+", 2, 2, "多出一个运算符号：\"+\""}, // past the end: nothing left to mark
        {"2×(3+4)5", 6, 7, "\")\"后面应该为运算符号\"+ - * / ) }\""},
        {"(3+4)", 0, 0, "\"当前计算公式发现错误,程序暂时无法感知？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        typeFormula(1, c.formula);
        DiagnosisWindow w(history, 1);
        w.diagnose();
        EXPECT_EQ(w.message(), u8(c.message));
        const QTextCursor cur = w.editor()->textCursor();
        EXPECT_EQ(cur.selectionStart(), c.from);
        EXPECT_EQ(cur.selectionEnd(), c.to);
        if (c.from < c.to) {
            QTextCursor inside(w.editor()->document());
            // A cursor's charFormat is that of the character before its position, so from + 1
            // reads the first selected character.
            inside.setPosition(c.from + 1);
            EXPECT_EQ(inside.charFormat().foreground().color(), QColor(Qt::red));
        }
    }
}

TEST_F(DiagnosisWindowTest, ApplyWritesTheCorrectionAsOneUndoStep) {
    typeFormula(2, "2*+3");
    history.clear();
    // Whatever cell is current: the window is about the formula of its row.
    doc.detail.setCurrentCell(detailcol::Code, 2);
    QPointer<DiagnosisWindow> w = DiagnosisWindow::open(history, 2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->column(), detailcol::Formula);
    EXPECT_EQ(w->row(), 2);
    EXPECT_EQ(w->editor()->toPlainText(), u8("2*+3"));
    EXPECT_TRUE(w->message().startsWith(u8("多出一个运算符号"))); // diagnosed as it opens
    // One at most: opening again restores the same window on its own row.
    EXPECT_EQ(DiagnosisWindow::open(history, 5), w.data());
    EXPECT_EQ(w->row(), 2);

    int appliedRow = -1;
    QObject::connect(w, &DiagnosisWindow::applied, [&](int, int row) { appliedRow = row; });
    // Blanks and the line break are dropped on apply: " 2*\n3 " is written as 2*3, which
    // recalculates to a subtotal of 6.
    w->editor()->setPlainText(u8(" 2*\n3 "));
    w->apply();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(appliedRow, 2);
    EXPECT_EQ(at(detailcol::Formula, 2), u8("2*3"));
    EXPECT_EQ(at(detailcol::Subtotal, 2), u8("6"));
    EXPECT_EQ(doc.detail.currentColumn(), detailcol::Formula);
    EXPECT_EQ(doc.detail.currentRow(), 2);
    EXPECT_EQ(history.undoCount(), 1);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at(detailcol::Formula, 2), u8("2*+3"));
}

TEST_F(DiagnosisWindowTest, WithoutItsHistoryApplyOnlyCloses) {
    typeFormula(2, "2*+3");
    history.clear();
    QPointer<DiagnosisWindow> w = DiagnosisWindow::open(history, 2);
    w->setHistory(nullptr);
    w->editor()->setPlainText(u8("2*3"));
    w->apply();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(at(detailcol::Formula, 2), u8("2*+3"));
    EXPECT_EQ(history.undoCount(), 0);
}
