/*
 * Exercises the bracket, painting-insulation and handbook calculator windows, finding their
 * widgets by object name and driving them as a user would. The bracket and painting checks read
 * the computed weights, areas and enabled states after each input. The handbook checks cover how
 * topics lay out under the multi-row caption header and how that header tracks the table through
 * resizing and scrolling. They also cover how typed prices are saved to a GBK text file and read
 * back. HandbookFixture gives each handbook test a prices file in its own temporary folder and
 * scripted message answers, so save prompts and warnings can be checked without dialogs.
 */
#include "engine/app/scriptedmessages.h"
#include "tests/filebytes.h"
#include "engine/calculators/handbook.h"
#include "engine/fileformat/gbk.h"
#include "gui/calculators/bracketcalculatorwindow.h"
#include "gui/calculators/handbookheader.h"
#include "gui/calculators/handbookwindow.h"
#include "gui/calculators/paintinginsulationwindow.h"
#include "gui/calculators/supportdiagram.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Records a failure that names any child not found, then returns what was found, null included.
template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromUtf8(name));
    EXPECT_TRUE(c) << name;
    return c;
}

} // namespace

TEST(BracketWindow, ResultsFollowTheInputs) {
    BracketCalculatorWindow window;
    // Picks the pipe size and the steel section by their visible text.
    child<QComboBox>(window, "diameter")->setCurrentText(u8("DN50"));
    child<QComboBox>(window, "steel")->setCurrentText(u8("角钢∠40×4"));
    auto* length = child<QLineEdit>(window, "length");
    length->setText(u8("20"));
    // Results are recomputed on key release, so a release is sent after the text is set.
    QTest::keyRelease(length, Qt::Key_0);
    EXPECT_EQ(child<QLineEdit>(window, "runWeight")->text(), u8("19.546"));
    auto* diagram = child<SupportDiagram>(window, "supportDiagram");
    // The double arm is the starting form.
    EXPECT_EQ(diagram->arm(), brackets::ArmForm::Double);
    child<QRadioButton>(window, "singleArm")->click();
    EXPECT_EQ(diagram->arm(), brackets::ArmForm::Single);
    EXPECT_EQ(child<QLineEdit>(window, "runWeight")->text(), u8("8.338")); // 5 × 0.6885 × 2.422

    // A length of 20 in the DN50 row (row 6) gives a set weight of 19.546, the run weight computed
    // earlier for 20 with the double arm.
    auto* pipes = child<QTableWidget>(window, "pipes");
    EXPECT_EQ(pipes->item(6, 0)->text(), u8("DN50"));
    pipes->item(6, 1)->setText(u8("20"));
    EXPECT_EQ(child<QLineEdit>(window, "setWeight")->text(), u8("19.546"));

    auto* trays = child<QTableWidget>(window, "trays");
    EXPECT_EQ(trays->item(9, 0)->text(), u8("1000"));
    trays->item(1, 2)->setText(u8("10")); // hanger: vertical lengths are ignored
    EXPECT_EQ(child<QLineEdit>(window, "trayWeight")->text(), u8("0"));
    // The tray weight becomes non-zero only once column 1 has a length.
    trays->item(1, 1)->setText(u8("1"));
    EXPECT_EQ(child<QLineEdit>(window, "trayWeight")->text(), u8("0.701")); // 0.3×1.373 + 1.3×0.222
}

