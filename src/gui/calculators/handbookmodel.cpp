/*
 * Presents a HandbookTable's rows below its caption rows as a Qt table model, and lets only price
 * cells be edited. Each view row r maps to table row r + captionRows through tableRow, so every
 * method reads the table with that offset. setTable resets the whole model. setData stores an
 * accepted price in the model's copy of the table, then emits priceEdited so the price can be
 * saved elsewhere. The delegate limits what can be typed before setData checks the text again.
 */
#include "gui/calculators/handbookmodel.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace quantor {

void HandbookModel::setTable(const HandbookTable& table) {
    beginResetModel();
    m_table = table;
    endResetModel();
}

int HandbookModel::rowCount(const QModelIndex& parent) const {
    // Clamped at zero, so a table with only caption rows, or with fewer rows than captions, shows
    // no rows instead of a negative count.
    return parent.isValid() ? 0 : std::max(0, m_table.rowCount() - m_table.captionRows);
}

int HandbookModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table.columnCount;
}

QVariant HandbookModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = tableRow(index);
    const QString text = m_table.text(index.column(), row);
    switch (role) {
    case Qt::DisplayRole:
        // Only the display role substitutes emptyPrice; the edit role below returns the raw text,
        // so an empty price opens an empty editor.
        return text.isEmpty() && m_table.isPrice(index.column(), row) ? m_table.emptyPrice : text;
    case Qt::EditRole:
        return text;
    case Qt::TextAlignmentRole:
        // The legend of the formulas reads as a paragraph.
        return text.contains(u'\n') ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignCenter);
    case Qt::ToolTipRole:
        return m_table.isPrice(index.column(), row) ? QStringLiteral("双击或直接输入价格") : QVariant();
    default:
        return {};
    }
}

bool HandbookModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int row = tableRow(index);
    const QString text = value.toString().trimmed();
    if (role != Qt::EditRole || !index.isValid() || !m_table.isPrice(index.column(), row) ||
        !handbookprices::isPriceText(text))
        return false;
    // An unchanged value reports success without emitting dataChanged or priceEdited, so retyping
    // the same price triggers no save.
    if (m_table.cells[row][index.column()] == text)
        return true;
    m_table.cells[row][index.column()] = text;
    emit dataChanged(index, index);
    emit priceEdited(m_table.priceCell(index.column(), row), text);
    return true;
}

Qt::ItemFlags HandbookModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_table.isPrice(index.column(), tableRow(index)))
        f |= Qt::ItemIsEditable;
    return f;
}

QWidget* HandbookPriceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only line-edit editors get the validator, which is parented to the line edit so it is
    // deleted with it; it accepts texts such as 12.5 or 3. but rejects 1.2.3 or a sign.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,12}(\\.[0-9]{0,12})?")), line));
    return editor;
}

} // namespace quantor
