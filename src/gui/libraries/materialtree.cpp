/*
 * A QTreeWidget that mirrors a vector of MaterialNode: setNodes builds the items recursively, and
 * nodes() rebuilds the value tree from them. m_editing is the shared editing state; makeItem
 * applies it to new items and setEditing to existing ones. The move commands compute the target
 * path on a copy of nodes() through the librarytree engine, then replay the move on the widget
 * with librarytreeitems::moveItem. Columns are refitted after text changes, expansions, font or
 * style changes and each setNodes.
 */
#include "gui/libraries/materialtree.h"

#include "engine/libraries/treesearch.h"

#include "engine/libraries/units.h"
#include "gui/libraries/librarytreeitems.h"
#include "gui/libraries/unitcombodelegate.h"

#include <QEvent>

namespace quantor {

namespace {

// Converts an item and all its descendants, in order, reading the name from column 0 and the unit
// from column 1.
MaterialNode nodeOf(const QTreeWidgetItem* item) {
    MaterialNode node{item->text(0), item->text(1), {}};
    for (int i = 0; i < item->childCount(); ++i)
        node.children.push_back(nodeOf(item->child(i)));
    return node;
}

} // namespace

MaterialTree::MaterialTree(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("名称"), QStringLiteral("单位")});
    // A double-click picks; editing starts with a click on the current cell or F2.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Column 1 is edited through UnitComboDelegate, which is given the material units list.
    setItemDelegate(new UnitComboDelegate(1, materialUnitsList(), this));
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit materialPicked(item->text(0), item->text(1));
    });
    // Every edited cell refits both columns, and so does expanding a node, because newly shown
    // rows can be wider.
    connect(this, &QTreeWidget::itemChanged, this, &MaterialTree::fitColumns);
    connect(this, &QTreeWidget::itemExpanded, this, &MaterialTree::fitColumns);
}

void MaterialTree::fitColumns() {
    for (int col = 0; col < columnCount(); ++col)
        resizeColumnToContents(col);
}

void MaterialTree::changeEvent(QEvent* event) {
    // The base class handles the event first, and then the columns are measured again.
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitColumns();
}

QTreeWidgetItem* MaterialTree::makeItem(const MaterialNode& node) {
    auto* item = new QTreeWidgetItem({node.name, node.unit});
    // New items follow the current editing state, so items added while editing is on can be edited
    // at once.
    item->setFlags(m_editing ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    for (const MaterialNode& child : node.children)
        item->addChild(makeItem(child));
    return item;
}

void MaterialTree::setNodes(const std::vector<MaterialNode>& roots) {
    // Updates are turned off while the tree is cleared and rebuilt, and the columns are fitted
    // once all items are in.
    setUpdatesEnabled(false);
    clear();
    for (const MaterialNode& node : roots)
        addTopLevelItem(makeItem(node));
    setUpdatesEnabled(true);
    fitColumns();
}

std::vector<MaterialNode> MaterialTree::nodes() const {
    std::vector<MaterialNode> roots;
    for (int i = 0; i < topLevelItemCount(); ++i)
        roots.push_back(nodeOf(topLevelItem(i)));
    return roots;
}

void MaterialTree::setEditing(bool on) {
    m_editing = on;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setFlags(on ? (*it)->flags() | Qt::ItemIsEditable : (*it)->flags() & ~Qt::ItemIsEditable);
}

// Searches names only, not units, over a fresh copy of the whole tree on each query, and focuses
// the first hit.
bool MaterialTree::findText(const QString& query) {
    const std::vector<TreePath> hits =
        searchTree(nodes(), query, [](const MaterialNode& node) { return node.name; });
    if (hits.empty())
        return false;
    focusPath(hits.front());
    return true;
}

void MaterialTree::focusPath(const TreePath& path) {
    // A path that no longer resolves leaves the focus unchanged.
    if (QTreeWidgetItem* item = librarytreeitems::itemAt(this, path)) {
        setCurrentItem(item);
        scrollToItem(item);
    }
}

void MaterialTree::addSibling() {
    QTreeWidgetItem* focused = currentItem();
    // A blank item with empty name and unit, editable when editing is on.
    QTreeWidgetItem* item = makeItem({});
    // With no focus, or with a top-level item focused, the new item is appended at the end of the
    // top level; otherwise it goes at the end of the focused item's siblings.
    if (focused && focused->parent())
        focused->parent()->addChild(item);
    else
        addTopLevelItem(item);
    setCurrentItem(item);
}

void MaterialTree::addChild() {
    QTreeWidgetItem* focused = currentItem();
    if (!focused)
        return;
    QTreeWidgetItem* item = makeItem({});
    focused->addChild(item);
    // Expands the focused item and all its descendants so that the new child can be seen.
    expandRecursively(indexFromItem(focused));
    setCurrentItem(item);
}

// Deletes the focused item and its subtree. With nothing focused this deletes a null pointer and
// does nothing.
void MaterialTree::removeFocused() { delete currentItem(); }

void MaterialTree::moveUp() {
    if (!currentItem())
        return;
    const TreePath from = librarytreeitems::pathOf(currentItem());
    // The engine works on a copy and is used only for the destination path. An empty result means
    // no move, and the widget stays as it is.
    std::vector<MaterialNode> copy = nodes();
    if (const auto to = librarytree::moveUp(copy, from)) {
        librarytreeitems::moveItem(this, from, *to);
        // The focus follows the moved item to its new place.
        focusPath(*to);
    }
}

void MaterialTree::moveDown() {
    if (!currentItem())
        return;
    const TreePath from = librarytreeitems::pathOf(currentItem());
    std::vector<MaterialNode> copy = nodes();
    if (const auto to = librarytree::moveDown(copy, from)) {
        librarytreeitems::moveItem(this, from, *to);
        focusPath(*to);
    }
}

} // namespace quantor