TEST(PaintingWindow, EnablingAndTotals) {
    PaintingInsulationWindow window;
    auto* thickness = child<QComboBox>(window, "thickness");
    auto* pages = child<QTabWidget>(window, "pages");
    // Thickness stays disabled until the volume option is chosen.
    EXPECT_FALSE(thickness->isEnabled());
    child<QRadioButton>(window, "volume")->setChecked(true);
    EXPECT_TRUE(thickness->isEnabled());
    // Page 4 disables both the thickness box and the before option; back on page 0 the thickness
    // box is enabled again.
    pages->setCurrentIndex(4);
    EXPECT_FALSE(thickness->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(window, "before")->isEnabled());
    pages->setCurrentIndex(0);
    EXPECT_TRUE(thickness->isEnabled());

    // Digits and the point only, whether typed into the box or its editor, or pasted.
    thickness->setCurrentText(QString());
    QTest::keyClicks(thickness->lineEdit(), u8("2a0.x5"));
    EXPECT_EQ(thickness->currentText(), u8("20.5"));
    thickness->setCurrentText(QString());
    QTest::keyClicks(thickness, u8("xyz5mm"));
    EXPECT_EQ(thickness->currentText(), u8("5"));
    // A paste that contains a non-digit is refused whole, so the box keeps 5 rather than taking
    // 40.
    QApplication::clipboard()->setText(u8("厚40"));
    thickness->lineEdit()->paste();
    EXPECT_EQ(thickness->currentText(), u8("5"));

    // The table is found by its object name; row 0 holds the column captions and row 1 the first
    // size.
    auto* welded = child<QTableWidget>(window, "焊接钢管");
    EXPECT_EQ(welded->item(0, 2)->text(), u8("外径(mm)"));
    EXPECT_EQ(welded->item(1, 2)->text(), u8("17.0"));
    // Diameter cells are read-only.
    EXPECT_FALSE(welded->item(1, 2)->flags() & Qt::ItemIsEditable);
    child<QRadioButton>(window, "before")->setChecked(true);
    welded->item(7, 1)->setText(u8("100")); // DN50, 60.0 mm
    child<QPushButton>(window, "calculate")->click();
    // This matches π × 0.060 m × 100 ≈ 18.85 for the outer surface before insulation.
    EXPECT_EQ(child<QLabel>(window, "result")->text(), u8("保温前面积：18.85 m2"));
    // A non-number in row 8 replaces the total with an error naming that row.
    welded->item(8, 1)->setText(u8("十米"));
    child<QPushButton>(window, "calculate")->click();
    EXPECT_EQ(child<QLabel>(window, "result")->text(), u8("第8行的数值不正确。"));
}

namespace {

// A handbook window on a prices file of its own folder.
struct HandbookFixture {
    // Declared before prices, whose initializer uses dir; members are initialized in declaration
    // order.
    QTemporaryDir dir;
    QString prices = dir.filePath(u8("手册价格.txt"));
    // Records each message shown and replays queued answers.
    ScriptedMessages messages;
    std::unique_ptr<HandbookWindow> window;

