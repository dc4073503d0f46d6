#pragma once

#include "engine/libraries/librarytree.h"
#include "engine/pinyin/namesearch.h"

#include <QString>

#include <vector>

namespace quantor {

// The search of the user-kept trees (main materials, common items): every
// node whose text `textOf(node)` matches `query` as NameSearch ranks it
// (initials, full pinyin, text; the trees have no codes), best first. The
// trees hold a few hundred nodes, so their pinyin is worked out per search.
template <class Node, class TextOf>
std::vector<TreePath> searchTree(const std::vector<Node>& roots, QStringView query, TextOf textOf) {
    std::vector<TreePath> paths;
    NameSearch search;
    TreePath prefix;
    auto visit = [&](auto& self, const std::vector<Node>& list) -> void {
        for (int i = 0; i < int(list.size()); ++i) {
            prefix.append(i);
            paths.push_back(prefix);
            search.add(QString(), textOf(list[size_t(i)]));
            self(self, list[size_t(i)].children);
            prefix.removeLast();
        }
    };
    visit(visit, roots);
    std::vector<TreePath> found;
    for (const NameHit& hit : search.search(query))
        found.push_back(paths[size_t(hit.index)]);
    return found;
}

} // namespace quantor
