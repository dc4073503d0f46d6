/*
 * Builds one tab per page from painting::pages(), each a grid with a caption row followed by rows
 * of key, editable amount and value, and totals the current tab on demand. calculate reads the
 * amount and value texts of every data row, takes the quantity from the radio buttons, and passes
 * both with the thickness text to painting::total. It then writes either the total or the failing
 * row into the result label. updateEnabling keeps the options in step with the current tab and the
 * checked radio button.
 */
#include "gui/calculators/paintinginsulationwindow.h"

#include "engine/calculators/calculatortexts.h"
#include "engine/calculators/paintingtables.h"
#include "engine/sheet/numberformat.h"
#include "gui/calculators/activesheets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

namespace {

// Row 0 holds the captions and rows 1 to rowCount - 1 the data; column 0 is the key, column 1 the
// amount the user types, column 2 the value.
QTableWidget* pageGrid(const PaintingPage& page) {
    const int columns = int(page.captions.size());
    auto* t = new QTableWidget(page.rowCount, columns);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    for (int col = 0; col < columns; ++col) {
        auto* item = new QTableWidgetItem(page.captions[col]);
        // Caption items are only enabled, so they can be neither selected nor edited.
        item->setFlags(Qt::ItemIsEnabled);
        t->setItem(0, col, item);
        // Widths are set only for columns that have one listed; the rest keep the default width.
        if (col < page.columnWidths.size())
            t->setColumnWidth(col, page.columnWidths[col]);
    }
    const QBrush readOnly = QToolTip::palette().brush(QPalette::ToolTipBase);
    for (int row = 1; row < page.rowCount; ++row) {
        // Grid rows past the listed entries get empty key and value texts, leaving blank rows.
        const auto entry =
            row - 1 < page.rows.size() ? page.rows[row - 1] : QPair<QString, QString>();
        auto* key = new QTableWidgetItem(entry.first);
        key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        t->setItem(row, 0, key);
        // The amount item keeps the default item flags, so it is always editable.
        auto* amount = new QTableWidgetItem;
        amount->setTextAlignment(Qt::AlignCenter);
        t->setItem(row, 1, amount);
        auto* value = new QTableWidgetItem(entry.second);
        value->setTextAlignment(Qt::AlignCenter);
        if (page.valuesReadOnly) {
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Read-only values take the tooltip background so they stand apart from the editable
            // cells.
            value->setBackground(readOnly);
        }
        t->setItem(row, 2, value);
    }
    return t;
}

} // namespace

PaintingInsulationWindow::PaintingInsulationWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(u"保温、刷油计算"_s);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"pages"_s);
    for (const PaintingPage& page : painting::pages()) {
        QTableWidget* grid = pageGrid(page);
        grid->setObjectName(page.caption);
        m_grids.push_back(grid);
        m_tabs->addTab(grid, page.caption);
    }
    layout->addWidget(m_tabs);

    auto* options = new QHBoxLayout;
    m_before = new QRadioButton(u"保温前面积"_s);
    m_before->setObjectName(u"before"_s);
    m_before->setChecked(true);
    m_after = new QRadioButton(u"保温后面积"_s);
    m_after->setObjectName(u"after"_s);
    m_volume = new QRadioButton(u"保护层体积"_s);
    m_volume->setObjectName(u"volume"_s);
    m_thicknessLabel = new QLabel(u"保温厚度："_s);
    m_thickness = new QComboBox;
    m_thickness->setObjectName(u"thickness"_s);
    m_thickness->setEditable(true);
    m_thickness->addItems(calctext::InsulationThicknesses());
    m_thickness->setCurrentText(u"20"_s);
    // Digits and the decimal point only, typed or pasted alike.
    m_thickness->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), m_thickness));
    auto* calculateButton = new QPushButton(u"计算(&S)"_s);
    calculateButton->setObjectName(u"calculate"_s);
    for (QWidget* w : {static_cast<QWidget*>(m_before), static_cast<QWidget*>(m_after),
                       static_cast<QWidget*>(m_volume), static_cast<QWidget*>(m_thicknessLabel),
                       static_cast<QWidget*>(m_thickness), static_cast<QWidget*>(calculateButton)})
        options->addWidget(w);
    layout->addLayout(options);
    m_result = new QLabel;
    m_result->setObjectName(u"result"_s);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_result);

    for (QRadioButton* r : {m_before, m_after, m_volume})
        connect(r, &QRadioButton::toggled, this, &PaintingInsulationWindow::updateEnabling);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PaintingInsulationWindow::updateEnabling);
    connect(calculateButton, &QPushButton::clicked, this, &PaintingInsulationWindow::calculate);
    updateEnabling();
    resize(480, 460);
    centreOnScreen(*this);
}

