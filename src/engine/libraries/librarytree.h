#pragma once

#include <QList>

#include <optional>
#include <utility>
#include <vector>

namespace quantor {

// Editing of the user-kept library trees (main materials, common items).
// A node type has `std::vector<Node> children`; a node is named by its path,
// the indices from the top level down. Commands on a path that names no
// node do nothing and return nothing.
using TreePath = QList<int>;

namespace librarytree {

template <class Node>
std::vector<Node>* childrenAt(std::vector<Node>& roots, const TreePath& parent) {
    std::vector<Node>* list = &roots;
    for (int i : parent) {
        if (i < 0 || i >= int(list->size()))
            return nullptr;
        list = &(*list)[size_t(i)].children;
    }
    return list;
}

template <class Node>
Node* nodeAt(std::vector<Node>& roots, const TreePath& path) {
    if (path.isEmpty())
        return nullptr;
    std::vector<Node>* list = childrenAt(roots, path.first(path.size() - 1));
    if (!list || path.last() < 0 || path.last() >= int(list->size()))
        return nullptr;
    return &(*list)[size_t(path.last())];
}

// Every path in display order (a node, its descendants, its next sibling).
template <class Node>
void collectPaths(const std::vector<Node>& list, TreePath& prefix, std::vector<TreePath>& out) {
    for (int i = 0; i < int(list.size()); ++i) {
        prefix.append(i);
        out.push_back(prefix);
        collectPaths(list[size_t(i)].children, prefix, out);
        prefix.removeLast();
    }
}
template <class Node>
std::vector<TreePath> displayOrder(const std::vector<Node>& roots) {
    std::vector<TreePath> out;
    TreePath prefix;
    collectPaths(roots, prefix, out);
    return out;
}

inline bool isSameOrBelow(const TreePath& path, const TreePath& ancestor) {
    return path.size() >= ancestor.size() && path.first(ancestor.size()) == ancestor;
}

// Where `path` is after the node at `removed` was taken out.
inline TreePath afterRemoval(TreePath path, const TreePath& removed) {
    const qsizetype level = removed.size() - 1;
    if (path.size() > level && path.first(level) == removed.first(level) && path[level] > removed[level])
        --path[level];
    return path;
}

// Takes the node out and puts it at `index` of the children of `parent`
// (both as they are before the move; -1 appends). Returns its new path.
template <class Node>
std::optional<TreePath> moveNode(std::vector<Node>& roots, const TreePath& from, const TreePath& parent,
                                 int index) {
    if (!nodeAt(roots, from) || !childrenAt(roots, parent) || isSameOrBelow(parent, from))
        return std::nullopt;
    std::vector<Node>* source = childrenAt(roots, from.first(from.size() - 1));
    Node node = std::move((*source)[size_t(from.last())]);
    source->erase(source->begin() + from.last());
    TreePath target = afterRemoval(parent, from);
    if (index >= 0 && target == from.first(from.size() - 1) && index > from.last())
        --index;
    std::vector<Node>* list = childrenAt(roots, target);
    if (index < 0 || index > int(list->size()))
        index = int(list->size());
    list->insert(list->begin() + index, std::move(node));
    target.append(index);
    return target;
}

// A new node at the end of the focused node's sibling list (at the end of
// the top level without a focused node).
template <class Node>
TreePath addSibling(std::vector<Node>& roots, const std::optional<TreePath>& focused, Node node = {}) {
    TreePath parent = focused && nodeAt(roots, *focused) ? focused->first(focused->size() - 1) : TreePath();
    std::vector<Node>* list = childrenAt(roots, parent);
    list->push_back(std::move(node));
    parent.append(int(list->size()) - 1);
    return parent;
}

// A new node as the last child of the focused node.
template <class Node>
std::optional<TreePath> addChild(std::vector<Node>& roots, const TreePath& focused, Node node = {}) {
    Node* parent = nodeAt(roots, focused);
    if (!parent)
        return std::nullopt;
    parent->children.push_back(std::move(node));
    TreePath path = focused;
    path.append(int(parent->children.size()) - 1);
    return path;
}

template <class Node>
bool remove(std::vector<Node>& roots, const TreePath& path) {
    if (!nodeAt(roots, path))
        return false;
    std::vector<Node>* list = childrenAt(roots, path.first(path.size() - 1));
    list->erase(list->begin() + path.last());
    return true;
}

// Up: before its previous sibling; the first child of a node moves to the
// end of the nearest earlier node at its own depth's sibling list, or into
// the nearest earlier node one level up, walking back from before its
// parent. Nothing moves at the start of the tree.
template <class Node>
std::optional<TreePath> moveUp(std::vector<Node>& roots, const TreePath& path) {
    if (!nodeAt(roots, path))
        return std::nullopt;
    const TreePath parent = path.first(path.size() - 1);
    if (path.last() > 0)
        return moveNode(roots, path, parent, path.last() - 1);
    if (parent.isEmpty())
        return std::nullopt;
    const std::vector<TreePath> order = displayOrder(roots);
    const qsizetype depth = path.size();
    auto it = std::find(order.begin(), order.end(), parent);
    while (it != order.begin()) {
        --it;
        if (it->size() == depth)
            return moveNode(roots, path, it->first(depth - 1), -1);
        if (it->size() == depth - 1)
            return moveNode(roots, path, *it, -1);
    }
    return std::nullopt;
}

// Down: after its next sibling; the last child of a node moves to the front
// of the nearest later node at its own depth's sibling list, or into the
// nearest later node one level up, walking on from after its last
// descendant. Nothing moves at the end of the tree.
template <class Node>
std::optional<TreePath> moveDown(std::vector<Node>& roots, const TreePath& path) {
    if (!nodeAt(roots, path))
        return std::nullopt;
    const TreePath parent = path.first(path.size() - 1);
    if (path.last() + 1 < int(childrenAt(roots, parent)->size()))
        return moveNode(roots, path, parent, path.last() + 2);
    const std::vector<TreePath> order = displayOrder(roots);
    const qsizetype depth = path.size();
    auto it = std::find(order.begin(), order.end(), path);
    while (it != order.end() && isSameOrBelow(*it, path))
        ++it;
    for (; it != order.end(); ++it) {
        if (it->size() == depth)
            return moveNode(roots, path, it->first(depth - 1), 0);
        if (it->size() == depth - 1)
            return moveNode(roots, path, *it, 0);
    }
    return std::nullopt;
}

} // namespace librarytree
} // namespace quantor
