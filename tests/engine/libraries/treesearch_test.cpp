/*
 * Runs searchTree over a two-level material tree and a common-item tree, each read through a
 * lambda that returns the text to match, and checks the returned paths in order. A path lists
 * child indices from the root, so {0, 0} is 截止阀, the first child of the first root 阀门, and {1} is
 * the root 管材.
 */
#include "engine/libraries/commonitems.h"
#include "engine/libraries/materiallibrary.h"
#include "engine/libraries/treesearch.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(TreeSearchTest, MaterialsAndCommonItemsByPinyinAndText) {
    const std::vector<MaterialNode> materials = {
        {u8("阀门"), {}, {{u8("截止阀"), u8("个"), {}}, {u8("闸阀"), u8("个"), {}}}},
        {u8("管材"), {}, {{u8("PPR给水管"), u8("m"), {}}, {u8("镀锌钢管"), u8("m"), {}}}},
    };
    auto name = [](const MaterialNode& n) { return n.name; };
    struct Case {
        const char* query;
        std::vector<TreePath> expected;
    } const cases[] = {
        {"jzf", {{0, 0}}},
        {"zhafa", {{0, 1}}},
        {"ppr", {{1, 0}}},
        {"fm", {{0}}},
        {"g", {{1}, {1, 1}, {1, 0}}}, // 管材 first; then g further on, Han names before Latin ones
        {"阀", {{0}, {0, 0}, {0, 1}}},
        {"xyz", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchTree(materials, u8(c.query), name), c.expected) << c.query;

    // The brackets around 外墙 do not stop wq from matching its initials, and cd reaches the child
    // 长度.
    const std::vector<CommonItem> common = {{u8("[外墙]"), {{u8("长度"), {}}}}, {u8("刷油两遍"), {}}};
    auto text = [](const CommonItem& n) { return n.text; };
    EXPECT_EQ(searchTree(common, u8("cd"), text), (std::vector<TreePath>{{0, 0}}));
    EXPECT_EQ(searchTree(common, u8("wq"), text), (std::vector<TreePath>{{0}}));
}
