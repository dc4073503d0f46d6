/*
 * Builds the three pages of the bracket calculator and recomputes a page's steel weight when one
 * of its watched inputs changes. Each calculation reads the page's widgets into a
 * BracketCalculator request, passes it to the single m_calc member and shows the answer through
 * BracketCalculator::weightText. Text boxes are watched by this window's eventFilter, which
 * recomputes on each key release. Grids recompute on cellChanged, and radio buttons recompute on
 * clicked. Every input and result widget gets an object name, so it can be found with findChild.
 */
#include "gui/calculators/bracketcalculatorwindow.h"

#include "gui/calculators/activesheets.h"
#include "gui/calculators/supportdiagram.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

namespace {

// Read-only with no focus, so Tab passes over the result and the estimator cannot type over a
// computed weight.
QLineEdit* resultField(const QString& name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// An editable box with optional starting text and no validator: whatever is typed reaches the
// calculator as text.
QLineEdit* numberBox(const QString& name, const QString& text = {}) {
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    return e;
}

// A small grid with captions in row 0 and the keys of column 0 read-only.
QTableWidget* lengthGrid(const QString& name, const QStringList& captions, const QStringList& keys,
                         bool keysEditable) {
    // One row per key plus row 0 for the captions; three keys give four rows.
    auto* t = new QTableWidget(int(keys.size()) + 1, 3);
    t->setObjectName(name);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    for (int col = 0; col < 3; ++col) {
        auto* item = new QTableWidgetItem(captions[col]);
        // ItemIsEnabled alone leaves a caption visible but neither selectable nor editable.
        item->setFlags(Qt::ItemIsEnabled);
        t->setItem(0, col, item);
    }
    for (int i = 0; i < keys.size(); ++i) {
        auto* item = new QTableWidgetItem(keys[i]);
        // Keys are locked only when keysEditable is false; the tray page passes true so its widths
        // can be retyped.
        if (!keysEditable)
            item->setFlags(Qt::ItemIsEnabled);
        t->setItem(i + 1, 0, item);
        // Each length cell starts as an empty item, so edits change an existing item and cell()
        // reads an empty string.
        t->setItem(i + 1, 1, new QTableWidgetItem);
        t->setItem(i + 1, 2, new QTableWidgetItem);
    }
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
}

// A missing item reads as an empty string, which the calculator treats like any other unreadable
// number.
QString cell(const QTableWidget* t, int row, int col) {
    const QTableWidgetItem* item = t->item(row, col);
    return item ? item->text() : QString();
}

} // namespace

BracketCalculatorWindow::BracketCalculatorWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(u"支架计算"_s);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(makePipeRunPage(), u"管道支架"_s);
    m_tabs->addTab(makePipeSetPage(), u"管道支架II"_s);
    m_tabs->addTab(makeTrayPage(), u"桥架支架"_s);
    layout->addWidget(m_tabs);
    // Sized before centring, so centreOnScreen works from the final size.
    resize(460, 480);
    centreOnScreen(*this);
}

