#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace quantor {

// Edits one column of a view with a drop-down of units (ten shown at a
// time, none preselected for an empty cell); any other text may be typed.
// Used for the unit column of the main-material tree; the detail sheet's
// unit column uses the same list idea with unitsList().
class UnitComboDelegate : public QStyledItemDelegate {
public:
    UnitComboDelegate(int column, QStringList units, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_column(column), m_units(std::move(units)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_column;
    QStringList m_units;
};

} // namespace quantor
