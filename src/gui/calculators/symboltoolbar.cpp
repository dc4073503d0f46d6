/*
 * Both widgets resolve the active sheets through m_source each time they act, never keeping a
 * grid. The toolbar turns every configured symbol button into an action that inserts its text into
 * the active grid. The combo box refills with the detail sheet's headings whenever it opens and
 * moves to the chosen heading's row.
 */
#include "gui/calculators/symboltoolbar.h"

#include "engine/calculators/inputaids.h"
#include "engine/document/columns.h"
#include "gui/editing/textinsertion.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

SymbolToolBar::SymbolToolBar(ActiveSheetsSource source, QWidget* parent)
    : QToolBar(u"符号"_s, parent), m_source(std::move(source)) {
    setObjectName(u"符号"_s);
    for (const inputaids::SymbolButton& b : inputaids::toolbarButtons()) {
        QAction* action = addAction(b.caption);
        action->setData(b.inserts);
        // b is captured by value, so each action keeps its own insert text and pair flag.
        connect(action, &QAction::triggered, this, [this, b] {
            const ActiveSheets active = m_source ? m_source() : ActiveSheets{};
            if (active.activeGrid)
                insertText(*active.activeGrid, b.inserts, b.pair);
        });
        if (QWidget* w = widgetForAction(action))
            w->setFocusPolicy(Qt::NoFocus);
    }
}

HeadingComboBox::HeadingComboBox(ActiveSheetsSource source, QWidget* parent)
    : QComboBox(parent), m_source(std::move(source)) {
    setObjectName(u"项目分类"_s);
    setToolTip(u"项目分类"_s);
    setFixedWidth(70);
    connect(this, &QComboBox::activated, this, &HeadingComboBox::jumpTo);
}

void HeadingComboBox::refill() {
    clear();
    const ActiveSheets active = m_source ? m_source() : ActiveSheets{};
    if (active.detailGrid && active.detailGrid->sheet())
        for (const inputaids::Heading& h : inputaids::headings(*active.detailGrid->sheet()))
            addItem(h.text, h.row);
}

void HeadingComboBox::showPopup() {
    refill();
    QComboBox::showPopup();
}

void HeadingComboBox::jumpTo(int index) {
    const ActiveSheets active = m_source ? m_source() : ActiveSheets{};
    SheetGrid* grid = active.detailGrid;
    const int row = itemData(index).toInt();
    // A missing grid or sheet, or a row outside 1 to rowCount - 1, ends the jump.
    if (!grid || !grid->sheet() || row < 1 || row >= grid->sheet()->rowCount())
        return;
    // Example: row 5 scrolls so that row 4 is at the top; with three fixed rows, row 2 scrolls to
    // row 3, never into the fixed rows.
    grid->scrollToRow(std::max(row - 1, grid->sheet()->fixedRows()));
    grid->setCurrentCell(detailcol::Name, row);
}

} // namespace quantor
