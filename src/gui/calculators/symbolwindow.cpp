/*
 * Offers symbols from a fixed grid and from a list of named special characters. Picking either
 * makes it the current symbol shown at the top, and the insert button puts that symbol into the
 * active grid. The active sheets are fetched from m_source at each insertion, so every insertion
 * goes to whichever grid is active at that moment.
 */
#include "gui/calculators/symbolwindow.h"

#include "engine/calculators/inputaids.h"
#include "gui/editing/textinsertion.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

SymbolWindow::SymbolWindow(ActiveSheetsSource source, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_source(std::move(source)) {
    setWindowTitle(u"符号"_s);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"当前符号："_s));
    m_shown = new QLabel;
    m_shown->setObjectName(u"current"_s);
    top->addWidget(m_shown);
    top->addStretch();
    layout->addLayout(top);

    auto* tabs = new QTabWidget;
    m_grid = new QTableWidget(inputaids::SymbolRows, inputaids::SymbolColumns);
    m_grid->setObjectName(u"symbols"_s);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setMinimumSectionSize(25);
    m_grid->verticalHeader()->setMinimumSectionSize(25);
    m_grid->horizontalHeader()->setDefaultSectionSize(25);
    m_grid->verticalHeader()->setDefaultSectionSize(25);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    const QStringList symbols = inputaids::symbolTable();
    for (int i = 0; i < symbols.size(); ++i) {
        auto* item = new QTableWidgetItem(symbols[i]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
        // Symbols fill the grid row by row: with ten columns, for instance, symbol 23 lands at row
        // 2, column 3.
        m_grid->setItem(i / inputaids::SymbolColumns, i % inputaids::SymbolColumns, item);
    }
    // The fixed size is the cells at 25 pixels each plus 4 pixels in each direction.
    m_grid->setFixedSize(25 * inputaids::SymbolColumns + 4, 25 * inputaids::SymbolRows + 4);
    tabs->addTab(m_grid, u"符号(&S)"_s);

    auto* specialPage = new QWidget;
    auto* specialLayout = new QVBoxLayout(specialPage);
    auto* label = new QLabel(u"字符(&S)"_s);
    m_special = new QListWidget;
    m_special->setObjectName(u"special"_s);
    label->setBuddy(m_special);
    for (const inputaids::SpecialSymbol& s : inputaids::specialSymbols()) {
        auto* item = new QListWidgetItem(s.symbol + u"\t"_s + s.name, m_special);
        // The item shows the symbol, a tab and the name, but its user data holds the symbol alone,
        // which is what gets inserted.
        item->setData(Qt::UserRole, s.symbol);
    }
    specialLayout->addWidget(label);
    specialLayout->addWidget(m_special);
    tabs->addTab(specialPage, u"特殊符号(&P)"_s);
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* insert = new QPushButton(u"插入(&I)"_s);
    insert->setObjectName(u"insert"_s);
    auto* close = new QPushButton(u"关闭(&C)"_s);
    buttons->addWidget(insert);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // currentCellChanged fires only when the current cell moves, and empty cells beyond the symbol
    // list leave the current symbol unchanged.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (const QTableWidgetItem* item = m_grid->item(row, col))
            setCurrentSymbol(item->text());
    });
    // The list reacts to clicks, not to keyboard moves through it.
    connect(m_special, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        setCurrentSymbol(item->data(Qt::UserRole).toString());
    });
    connect(insert, &QPushButton::clicked, this, &SymbolWindow::insertCurrent);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    adjustSize();
    centreOnScreen(*this);
}

void SymbolWindow::setCurrentSymbol(const QString& symbol) {
    m_current = symbol;
    m_shown->setText(symbol);
}

void SymbolWindow::insertCurrent() {
    const ActiveSheets active = m_source ? m_source() : ActiveSheets{};
    // Nothing is inserted while no grid is active or before any symbol has been picked.
    if (!active.activeGrid || m_current.isEmpty())
        return;
    // Unlike the toolbar buttons, which pass each button's own pair flag, symbols from this window
    // always pass false.
    insertText(*active.activeGrid, m_current, false);
}

} // namespace quantor
