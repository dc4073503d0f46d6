#pragma once

#include "engine/libraries/librarytree.h"

#include <QIcon>

class QTreeWidget;
class QTreeWidgetItem;

namespace quantor {

// Helpers shared by the library trees: a tree widget item is named by the
// same path the engine's tree editing uses, so a command computed on the
// engine's copy of the tree is replayed on the widget by moving the item
// itself (it keeps its expansion and its children).
namespace librarytreeitems {

TreePath pathOf(const QTreeWidgetItem* item);
QTreeWidgetItem* itemAt(QTreeWidget* tree, const TreePath& path);
// Takes the item at `from` out and puts it at `to` (a path in the tree as
// it is after the move). Returns the moved item.
QTreeWidgetItem* moveItem(QTreeWidget* tree, const TreePath& from, const TreePath& to);

QIcon closedFolderIcon();
QIcon openFolderIcon();
// The item icon, with its own look while selected.
QIcon itemIcon();

} // namespace librarytreeitems
} // namespace quantor
