#include "gui/calculators/bracketcalculatorwindow.h"
#include "gui/calculators/handbookwindow.h"
#include "gui/calculators/paintinginsulationwindow.h"
#include "gui/calculators/supportdiagram.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromUtf8(name));
    EXPECT_TRUE(c) << name;
    return c;
}

} // namespace

TEST(BracketWindow, ResultsFollowTheInputs) {
    BracketCalculatorWindow window;
    child<QComboBox>(window, "diameter")->setCurrentText(u8("DN50"));
    child<QComboBox>(window, "steel")->setCurrentText(u8("角钢∠40×4"));
    auto* length = child<QLineEdit>(window, "length");
    length->setText(u8("20"));
    QTest::keyRelease(length, Qt::Key_0);
    EXPECT_EQ(child<QLineEdit>(window, "runWeight")->text(), u8("19.546"));
    auto* diagram = child<SupportDiagram>(window, "supportDiagram");
    EXPECT_EQ(diagram->arm(), brackets::ArmForm::Double);
    child<QRadioButton>(window, "singleArm")->click();
    EXPECT_EQ(diagram->arm(), brackets::ArmForm::Single);
    EXPECT_EQ(child<QLineEdit>(window, "runWeight")->text(), u8("8.338")); // 5 × 0.6885 × 2.422

    auto* pipes = child<QTableWidget>(window, "pipes");
    EXPECT_EQ(pipes->item(6, 0)->text(), u8("DN50"));
    pipes->item(6, 1)->setText(u8("20"));
    EXPECT_EQ(child<QLineEdit>(window, "setWeight")->text(), u8("19.546"));

    auto* trays = child<QTableWidget>(window, "trays");
    EXPECT_EQ(trays->item(9, 0)->text(), u8("1000"));
    trays->item(1, 2)->setText(u8("10")); // hanger: vertical lengths are ignored
    EXPECT_EQ(child<QLineEdit>(window, "trayWeight")->text(), u8("0"));
    trays->item(1, 1)->setText(u8("1"));
    EXPECT_EQ(child<QLineEdit>(window, "trayWeight")->text(), u8("0.701")); // 0.3×1.373 + 1.3×0.222
}

TEST(PaintingWindow, EnablingAndTotals) {
    PaintingInsulationWindow window;
    auto* thickness = child<QComboBox>(window, "thickness");
    auto* pages = child<QTabWidget>(window, "pages");
    EXPECT_FALSE(thickness->isEnabled());
    child<QRadioButton>(window, "volume")->setChecked(true);
    EXPECT_TRUE(thickness->isEnabled());
    pages->setCurrentIndex(4);
    EXPECT_FALSE(thickness->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(window, "before")->isEnabled());
    pages->setCurrentIndex(0);
    EXPECT_TRUE(thickness->isEnabled());

    thickness->setCurrentText(QString());
    QTest::keyClicks(thickness->lineEdit(), u8("2a0.x5"));
    EXPECT_EQ(thickness->currentText(), u8("20.5"));

    auto* welded = child<QTableWidget>(window, "焊接钢管");
    EXPECT_EQ(welded->item(0, 2)->text(), u8("外径(mm)"));
    EXPECT_EQ(welded->item(1, 2)->text(), u8("17.0"));
    EXPECT_FALSE(welded->item(1, 2)->flags() & Qt::ItemIsEditable);
    child<QRadioButton>(window, "before")->setChecked(true);
    welded->item(7, 1)->setText(u8("100")); // DN50, 60.0 mm
    child<QPushButton>(window, "calculate")->click();
    EXPECT_EQ(child<QLabel>(window, "result")->text(), u8("保温前面积：18.85 m2"));
    welded->item(8, 1)->setText(u8("十米"));
    child<QPushButton>(window, "calculate")->click();
    EXPECT_EQ(child<QLabel>(window, "result")->text(), u8("第8行的数值不正确。"));
}

TEST(HandbookWindow, TopicsFillTheTable) {
    HandbookWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* table = child<QTableWidget>(window, "table");
    auto* captions = child<QTableWidget>(window, "captions");
    auto* calculate = child<QPushButton>(window, "calculate");
    window.showTopic(u8("圆钢、方钢"));
    // The caption row stays above the scrolling data.
    EXPECT_EQ(captions->rowCount(), 1);
    EXPECT_EQ(captions->item(0, 2)->text(), u8("圆钢(Kg/m)"));
    EXPECT_EQ(table->rowCount(), 79);
    EXPECT_EQ(table->columnCount(), 5);
    EXPECT_EQ(table->item(17, 1)->text(), u8("20"));
    EXPECT_EQ(table->item(17, 2)->text(), u8("2.468"));
    EXPECT_EQ(captions->columnWidth(2), table->columnWidth(2));
    EXPECT_FALSE(calculate->isEnabled());
    EXPECT_EQ(child<QLabel>(window, "note")->text(),
              u8("圆钢每M2重量=0.00617×直径×直径    方钢每M2重量=0.00785×边宽×边宽"));

    window.showTopic(u8("无缝钢管绝热刷油"));
    EXPECT_EQ(captions->rowCount(), 2);
    EXPECT_EQ(table->rowCount(), 18);
    EXPECT_EQ(table->columnCount(), 22);
    EXPECT_EQ(captions->columnSpan(0, 2), 2);
    EXPECT_EQ(captions->rowSpan(0, 1), 2);
    window.showTopic(u8("薄钢板"));
    EXPECT_TRUE(calculate->isEnabled());

    window.showTopic(u8("工程预算手册"));
    EXPECT_TRUE(table->isHidden());
    EXPECT_TRUE(captions->isHidden());
    EXPECT_TRUE(child<QLabel>(window, "note")->text().isEmpty());
    EXPECT_FALSE(calculate->isEnabled());
}
