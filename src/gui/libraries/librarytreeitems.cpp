/*
 * Maps tree widget items to and from index paths that run root first: the top-level index, then
 * one child index per level. A move is replayed on the widget by detaching the item and
 * reinserting it at the target path, so its subtree goes with it and its expansion is put back.
 * The folder and item icons come from the application style.
 */
#include "gui/libraries/librarytreeitems.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

namespace quantor::librarytreeitems {

// Climbs from the item to its top-level ancestor, prepending each level's index, so the path ends
// up root first; the third child of the second top-level item gives [1, 2]. A null item gives an
// empty path.
TreePath pathOf(const QTreeWidgetItem* item) {
    TreePath path;
    while (item) {
        const QTreeWidgetItem* parent = item->parent();
        path.prepend(parent ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(item))
                            : item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
        item = parent;
    }
    return path;
}

// Descends from the top level one index at a time and returns null as soon as an index is outside
// its level's range. An empty path also gives null, because the loop never runs.
QTreeWidgetItem* itemAt(QTreeWidget* tree, const TreePath& path) {
    QTreeWidgetItem* item = nullptr;
    for (int i : path) {
        const int count = item ? item->childCount() : tree->topLevelItemCount();
        if (i < 0 || i >= count)
            return nullptr;
        item = item ? item->child(i) : tree->topLevelItem(i);
    }
    return item;
}

// Returns null, with the tree untouched, when `from` names no item or `to` is empty.
QTreeWidgetItem* moveItem(QTreeWidget* tree, const TreePath& from, const TreePath& to) {
    QTreeWidgetItem* item = itemAt(tree, from);
    if (!item || to.isEmpty())
        return nullptr;
    // The expansion is read while the item is still in the tree and set again at the end.
    const bool expanded = item->isExpanded();
    if (QTreeWidgetItem* parent = item->parent())
        parent->takeChild(parent->indexOfChild(item));
    else
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
    // `to` is resolved after the removal. Its last index is the slot and the rest names the
    // parent: [0, 3] inserts the item as child 3 of top-level item 0.
    const TreePath parentPath = to.first(to.size() - 1);
    if (parentPath.isEmpty()) {
        tree->insertTopLevelItem(to.last(), item);
    } else if (QTreeWidgetItem* parent = itemAt(tree, parentPath)) {
        parent->insertChild(to.last(), item);
    } else {
        tree->addTopLevelItem(item); // not reached when the path came from the engine
    }
    item->setExpanded(expanded);
    return item;
}

QIcon closedFolderIcon() { return QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon); }
QIcon openFolderIcon() { return QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon); }

// A 16-pixel file icon for the normal state and a right arrow for the selected state.
QIcon itemIcon() {
    QStyle* style = QApplication::style();
    QIcon icon;
    icon.addPixmap(style->standardIcon(QStyle::SP_FileIcon).pixmap(16), QIcon::Normal);
    icon.addPixmap(style->standardIcon(QStyle::SP_ArrowRight).pixmap(16), QIcon::Selected);
    return icon;
}

} // namespace quantor::librarytreeitems
