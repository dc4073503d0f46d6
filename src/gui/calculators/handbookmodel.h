#pragma once

#include "engine/calculators/handbook.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace quantor {

// The data rows of one handbook table for the handbook's view (its caption
// rows are the view's header, HandbookHeader). Only price cells can be
// edited: an edit that is a price goes into the table and is announced
// with priceEdited, anything else is refused. An empty price shows as the
// table's emptyPrice ("-" in the price lists).
class HandbookModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(const HandbookTable& table);
    const HandbookTable& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void priceEdited(const HandbookPriceCell& cell, const QString& value);

private:
    int tableRow(const QModelIndex& index) const { return index.row() + m_table.captionRows; }

    HandbookTable m_table;
};

// The editor of a price cell: digits and one decimal point.
class HandbookPriceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

} // namespace quantor
