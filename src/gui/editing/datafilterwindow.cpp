/*
 * A single modeless window that filters a detail sheet's rows by column values. open() reuses or
 * builds the window tracked by current and points it at the sheet. setSheet rebuilds the table
 * with one line per sheet column from column 1 on, each with a tick, the caption from row 0 and an
 * editable combo of that column's choices. startFilter turns the ticked lines that have a value
 * into conditions for datafilter::apply. setSheet and done show all rows again, so a sheet is not
 * left filtered.
 */
#include "gui/editing/datafilterwindow.h"

#include "engine/app/messages.h"
#include "engine/document/columns.h"
#include "engine/editing/datafilter.h"
#include "engine/sheet/sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {
QPointer<DataFilterWindow> current;
}

DataFilterWindow* DataFilterWindow::instance() {
    return current.data();
}

DataFilterWindow* DataFilterWindow::open(Sheet& detail, Messages& messages, QWidget* parent) {
    // The constructor registers the new window in current, which the lines below use.
    if (!current)
        new DataFilterWindow(messages, parent);
    else
        current->setWindowState(current->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    current->setSheet(&detail);
    current->show();
    current->raise();
    return current;
}

DataFilterWindow::DataFilterWindow(Messages& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_table(new QTableWidget(this)) {
    current = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("数据筛选"));

    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("选中"), QStringLiteral("列名称"), QStringLiteral("内容")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto* start = new QPushButton(QStringLiteral("开始筛选"), this);
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    connect(start, &QPushButton::clicked, this, &DataFilterWindow::startFilter);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(360, 380);
}

void DataFilterWindow::setSheet(Sheet* detail) {
    // With the same sheet, the ticks and the values typed so far are kept.
    if (detail == m_sheet)
        return;
    // The filter leaves the old sheet as it found it.
    if (m_sheet)
        datafilter::showAllRows(*m_sheet);
    m_sheet = detail;
    fillLines();
}

void DataFilterWindow::fillLines() {
    const int columns = m_sheet ? m_sheet->columnCount() : 0;
    // Column 0 gets no line, so table line n stands for sheet column n + 1: a sheet with 5 columns
    // gives 4 lines, and one with 0 or 1 column gives none.
    m_table->setRowCount(std::max(0, columns - 1));
    for (int col = 1; col < columns; ++col) {
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(Qt::Unchecked);
        m_table->setItem(col - 1, 0, tick);
        // Captions come from row 0; a sheet with no rows gives blank captions.
        auto* caption = new QTableWidgetItem(m_sheet->rowCount() > 0 ? m_sheet->text(col, 0) : QString());
        caption->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(col - 1, 1, caption);
        auto* values = new QComboBox(m_table);
        values->setEditable(true);
        values->addItems(datafilter::choices(*m_sheet, col));
        // Index -1 leaves the combo blank instead of showing its first choice.
        values->setCurrentIndex(-1);
        m_table->setCellWidget(col - 1, 2, values);
    }
}

DataFilterWindow::~DataFilterWindow() = default;

void DataFilterWindow::choose(int col, const QString& value) {
    const int line = col - 1;
    // Column 0 and columns past the last line are ignored.
    if (line < 0 || line >= m_table->rowCount())
        return;
    m_table->item(line, 0)->setCheckState(Qt::Checked);
    static_cast<QComboBox*>(m_table->cellWidget(line, 2))->setCurrentText(value);
}

void DataFilterWindow::startFilter() {
    if (!m_sheet)
        return;
    // Rows hidden by an earlier run are shown first, so each filter starts from the whole sheet
    // and conditions do not pile up across runs.
    datafilter::showAllRows(*m_sheet);
    QList<datafilter::Condition> conditions;
    for (int line = 0; line < m_table->rowCount(); ++line) {
        if (m_table->item(line, 0)->checkState() != Qt::Checked)
            continue;
        const QString value =
            static_cast<QComboBox*>(m_table->cellWidget(line, 2))->currentText().trimmed();
        // A ticked line with a blank value adds no condition; if every ticked line is blank, the
        // message below appears and all rows stay shown.
        if (!value.isEmpty())
            conditions.append({line + 1, value});
    }
    if (conditions.isEmpty()) {
        m_messages.information(QStringLiteral("请选中一个“筛选列”"));
        return;
    }
    datafilter::apply(*m_sheet, conditions);
    // Puts the cursor in the formula column of row 1 when the sheet has a row after the caption
    // row.
    if (m_sheet->rowCount() > 1)
        m_sheet->setCurrentCell(detailcol::Formula, 1);
}

void DataFilterWindow::done(int result) {
    if (m_sheet)
        datafilter::showAllRows(*m_sheet);
    QDialog::done(result);
}

} // namespace quantor
