/*
 * A tool window that stays on top and lists the entries applyitem::projectItemEntries derives from
 * the detail sheet. An entry leaves the list in one of two ways. It can be chosen, by double-click
 * or 选择, and is then emitted as entryChosen after ItemLine::split. Or it can be dragged out under
 * MimeType as UTF-8 text, which entryFromMimeData turns back into an ItemLine. A file-local
 * delegate paints every row at a fixed height, with alternating backgrounds.
 */
#include "gui/libraries/projectitemlistwindow.h"

#include "engine/libraries/applyitem.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Rows of 21 pixels on alternating tooltip-yellow and white, an orange
// line under each, the selected row navy with white text.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Width from the base delegate, height fixed at RowHeight, which agrees with the uniform item
    // sizes set on the list.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ProjectItemListWindow::RowHeight};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        // Selection wins over the parity colour. Even rows take the tooltip background and odd
        // rows are white.
        p->fillRect(r, selected                ? QColor(Qt::darkBlue)
                       : index.row() % 2 == 0 ? QToolTip::palette().color(QPalette::ToolTipBase)
                                               : QColor(Qt::white));
        // An orange line along the bottom pixel row of each entry.
        p->setPen(QColor(220, 142, 14));
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        // The text starts 2 pixels in from the left and 3 from the top.
        p->drawText(r.adjusted(2, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        p->restore();
    }
};

class EntryList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Only the list's own format is offered for drags.
    QStringList mimeTypes() const override { return {QString::fromLatin1(ProjectItemListWindow::MimeType)}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        // Only the first dragged item is carried; an empty selection gives no data and so no drag.
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        // The entry travels in the list's own format and also as plain text.
        data->setData(QString::fromLatin1(ProjectItemListWindow::MimeType), items.first()->text().toUtf8());
        data->setText(items.first()->text());
        return data;
    }
};

} // namespace

// `detail` may be null; the list then stays empty on every refresh.
ProjectItemListWindow::ProjectItemListWindow(const Sheet* detail, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_detail(detail) {
    setWindowTitle(QStringLiteral("工程项目明细表"));
    m_list = new EntryList(this);
    m_list->setItemDelegate(new EntryDelegate(m_list));
    m_list->setDragEnabled(true);
    // The list only starts drags and never accepts drops.
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setUniformItemSizes(true);
    auto* refreshButton = new QPushButton(QStringLiteral("刷新(&R)"), this);
    m_choose = new QPushButton(QStringLiteral("选择(&S)"), this);
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    connect(refreshButton, &QPushButton::clicked, this, &ProjectItemListWindow::refresh);
    connect(m_choose, &QPushButton::clicked, this, &ProjectItemListWindow::chooseSelected);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ProjectItemListWindow::chooseSelected);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refreshButton);
    buttons->addWidget(m_choose);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(300, 460);
    // Filled once here; after that only a call to refresh (the 刷新 button) rebuilds it from the
    // sheet.
    refresh();
}

void ProjectItemListWindow::refresh() {
    // Cleared first, so repeated refreshes do not pile up entries.
    m_list->clear();
    if (m_detail)
        m_list->addItems(applyitem::projectItemEntries(*m_detail));
}

void ProjectItemListWindow::placeOnScreen() {
    // Puts the window 20 pixels from the right edge of the screen's geometry and 76 pixels down.
    // On a 1920-wide screen with the default width of 300, x is 1920 - 300 - 20 = 1600.
    if (const QScreen* s = screen())
        move(s->geometry().width() - width() - 20, 76);
}

void ProjectItemListWindow::chooseSelected() {
    // The current item must also be selected, so a current row that has been deselected emits
    // nothing.
    if (const QListWidgetItem* item = m_list->currentItem(); item && item->isSelected())
        emit entryChosen(ItemLine::split(item->text()));
}

std::optional<ItemLine> ProjectItemListWindow::entryFromMimeData(const QMimeData* data) {
    const QString type = QString::fromLatin1(MimeType);
    // Null data, or data without the list's format, gives nullopt, which lets a drop handler tell
    // a project entry from other data.
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    return ItemLine::split(QString::fromUtf8(data->data(type)));
}

} // namespace quantor
