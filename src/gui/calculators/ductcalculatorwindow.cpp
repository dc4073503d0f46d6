/*
 * Builds the duct calculator's two pages from one Page layout. On 保存到表格 it turns the inputs of the
 * page showing into rows with ductRows and writes them into the active detail sheet. The source is
 * asked at click time, so the rows go to whichever document is active then. Wrong input is
 * reported through Messages before the shown page is checked. Only a document showing its detail
 * page receives rows, written through its SheetHistory and then mirrored in the grid's current
 * cell.
 */
#include "gui/calculators/ductcalculatorwindow.h"

#include "engine/app/messages.h"
#include "engine/calculators/calculatorrows.h"
#include "engine/calculators/calculatortexts.h"
#include "engine/calculators/ductcalculator.h"
#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "engine/sheet/sheet.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

DuctCalculatorWindow::DuctCalculatorWindow(ActiveSheetsSource source, Messages& messages,
                                           QWidget* parent)
    : QWidget(parent, Qt::Tool), m_source(std::move(source)), m_messages(messages) {
    setWindowTitle(u"通风管道计算"_s);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(u"通风管道面积，保温计算"_s, this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"pages"_s);
    m_tabs->addTab(makePage(m_rect, true, u"rect"_s), u" 矩形通风管 "_s);
    m_tabs->addTab(makePage(m_round, false, u"round"_s), u" 圆形通风管 "_s);
    layout->addWidget(m_tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(u"保存到表格"_s, this);
    save->setObjectName(u"save"_s);
    auto* cancel = new QPushButton(u"取消"_s, this);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &DuctCalculatorWindow::saveToSheet);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

QWidget* DuctCalculatorWindow::makePage(Page& p, bool rectangular, const QString& prefix) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Object names are prefix, a dot and the field, for example "rect.sideA" or "round.length".
    auto named = [&](QWidget* w, const QString& name) {
        w->setObjectName(prefix + u"."_s + name);
        return w;
    };

    p.material = new QComboBox;
    p.material->setEditable(true);
    p.material->addItems(calctext::DuctMaterials());
    p.material->setCurrentIndex(0);
    form->addRow(u"风管材质："_s, named(p.material, u"material"_s));

    auto* size = new QHBoxLayout;
    p.sideA = new QLineEdit;
    size->addWidget(named(p.sideA, u"sideA"_s));
    // The round page leaves sideB and perimeter null; saveToSheet reads them only when tab 0 is
    // current.
    if (rectangular) {
        size->addWidget(new QLabel(u"×"_s));
        p.sideB = new QLineEdit;
        size->addWidget(named(p.sideB, u"sideB"_s));
    }
    size->addWidget(new QLabel(u"(mm)"_s));
    form->addRow(u"风管规格："_s, size);

    p.length = new QPlainTextEdit;
    p.length->setPlaceholderText(u"风管长度计算公式，单位：米"_s);
    p.length->setToolTip(p.length->placeholderText());
    p.length->setFixedHeight(60);
    form->addRow(u"长度公式："_s, named(p.length, u"length"_s));

    p.thickness = new QComboBox;
    p.thickness->setEditable(true);
    p.thickness->addItems(calctext::InsulationThicknesses());
    // On the editable box this sets the edit text, so 20 mm is the starting thickness.
    p.thickness->setCurrentText(u"20"_s);
    form->addRow(u"保温厚度(mm)："_s, named(p.thickness, u"thickness"_s));

    if (rectangular) {
        p.perimeter = new QCheckBox(u"名称显示周长"_s);
        p.perimeter->setChecked(true);
        form->addRow(named(p.perimeter, u"perimeter"_s));
    }
    p.painting = new QCheckBox(u"计算风管刷油"_s);
    form->addRow(named(p.painting, u"painting"_s));
    p.insulation = new QCheckBox(u"计算风管保温(&B)"_s);
    form->addRow(named(p.insulation, u"insulation"_s));
    return page;
}

void DuctCalculatorWindow::saveToSheet() {
    // An empty source gives a default ActiveSheets, which has no document, so the click does
    // nothing.
    const ActiveSheets active = m_source ? m_source() : ActiveSheets{};
    if (!active.hasDocument() || !active.detailHistory)
        return;

    DuctRows out;
    // Tab 0 is the rectangular page, as added first in the constructor.
    if (m_tabs->currentIndex() == 0) {
        RectangularDuct d;
        d.material = m_rect.material->currentText();
        d.sideA = m_rect.sideA->text();
        d.sideB = m_rect.sideB->text();
        d.lengthFormula = m_rect.length->toPlainText();
        d.thickness = m_rect.thickness->currentText();
        d.perimeterInName = m_rect.perimeter->isChecked();
        d.painting = m_rect.painting->isChecked();
        d.insulation = m_rect.insulation->isChecked();
        out = ductRows(d);
    } else {
        RoundDuct d;
        d.material = m_round.material->currentText();
        // The round page's single size box is its diameter.
        d.diameter = m_round.sideA->text();
        d.lengthFormula = m_round.length->toPlainText();
        d.thickness = m_round.thickness->currentText();
        d.painting = m_round.painting->isChecked();
        d.insulation = m_round.insulation->isChecked();
        out = ductRows(d);
    }
    // Nothing is written on error; the message carries ductRows' own text.
    if (!out.ok()) {
        m_messages.information(out.error);
        return;
    }
    // Checked only after validation: a wrong input is reported even when another page is shown,
    // while valid rows are then dropped without a message.
    if (!active.detailShown())
        return;

    SheetGrid& grid = *active.detailGrid;
    // The cell being typed is committed first, so its text is stored before the calculator's rows
    // are written.
    if (grid.isEditing())
        grid.commitEditor();
    writeCalculatorRows(*active.detailHistory, out.rows);
    const Sheet& sheet = active.detailHistory->sheet();
    // The grid's current cell is set from the sheet after writing, column first, so it follows
    // wherever writeCalculatorRows left the sheet's cursor.
    grid.setCurrentCell(sheet.currentColumn(), sheet.currentRow());
}

} // namespace quantor
