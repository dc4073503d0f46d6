/*
 * Builds a check list of a sheet's columns and reads it back. The constructor adds one checkable
 * item per column from column 1 on, ticked when cellformat::isColumnShown says the column is
 * shown, and visible() returns the ticks in list order. Any change to an item sets a flag that the
 * caller reads through anyBoxClicked().
 */
#include "gui/output/columnsetupdialog.h"

#include "engine/output/format/cellformat.h"
#include "engine/sheet/sheet.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantor {

ColumnSetupDialog::ColumnSetupDialog(const Sheet& sheet, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("列配置"));
    m_list = new QListWidget;
    // The caption of a column is its cell in the last caption row.
    const int captionRow = std::max(0, sheet.fixedRows() - 1);
    // Column 0 gets no item, so item i of the list, and entry i of visible(), stands for sheet
    // column i + 1.
    for (int col = 1; col < sheet.columnCount(); ++col) {
        auto* item = new QListWidgetItem(sheet.text(col, captionRow).simplified(), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(cellformat::isColumnShown(sheet, col) ? Qt::Checked : Qt::Unchecked);
    }
    // Connected only after the items are filled, so the initial setCheckState calls do not set the
    // flag; any later change of a check does.
    connect(m_list, &QListWidget::itemChanged, this, [this] { m_clicked = true; });
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(QStringLiteral("此处选中您需要显示(或打印)的列")));
    box->addWidget(m_list);
    box->addWidget(buttons);
}

std::vector<bool> ColumnSetupDialog::visible() const {
    std::vector<bool> v;
    for (int i = 0; i < m_list->count(); ++i)
        v.push_back(m_list->item(i)->checkState() == Qt::Checked);
    return v;
}

} // namespace quantor
