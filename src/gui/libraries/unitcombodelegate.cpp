/*
 * Gives one column of a view an editable drop-down of units. Every other column, and any editor
 * that is not a combo box, falls back to the standard delegate in each of the three methods. Text
 * that is not in the list is shown and stored as typed.
 */
#include "gui/libraries/unitcombodelegate.h"

#include <QComboBox>
#include <QLineEdit>

namespace quantor {

QWidget* UnitComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    if (index.column() != m_column)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // NoInsert keeps typed text out of the drop-down; it is still stored through currentText.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(10);
    box->addItems(m_units);
    return box;
}

void UnitComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || index.column() != m_column) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    // findText gives -1 for a text not in the list (an empty cell included), so no entry is
    // picked. setEditText then shows the cell's text anyway.
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

void UnitComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || index.column() != m_column) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // In an editable box, currentText is the edit text, so a typed unit is stored as it stands.
    model->setData(index, box->currentText(), Qt::EditRole);
}

} // namespace quantor
