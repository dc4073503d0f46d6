/*
 * Runs the maintenance dialog for the common-items tree, held as a QTreeWidget of plain text
 * nodes. Each structural change (adding an item, dropping a node) is first worked out by
 * commonitems functions on a snapshot taken with itemsOf. The widget is then changed to match the
 * path those functions return, so the widget stays the only live copy of the tree. Names come from
 * the replaceable AskText callback, and done() saves a fresh snapshot of the widget whatever the
 * dialog's result.
 */
#include "gui/libraries/commonitemsdialog.h"

#include "engine/app/messages.h"
#include "engine/libraries/commonitems.h"
#include "engine/libraries/librarytexts.h"
#include "gui/editing/inputdialogs.h"
#include "gui/libraries/commonitemstree.h"
#include "gui/libraries/librarytreeitems.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Drops go through the dialog's rules instead of the widget's own move.
class DialogTree : public QTreeWidget {
public:
    std::function<bool(QTreeWidgetItem*, QTreeWidgetItem*)> onDrop;

protected:
    void dropEvent(QDropEvent* event) override {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        QTreeWidgetItem* dragged = currentItem();
        // Setting IgnoreAction and accepting the event stops the built-in InternalMove from moving
        // the item on its own; any move is made through onDrop.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (dragged && target && onDrop)
            onDrop(dragged, target);
    }
};

QTreeWidgetItem* newNode(const QString& text) {
    auto* item = new QTreeWidgetItem({text});
    // Editable, so the edit triggers set by the dialog can rename nodes in place.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

void addNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<CommonItem>& nodes) {
    for (const CommonItem& n : nodes) {
        QTreeWidgetItem* item = newNode(n.text);
        // A null parent makes the node top-level. Children follow recursively, in the file's
        // order.
        parent ? parent->addChild(item) : tree->addTopLevelItem(item);
        addNodes(item, tree, n.children);
    }
}

std::vector<CommonItem> itemsOf(const QTreeWidget* tree) {
    std::vector<CommonItem> roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots.push_back(commonItemOf(tree->topLevelItem(i)));
    return roots;
}

} // namespace

CommonItemsDialog::CommonItemsDialog(const QString& path, Messages& messages, QWidget* parent)
    : QDialog(parent), m_path(path), m_messages(messages), m_ask(textInputDialog) {
    setWindowTitle(QStringLiteral("常用项维护"));
    auto* tree = new DialogTree;
    tree->onDrop = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) { return dropNode(dragged, target); };
    m_tree = tree;
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::DoubleClicked);
    // InternalMove only enables dragging within the tree; DialogTree decides what a drop does.
    m_tree->setDragDropMode(QAbstractItemView::InternalMove);
    m_close = new QPushButton(QStringLiteral("关闭(&C)"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("新增项目(&A)"), this, &CommonItemsDialog::addItem);
    menu->addAction(QStringLiteral("新增文件夹(&I)"), this, &CommonItemsDialog::addFolder);
    menu->addSeparator();
    menu->addAction(QStringLiteral("重命名(&R)"), this, &CommonItemsDialog::rename);
    menu->addAction(QStringLiteral("删除(&D)"), this, &CommonItemsDialog::remove);
    menu->addSeparator();
    menu->addAction(QStringLiteral("保存(&S)"), this, &QDialog::accept);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_tree->viewport()->mapToGlobal(at)); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, &CommonItemsDialog::refreshIcons);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &CommonItemsDialog::refreshIcons);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(320, 460);

    const commonitems::ReadResult read = commonitems::load(m_path);
    addNodes(nullptr, m_tree, read.roots);
    refreshIcons();
    // Nodes read before a format error are already in the tree when the error is reported.
    if (!read.ok())
        m_messages.error(read.error);
}

void CommonItemsDialog::refreshIcons() {
    const QIcon item = librarytreeitems::itemIcon();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setIcon(0, (*it)->childCount() == 0 ? item
                          : (*it)->isExpanded()    ? librarytreeitems::openFolderIcon()
                                                   : librarytreeitems::closedFolderIcon());
}

void CommonItemsDialog::addFolder() {
    QString text;
    if (!m_ask(this, QStringLiteral("新增文件夹"), QStringLiteral("请输入新增的文件夹名称"), text)
        || text.trimmed().isEmpty())
        return;
    // Folders are only added at top level, at the end. Cancelled or blank input adds nothing.
    m_tree->addTopLevelItem(newNode(text.trimmed()));
    refreshIcons();
}

void CommonItemsDialog::addItem() {
    // The current node is read before the input dialog opens.
    QTreeWidgetItem* selected = m_tree->currentItem();
    QString text;
    if (!m_ask(this, QStringLiteral("新增项目"), QStringLiteral("请输入新增的项目名称"), text)
        || text.trimmed().isEmpty())
        return;
    std::vector<CommonItem> copy = itemsOf(m_tree);
    const std::optional<TreePath> at =
        selected ? std::optional<TreePath>(librarytreeitems::pathOf(selected)) : std::nullopt;
    // The copy serves only to find the new node's path, for example {2,0} for the first child of
    // the third root; the widget then receives the same insertion.
    const TreePath path = commonitems::addItem(copy, at, text.trimmed());
    QTreeWidgetItem* item = newNode(text.trimmed());
    // The parent is the path without its last index. When no item is found there, the node is
    // inserted at top level.
    if (QTreeWidgetItem* parent = librarytreeitems::itemAt(m_tree, path.first(path.size() - 1))) {
        parent->insertChild(path.last(), item);
        parent->setExpanded(true);
    } else {
        m_tree->insertTopLevelItem(path.last(), item);
    }
    refreshIcons();
}

void CommonItemsDialog::rename() {
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (!selected)
        return;
    // The input starts from the current name; cancelled or blank input keeps that name.
    QString text = selected->text(0);
    if (m_ask(this, QStringLiteral("重命名"), QStringLiteral("请输入新的名称"), text) && !text.trimmed().isEmpty())
        selected->setText(0, text.trimmed());
}

void CommonItemsDialog::remove() {
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (!selected || m_messages.question(librarytexts::deleteCommonItemQuestion()) != Messages::Yes)
        return;
    // Deleting the item removes its whole subtree from the widget. Icons are refreshed because the
    // parent may now have no children.
    delete selected;
    refreshIcons();
}

bool CommonItemsDialog::dropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    std::vector<CommonItem> copy = itemsOf(m_tree);
    // The source path is read before the move changes the tree.
    const TreePath from = librarytreeitems::pathOf(dragged);
    const auto to = commonitems::drop(copy, from, librarytreeitems::pathOf(target));
    if (!to)
        return false;
    // moveItem repeats the engine's move in the widget, and the moved item becomes current.
    m_tree->setCurrentItem(librarytreeitems::moveItem(m_tree, from, *to));
    refreshIcons();
    return true;
}

void CommonItemsDialog::done(int result) {
    QString error;
    // The dialog closes even when the save fails.
    if (commonitems::save(m_path, itemsOf(m_tree), m_messages, &error) == librarysave::Result::Failed)
        m_messages.error(error);
    QDialog::done(result);
}

} // namespace quantor