    void open() {
        // Replaces any earlier window, so a second open() reads the prices file afresh.
        window = std::make_unique<HandbookWindow>(prices, messages);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QTableView* view() { return child<QTableView>(*window, "table"); }
    HandbookHeader* header() { return child<HandbookHeader>(*window, "captions"); }
    QAbstractItemModel* model() { return view()->model(); }
    // The display text of one model cell.
    QString shown(int row, int col) { return model()->index(row, col).data().toString(); }
};

} // namespace

TEST(HandbookWindow, TopicsFillOneViewUnderItsCaptions) {
    HandbookFixture f;
    f.open();
    QTableView* table = f.view();
    HandbookHeader* captions = f.header();
    auto* calculate = child<QPushButton>(*f.window, "calculate");
    // One grid: the captions are its own header, scrolled with it.
    EXPECT_EQ(f.window->findChildren<QTableView*>().size(), 1);
    EXPECT_EQ(table->horizontalHeader(), captions);

    f.window->showTopic(u8("圆钢、方钢"));
    // This topic has a single caption row.
    EXPECT_EQ(captions->captionRows(), 1);
    EXPECT_EQ(captions->cellAt(0, 2).text, u8("圆钢(Kg/m)"));
    EXPECT_EQ(f.model()->rowCount(), 79);
    EXPECT_EQ(f.model()->columnCount(), 5);
    EXPECT_EQ(f.shown(17, 1), u8("20"));
    EXPECT_EQ(f.shown(17, 2), u8("2.468"));
    EXPECT_EQ(table->columnWidth(0), 20);
    // This weight table offers no calculation; a later topic enables the button.
    EXPECT_FALSE(calculate->isEnabled());
    EXPECT_EQ(child<QLabel>(*f.window, "note")->text(),
              u8("圆钢每M2重量=0.00617×直径×直径    方钢每M2重量=0.00785×边宽×边宽"));
    for (int row = 1; row < 79; ++row)
        ASSERT_EQ(table->rowHeight(row), table->rowHeight(0)) << row; // rows of one height
    // Every caption fits its column, a spanned one its columns.
    for (const char* name : {"圆钢、方钢", "常用水煤气钢管", "无缝钢管绝热刷油", "塑料管件信息价"}) {
        f.window->showTopic(u8(name));
        // Starts at column 1, so column 0 is not checked.
        for (int col = 1; col < f.model()->columnCount(); ++col)
            for (int row = 0; row < captions->captionRows(); ++row) {
                const HandbookHeader::Cell c = captions->cellAt(row, col);
                // cellRect covers every column a caption spans, so a spanned caption needs only
                // their combined width.
                EXPECT_GE(captions->cellRect(c).width(), captions->captionWidth(c)) << name << col;
            }
    }

    // A topic opens at its top left, wherever the last one was left; its
    // long note wraps rather than widen the window.
    f.window->showTopic(u8("无缝钢管绝热刷油"));
    const QLabel* note = child<QLabel>(*f.window, "note");
    QApplication::processEvents(); // the layout takes in the new note
    // The window's minimum width is below the note's one-line width, which can hold only if the
    // note wraps.
    EXPECT_LT(f.window->minimumSizeHint().width(), note->fontMetrics().horizontalAdvance(note->text()));
    EXPECT_EQ(captions->captionRows(), 2);
    // Two caption rows: the caption at column 3 spans two columns, and the one at column 1 spans
    // both rows.
    EXPECT_EQ(captions->cellAt(0, 3).cols, 2);
    EXPECT_EQ(captions->cellAt(1, 1).rows, 2);
    // Scrolls both ways to the end, so the next topic can be seen to reset both scroll bars.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    // Guards that there was something to scroll horizontally.
    ASSERT_GT(table->horizontalScrollBar()->value(), 0);
    f.window->showTopic(u8("中厚钢板"));
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(calculate->isEnabled());

    // The formulas' legend shows all its seven lines.
    f.window->showTopic(u8("材料重量公式"));
    // Row 0 holds the legend; the rows after it keep one height.
    EXPECT_GE(table->rowHeight(0), 7 * table->fontMetrics().lineSpacing());
    EXPECT_EQ(table->rowHeight(1), table->rowHeight(2));

    f.window->showTopic(u8("工程预算手册"));
    // This topic has no table: the view is hidden and the note is empty.
    EXPECT_TRUE(table->isHidden());
    EXPECT_TRUE(child<QLabel>(*f.window, "note")->text().isEmpty());
    EXPECT_FALSE(calculate->isEnabled());
}

// After the window is resized, a column widened and the table scrolled,
// the caption drawn over each column's cells is the one for its data.
TEST(HandbookWindow, CaptionsStayOverTheirColumnsAfterResizeAndScroll) {
    HandbookFixture f;
    f.open();
    QTableView* table = f.view();
    HandbookHeader* captions = f.header();
    // Covers two window sizes and three horizontal scroll positions, checking every visible column
    // against the captions above it; after each size, column 4 is widened by 60.
    const auto check = [&](const char* topic, const std::function<void(int col, const QStringList&)>& verify) {
        SCOPED_TRACE(topic);
        for (const QSize size : {QSize(620, 420), QSize(1100, 600)}) {
            f.window->resize(size);
            // Waits for the viewport to take its size after the resize.
            QTRY_COMPARE_WITH_TIMEOUT(table->viewport()->width() > 0, true, 5000);
            QApplication::processEvents();
            const QScrollBar* bar = table->horizontalScrollBar();
            for (const int at : {0, bar->maximum() / 2, bar->maximum()}) {
                table->horizontalScrollBar()->setValue(at);
                table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
                QApplication::processEvents();
                // The captions sit right on top of the cells.
                EXPECT_NEAR(captions->mapToGlobal(QPoint(0, captions->height())).y(),
                            table->viewport()->mapToGlobal(QPoint(0, 0)).y(), 1);
                int checked = 0;
                for (int col = 1; col < f.model()->columnCount(); ++col) {
                    const QRect cell = table->visualRect(f.model()->index(0, col));
                    if (cell.right() < 0 || cell.left() >= table->viewport()->width())
                        continue; // scrolled out of sight
                    const int left = table->viewport()->mapToGlobal(cell.topLeft()).x();
                    const int right = table->viewport()->mapToGlobal(cell.topRight()).x();
                    QStringList over; // the captions drawn over this column, top row first
                    // Walks down the caption rows; a caption spanning rows moves the walk past
                    // them through c.row + c.rows.
                    for (int row = 0; row < captions->captionRows();) {
                        const HandbookHeader::Cell c = captions->cellAt(row, col);
                        const QRect drawn = captions->cellRect(c);
                        // The caption reaches from at least the column's left edge to its right
                        // edge.
                        EXPECT_LE(captions->viewport()->mapToGlobal(drawn.topLeft()).x(), left);
                        EXPECT_GE(captions->viewport()->mapToGlobal(drawn.topRight()).x(), right);
                        // And what is drawn at the column's middle is that caption.
                        const QPoint middle = QPoint((left + right) / 2, 0);
                        const int y = drawn.center().y();
                        // Hit-testing the column's middle returns the same caption, so drawing and
                        // lookup agree.
                        EXPECT_EQ(captions->cellAtPoint(QPoint(captions->viewport()->mapFromGlobal(middle).x(), y)).text,
                                  c.text);
                        over << c.text;
                        row = c.row + c.rows;
                    }
                    verify(col, over);
                    ++checked;
                }
                // More than two columns must be in view at each position.
                EXPECT_GT(checked, 2);
            }
            captions->resizeSection(4, captions->sectionSize(4) + 60); // the user widens a column
        }
    };

    // Insulation: "厚δmm" over a V and an S column whose values are δ's.
    f.window->showTopic(u8("无缝钢管绝热刷油"));
    check("无缝钢管绝热刷油", [&](int col, const QStringList& over) {
        if (col == 1) {
            EXPECT_EQ(over, QStringList{u8("管径(mm)")});
            return;
        }
        ASSERT_EQ(over.size(), 2);
        // mid(1) drops the leading character and chopped(2) the unit, so 厚90mm gives 90.
        const double delta = over[0].mid(1).chopped(2).toDouble(); // "厚90mm"
        for (int row = 0; row < f.model()->rowCount(); ++row) {
            const double D = f.shown(row, 1).toDouble();
            // Each cell must exactly equal the library's value for the row's diameter D and this
            // δ: the insulation volume under V, otherwise the painted area.
            EXPECT_EQ(f.shown(row, col), over[1] == u8("V体积") ? handbook::insulationVolume(D, delta)
                                                                 : handbook::paintedArea(D, delta))
                << col << " " << row;
        }
    });

    // Plastic fittings: each size's prices under its size. The estimator
    // types a price per size into a row of each part (the size itself).
    f.window->showTopic(u8("塑料管件信息价"));
    for (int col = 2; col < f.model()->columnCount(); ++col)
        for (int row : {1, 10}) {
            // mid(2) drops the first two characters of the caption, so DN20 gives 20.
            const QString size = f.header()->cellAt(0, col).text.mid(2);
            ASSERT_TRUE(f.model()->setData(f.model()->index(row, col), size, Qt::EditRole));
        }
    check("塑料管件信息价", [&](int col, const QStringList& over) {
        ASSERT_EQ(over.size(), 1);
        if (col == 1) {
            EXPECT_EQ(over[0], u8("管材名称"));
            return;
        }
        for (int row : {1, 10})
            EXPECT_EQ(u8("DN") + f.shown(row, col), over[0]) << row;
    });
}

TEST(HandbookWindow, PricesAreTypedSavedAndReadBack) {
    HandbookFixture f;
    f.open();
    f.window->showTopic(u8("室内外焊接钢管管件"));
    QTableView* table = f.view();
    EXPECT_EQ(f.shown(1, 2), u8("-")); // no price yet
    // The size column is read-only and setData refuses it; the price column accepts edits.
    EXPECT_FALSE(f.model()->flags(f.model()->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(f.model()->flags(f.model()->index(1, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.model()->setData(f.model()->index(1, 1), u8("DN21"), Qt::EditRole));

    // Typed as the estimator types: a digit starts the editor, letters are refused.
    table->setFocus();
    table->setCurrentIndex(f.model()->index(1, 2)); // DN20, 室外
    // A digit key on the table opens an editor that starts with that digit and takes focus.
    QTest::keyClick(table, Qt::Key_3);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, table);
    // y and x are refused, leaving 3.5.
    QTest::keyClicks(editor, u8("y.5x"));
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_COMPARE waits for the commit to reach the model.
    QTRY_COMPARE(f.shown(1, 2), u8("3.5"));
    // Each saved price is one GBK line of topic, size, column caption and value, tab separated and
    // ending in CRLF.
    const QByteArray line = toGbk(u8("室内外焊接钢管管件\tDN20\t室外管件单价(元)\t3.5\r\n"));
    EXPECT_EQ(readFile(f.prices), line);

    f.window->showTopic(u8("镀锌钢管")); // a weight table's prices start empty, not "-"
    EXPECT_EQ(f.shown(5, 3), QString());
    ASSERT_TRUE(f.model()->setData(f.model()->index(5, 3), u8("4.85"), Qt::EditRole));

    // Delete clears a price; a quoted one cleared stays cleared.
    f.window->showTopic(u8("室内外镀锌钢管管件"));
    EXPECT_EQ(f.shown(0, 2), u8("0.62"));
    table->setCurrentIndex(f.model()->index(0, 2));
    // Delete clears the quoted 0.62, which then shows as '-', and no message appears.
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(f.shown(0, 2), u8("-"));
    EXPECT_TRUE(f.messages.shown.isEmpty());

    // A new window reads them back.
    f.open();
    f.window->showTopic(u8("室内外焊接钢管管件"));
    EXPECT_EQ(f.shown(1, 2), u8("3.5"));
    f.window->showTopic(u8("室内外镀锌钢管管件"));
    // Stays '-' rather than returning to 0.62, so a cleared price is saved as well.
    EXPECT_EQ(f.shown(0, 2), u8("-"));
    EXPECT_EQ(f.shown(0, 3), u8("0.72"));
    f.window->showTopic(u8("镀锌钢管"));
    EXPECT_EQ(f.shown(5, 3), u8("4.85"));
}

TEST(HandbookWindow, ADamagedPricesFileIsToldAndKeptUntilTheUserAgrees) {
    HandbookFixture f;
    // The second line is separated by spaces instead of tabs, so it cannot be split into the four
    // fields.
    const QByteArray damaged = toGbk(u8("镀锌钢管\tDN50\t市场价(元/kg)\t4.85\r\n镀锌钢管 DN65 5.10\r\n"));
    {
        QFile file(f.prices);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    f.open();
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].icon, Messages::Warning);
    EXPECT_TRUE(f.messages.shown[0].text.contains(QDir::toNativeSeparators(f.prices)));
    EXPECT_TRUE(f.messages.shown[0].text.contains(u8("第 2 行")));
    f.window->showTopic(u8("镀锌钢管"));
    EXPECT_EQ(f.shown(5, 3), u8("4.85")); // what was read before the damage

    // An edit asks before replacing the file; closing the question keeps it.
    ASSERT_TRUE(f.model()->setData(f.model()->index(6, 3), u8("5.10"), Qt::EditRole));
    ASSERT_EQ(f.messages.shown.size(), 2);
    // With no answer queued the question goes unanswered and the file stays untouched, yet the
    // edit holds in the model.
    EXPECT_EQ(f.messages.shown[1].buttons, Messages::YesNo);
    EXPECT_EQ(readFile(f.prices), damaged);
    EXPECT_EQ(f.shown(6, 3), u8("5.10"));

    // With Yes queued, the next edit replaces the file and keeps a copy of the old one.
    f.messages.answers.push_back(Messages::Yes);
    ASSERT_TRUE(f.model()->setData(f.model()->index(7, 3), u8("5.30"), Qt::EditRole));
    QStringList files = QDir(f.dir.path()).entryList(QDir::Files);
    files.removeAll(u8("手册价格.txt"));
    // Exactly one other file exists, the copy, and it holds the damaged bytes.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(readFile(f.dir.filePath(files[0])), damaged);
    const handbookprices::ReadResult saved = handbookprices::load(f.prices);
    EXPECT_TRUE(saved.ok());
    // The new file loads cleanly with three prices: the one read before the damage and the two
    // edits.
    EXPECT_EQ(saved.prices.cells().size(), 3u);
}