QWidget* BracketCalculatorWindow::makePipeRunPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_diameter = new QComboBox;
    m_diameter->setObjectName(u"diameter"_s);
    // Only sizes with an outer diameter of at least 45 are offered, in pipeSizes() order; the
    // displayed name is what calculatePipeRun passes on as the diameter.
    for (const brackets::PipeSize& p : brackets::pipeSizes())
        if (p.outerDiameter >= 45) // this page lists DN40 to DN150
            m_diameter->addItem(QString::fromUtf16(p.name));
    form->addRow(u"管道直径："_s, m_diameter);
    m_length = numberBox(u"length"_s);
    form->addRow(u"管道长度(m)："_s, m_length);
    m_steel = new QComboBox;
    m_steel->setObjectName(u"steel"_s);
    m_steel->addItems({u"角钢∠30×3"_s, u"角钢∠40×4"_s, u"角钢∠50×5"_s});
    // Starts with no steel chosen; calculatePipeRun then sends an empty steel string instead of
    // the first entry.
    m_steel->setCurrentIndex(-1);
    form->addRow(u"支架材料："_s, m_steel);
    m_distance = numberBox(u"distance"_s, u"0.6"_s);
    form->addRow(u"距顶(m) ："_s, m_distance);

    auto* types = new QGroupBox(u"支架类型"_s);
    auto* typeLayout = new QVBoxLayout(types);
    m_doubleArm = new QRadioButton(u"吸顶式双臂支架"_s);
    m_doubleArm->setObjectName(u"doubleArm"_s);
    m_doubleArm->setChecked(true);
    auto* single = new QRadioButton(u"吸顶式单臂支架"_s);
    single->setObjectName(u"singleArm"_s);
    typeLayout->addWidget(m_doubleArm);
    typeLayout->addWidget(single);
    // Each type shows its own picture while it is chosen.
    auto* diagram = new SupportDiagram;
    typeLayout->addWidget(diagram);
    // With both buttons in one group box they are auto-exclusive, so following the double-arm
    // button's toggled signal catches every change of type, whether it is checked or unchecked.
    connect(m_doubleArm, &QRadioButton::toggled, diagram, [diagram](bool on) {
        diagram->setArm(on ? brackets::ArmForm::Double : brackets::ArmForm::Single);
    });
    form->addRow(types);
    m_runWeight = resultField(u"runWeight"_s);
    form->addRow(u"支架重量(kg)："_s, m_runWeight);

    m_length->installEventFilter(this);
    // clicked, unlike toggled, fires only on the user's click, not on setChecked, so building the
    // page computes nothing.
    connect(m_doubleArm, &QRadioButton::clicked, this, &BracketCalculatorWindow::calculatePipeRun);
    connect(single, &QRadioButton::clicked, this, &BracketCalculatorWindow::calculatePipeRun);
    return page;
}

QWidget* BracketCalculatorWindow::makePipeSetPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QStringList sizes;
    for (const brackets::PipeSize& p : brackets::pipeSizes())
        sizes.push_back(QString::fromUtf16(p.name));
    // All pipe sizes are listed, and their names are locked. The calculator receives only the two
    // lengths per row, so it relies on row order matching pipeSizes().
    m_pipes = lengthGrid(u"pipes"_s, {u"管径"_s, u"水平长度(m)"_s, u"垂直长度(m)"_s}, sizes, false);
    layout->addWidget(m_pipes);
    auto* form = new QFormLayout;
    m_setDistance = numberBox(u"setDistance"_s, u"0.6"_s);
    form->addRow(u"管道距顶高度(m)："_s, m_setDistance);
    m_storey = numberBox(u"storey"_s, u"3.3"_s);
    form->addRow(u"层高(m)："_s, m_storey);
    m_setWeight = resultField(u"setWeight"_s);
    form->addRow(u"支架总重量(Kg) ："_s, m_setWeight);
    layout->addLayout(form);
    auto* note =
        new QLabel(u"支架材料说明：DN15-25 角钢30×3 DN32-70 角钢40×4 DN80-150 角钢50×5 "
                   u"管径对应的支架间距(m)分别为：2.5  3  3.5  4  4.5  5  6  6  6.5  7  8"_s);
    note->setWordWrap(true);
    layout->addWidget(note);

    // Connected only after lengthGrid has filled every item, so building the grid triggers no
    // calculation.
    connect(m_pipes, &QTableWidget::cellChanged, this, &BracketCalculatorWindow::calculatePipeSet);
    m_setDistance->installEventFilter(this);
    m_storey->installEventFilter(this);
    return page;
}