void PaintingInsulationWindow::updateEnabling() {
    // The last tab is treated as the radiator page, where the quantity choices do not apply.
    const bool radiators = m_tabs->currentIndex() == m_tabs->count() - 1;
    for (QRadioButton* r : {m_before, m_after, m_volume})
        r->setEnabled(!radiators);
    // Thickness is used only for the after-insulation area and the protective-layer volume, so it
    // is disabled while before-insulation is checked.
    m_thicknessLabel->setEnabled(!radiators && !m_before->isChecked());
    m_thickness->setEnabled(!radiators && !m_before->isChecked());
}

void PaintingInsulationWindow::calculate() {
    const int index = m_tabs->currentIndex();
    // The index is checked against a fresh painting::pages() list; m_grids was filled in that
    // list's order in the constructor, so both must agree.
    const QList<PaintingPage> pages = painting::pages();
    if (index < 0 || index >= pages.size())
        return;
    const QTableWidget* grid = m_grids[index];
    QList<painting::Entry> entries;
    for (int row = 1; row < grid->rowCount(); ++row) {
        const QTableWidgetItem* amount = grid->item(row, 1);
        const QTableWidgetItem* value = grid->item(row, 2);
        // Entry i comes from grid row i + 1; a missing item yields an empty text.
        entries.push_back({amount ? amount->text() : QString(), value ? value->text() : QString()});
    }
    // On the radiator tab the disabled radio buttons still decide the quantity passed on; the
    // label below ignores it for that kind.
    const auto quantity = m_before->isChecked()  ? painting::Quantity::AreaBeforeInsulation
                          : m_after->isChecked() ? painting::Quantity::AreaAfterInsulation
                                                 : painting::Quantity::ProtectiveLayerVolume;
    int bad = -1;
    const PaintingPage::Kind kind = pages[index].kind;
    const auto total = painting::total(kind, entries, quantity, m_thickness->currentText(), &bad);
    if (!total) {
        // bad is the failing entry's index, so bad + 1 numbers the data rows from one under the
        // caption row; when total fails with bad still at -1, the thickness or the values as a
        // whole are named.
        m_result->setText(bad >= 0 ? u"第%1行的数值不正确。"_s.arg(bad + 1)
                                   : u"保温厚度或数值不正确。"_s);
        return;
    }
    // Only a pipe page's protective-layer volume is given in cubic metres; every other result is
    // reported in square metres.
    const bool volume =
        kind == PaintingPage::Pipe && quantity == painting::Quantity::ProtectiveLayerVolume;
    const QString what = kind == PaintingPage::Radiator                         ? u"散热面积"_s
                         : quantity == painting::Quantity::AreaBeforeInsulation ? u"保温前面积"_s
                         : quantity == painting::Quantity::AreaAfterInsulation ? u"保温后面积"_s
                                                                               : u"保护层体积"_s;
    m_result->setText(what + u"："_s + formatNumber(*total, NumberPattern(3)) +
                      (volume ? u" m3"_s : u" m2"_s));
}

} // namespace quantor
