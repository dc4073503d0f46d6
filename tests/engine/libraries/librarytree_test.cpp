#include "engine/libraries/commonitems.h"
#include "engine/libraries/librarytree.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// A tree from an outline: one node per line, two spaces per level.
std::vector<CommonItem> outline(const char* text) {
    QByteArray tabs = QByteArray(text).replace("  ", "\t");
    return commonitems::read(tabs).roots;
}

QString shape(const std::vector<CommonItem>& roots) {
    return QString::fromLatin1(commonitems::write(roots)).remove(u'\r').replace(u'\t', QStringLiteral("  "));
}

} // namespace

TEST(LibraryTreeTest, MoveUpAndDownFollowTheWalkRules) {
    const char* tree = "A\n  a1\n  a2\n    x\nB\n  b1\n  b2\nC\n";
    struct Case {
        bool up;
        TreePath path;
        const char* after; // nullptr: nothing moves
        TreePath newPath;
    } cases[] = {
        {true, {0, 1}, "A\n  a2\n    x\n  a1\nB\n  b1\n  b2\nC\n", {0, 0}},          // before its previous sibling
        {true, {1, 0}, "A\n  a1\n  a2\n    x\n  b1\nB\n  b2\nC\n", {0, 2}},          // into the earlier node's list
        {true, {0, 1, 0}, "A\n  a1\n    x\n  a2\nB\n  b1\n  b2\nC\n", {0, 0, 0}},   // into the earlier node one level up
        {true, {0}, nullptr, {}},                                                     // start of the tree
        {false, {1, 0}, "A\n  a1\n  a2\n    x\nB\n  b2\n  b1\nC\n", {1, 1}},         // after its next sibling
        {false, {0, 1}, "A\n  a1\nB\n  a2\n    x\n  b1\n  b2\nC\n", {1, 0}},         // first in the next list
        {false, {1, 1}, "A\n  a1\n  a2\n    x\nB\n  b1\nC\n  b2\n", {2, 0}},         // into the next node one level up
        {false, {2}, nullptr, {}},                                                    // last top-level node
        {false, {0, 1, 0}, "A\n  a1\n  a2\nB\n  b1\n    x\n  b2\nC\n", {1, 0, 0}},   // past B into b1
    };
    for (const Case& c : cases) {
        std::vector<CommonItem> roots = outline(tree);
        const auto moved = c.up ? librarytree::moveUp(roots, c.path) : librarytree::moveDown(roots, c.path);
        const QString where = QStringLiteral("%1 %2").arg(c.up ? u"up" : u"down").arg(c.path.size());
        if (!c.after) {
            EXPECT_FALSE(moved) << where.toStdString();
            EXPECT_EQ(shape(roots), QString::fromLatin1(tree)) << where.toStdString();
            continue;
        }
        ASSERT_TRUE(moved) << where.toStdString();
        EXPECT_EQ(*moved, c.newPath) << where.toStdString();
        EXPECT_EQ(shape(roots), QString::fromLatin1(c.after)) << where.toStdString();
    }
}

TEST(LibraryTreeTest, AddAndRemove) {
    std::vector<CommonItem> roots = outline("A\n  a1\n  a2\n  a3\nB\n");
    EXPECT_EQ(librarytree::addSibling(roots, TreePath{0, 1}, CommonItem{QStringLiteral("n"), {}}), (TreePath{0, 3}));
    EXPECT_EQ(librarytree::addSibling(roots, std::nullopt, CommonItem{QStringLiteral("t"), {}}), (TreePath{2}));
    EXPECT_EQ(librarytree::addChild(roots, TreePath{1}, CommonItem{QStringLiteral("c"), {}}), (TreePath{1, 0}));
    EXPECT_FALSE(librarytree::addChild(roots, TreePath{7}, CommonItem{}));
    EXPECT_TRUE(librarytree::remove(roots, TreePath{0}));
    EXPECT_FALSE(librarytree::remove(roots, TreePath{5}));
    EXPECT_FALSE(librarytree::moveNode(roots, TreePath{}, TreePath{}, -1));
    EXPECT_FALSE(librarytree::moveNode(roots, TreePath{0}, TreePath{0, 0}, -1)); // into itself
    EXPECT_EQ(shape(roots), QStringLiteral("B\n  c\nt\n"));
}

TEST(LibraryTreeTest, CommonItemsAddAndDropRules) {
    std::vector<CommonItem> roots = outline("F\n  i1\n  i2\nG\n");
    EXPECT_EQ(commonitems::addItem(roots, TreePath{0}, QStringLiteral("c")), (TreePath{0, 2}));  // under a folder
    EXPECT_EQ(commonitems::addItem(roots, TreePath{0, 0}, QStringLiteral("s")), (TreePath{0, 3})); // beside an item
    EXPECT_EQ(commonitems::addItem(roots, std::nullopt, QStringLiteral("t")), (TreePath{2}));
    EXPECT_EQ(shape(roots), QStringLiteral("F\n  i1\n  i2\n  c\n  s\nG\nt\n"));

    roots = outline("F\n  i1\n  i2\nG\n  g1\n");
    EXPECT_FALSE(commonitems::drop(roots, TreePath{0}, TreePath{0, 1})); // a folder onto its own item
    EXPECT_FALSE(commonitems::drop(roots, TreePath{0}, TreePath{0}));
    EXPECT_EQ(commonitems::drop(roots, TreePath{0, 0}, TreePath{1, 0}), (TreePath{1, 1})); // item: last sibling
    EXPECT_EQ(commonitems::drop(roots, TreePath{1}, TreePath{0}), (TreePath{0, 1}));       // folder: last child
    EXPECT_EQ(shape(roots), QStringLiteral("F\n  i2\n  G\n    g1\n    i1\n"));
}