QWidget* BracketCalculatorWindow::makeTrayPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QStringList widths;
    for (const brackets::TraySize& t : brackets::traySizes())
        widths.push_back(QString::number(t.width));
    m_trays = lengthGrid(u"trays"_s, {u"桥架宽度(mm)"_s, u"水平长度(m)"_s, u"垂直长度(m)"_s},
                         widths, true);
    layout->addWidget(m_trays);
    auto* form = new QFormLayout;
    m_trayDistance = numberBox(u"trayDistance"_s, u"0.6"_s);
    form->addRow(u"距顶高度(m)："_s, m_trayDistance);
    auto* types = new QGroupBox(u"支架类型"_s);
    auto* typeLayout = new QVBoxLayout(types);
    m_rodHanger = new QRadioButton(u"通丝螺杆吊臂支架"_s);
    m_rodHanger->setObjectName(u"rodHanger"_s);
    m_rodHanger->setChecked(true);
    auto* angle = new QRadioButton(u"等边角钢支架"_s);
    angle->setObjectName(u"angleSteel"_s);
    typeLayout->addWidget(m_rodHanger);
    typeLayout->addWidget(angle);
    form->addRow(types);
    m_trayWeight = resultField(u"trayWeight"_s);
    form->addRow(u"支架总重量(Kg)："_s, m_trayWeight);
    layout->addLayout(form);
    auto* note = new QLabel(u"支架材料说明：200及以下：螺杆使用6mm,角钢30×3,300-400：\r"
                            u"螺杆使用8mm,角钢40×4；500～800：螺杆使用10mm，角钢50×5\r"
                            u"1000：螺杆使用12mm，角钢63×6"_s);
    layout->addWidget(note);

    // As on the pipe-set page, the connection follows the grid's filling, so only later edits
    // recompute.
    connect(m_trays, &QTableWidget::cellChanged, this, &BracketCalculatorWindow::calculateTrays);
    connect(m_rodHanger, &QRadioButton::clicked, this, &BracketCalculatorWindow::calculateTrays);
    connect(angle, &QRadioButton::clicked, this, &BracketCalculatorWindow::calculateTrays);
    m_trayDistance->installEventFilter(this);
    return page;
}

// Only the watched boxes are ever installed here; every other object falls through to the base
// filter untouched.
bool BracketCalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The results follow a key released in the text boxes, as typed.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == m_length)
            calculatePipeRun();
        else if (watched == m_setDistance || watched == m_storey)
            calculatePipeSet();
        else if (watched == m_trayDistance)
            calculateTrays();
    }
    // The base implementation does not stop the event, so the box still receives every key.
    return QWidget::eventFilter(watched, event);
}

void BracketCalculatorWindow::calculatePipeRun() {
    BracketCalculator::PipeRun run;
    run.diameter = m_diameter->currentText();
    // currentText() is not used when nothing is chosen, so no steel reads as an empty string.
    run.steel = m_steel->currentIndex() >= 0 ? m_steel->currentText() : QString();
    run.length = m_length->text();
    run.ceilingDistance = m_distance->text();
    run.arm = m_doubleArm->isChecked() ? brackets::ArmForm::Double : brackets::ArmForm::Single;
    m_runWeight->setText(BracketCalculator::weightText(m_calc.pipeRun(run)));
}

void BracketCalculatorWindow::calculatePipeSet() {
    QList<BracketCalculator::Lengths> rows;
    // Starts at row 1 to skip the captions; one Lengths entry is added per pipe size, empty cells
    // included.
    for (int row = 1; row < m_pipes->rowCount(); ++row)
        rows.push_back({cell(m_pipes, row, 1), cell(m_pipes, row, 2)});
    m_setWeight->setText(BracketCalculator::weightText(
        m_calc.pipeSet(rows, m_setDistance->text(), m_storey->text())));
}

void BracketCalculatorWindow::calculateTrays() {
    m_trayWeight->clear();
    QList<BracketCalculator::TrayRow> rows;
    for (int row = 1; row < m_trays->rowCount(); ++row)
        rows.push_back({cell(m_trays, row, 0), cell(m_trays, row, 1), cell(m_trays, row, 2)});
    const auto type = m_rodHanger->isChecked() ? BracketCalculator::TraySupport::RodHanger
                                               : BracketCalculator::TraySupport::AngleSteel;
    // The type follows whichever radio button is checked; m_rodHanger starts checked.
    m_trayWeight->setText(
        BracketCalculator::weightText(m_calc.trays(rows, m_trayDistance->text(), type)));
}

} // namespace quantor
