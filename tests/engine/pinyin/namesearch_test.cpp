#include "engine/pinyin/namesearch.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A small quota book: codes and names as an estimator's library has them.
const char* const Book[][2] = {
    {"8-91", "截止阀安装 DN25"},     // 0
    {"8-230", "管道刷油 红丹防锈漆"}, // 1
    {"10-150", "PPR给水管 热熔连接"}, // 2
    {"8-1", "镀锌钢管 螺纹连接"},     // 3
    {"9-12", "风管长度调整"},         // 4
    {"11-3", "支吊架制作"},           // 5
    {"8-9", "止回阀安装"},            // 6
    {"12-5", "阀门试压"},             // 7
};

NameSearch book() {
    NameSearch s;
    for (const auto& e : Book)
        s.add(u8(e[0]), u8(e[1]));
    return s;
}

std::vector<int> indices(const std::vector<NameHit>& hits) {
    std::vector<int> out;
    for (const NameHit& h : hits)
        out.push_back(h.index);
    return out;
}

} // namespace

TEST(NameSearchTest, FindsWhatAPersonMeans) {
    const NameSearch s = book();
    struct Case {
        const char* query;
        std::vector<int> expected; // ranked
    } const cases[] = {
        {"ppr", {2}},                // letters of the name are syllables of their own
        {"PPRg", {2}},               // ... upper case alike, into the Chinese
        {"jzf", {0}},                // initials: 截止阀
        {"gdsy", {1}},               // 管道刷油
        {"zhifa", {0}},              // full pinyin from a later syllable
        {"zhif", {0}},               // the last syllable begun
        {"zhi'fa", {0}},             // syllables separated as on a pinyin keyboard
        {"changdu", {4}},            // 长 in 长度 in its common reading
        {"fgcd", {4}},
        {"dn25", {0}},
        {"zdj", {5}},
        {"fm", {7}},
        {"阀", {7, 0, 6}},           // text: from the start first, then pinyin order
        {"xyz", {}},
        {"  ", {}},
        {"jzfx", {}},                // initials beyond the name's end
    };
    for (const Case& c : cases)
        EXPECT_EQ(indices(s.search(u8(c.query))), c.expected) << c.query;
}

TEST(NameSearchTest, RanksCodesBeforeInitialsBeforePinyinBeforeText) {
    NameSearch s;
    s.add(u8("zf-1"), u8("另一项"));     // 0: code prefix
    s.add(u8("x-2"), u8("阀门 zf"));     // 1: initials, not at the start (z, f are letters)
    s.add(u8("x-3"), u8("止阀"));        // 2: initials at the start
    s.add(u8("zf"), u8("无关"));         // 3: exact code, whatever its case
    const std::vector<NameHit> hits = s.search(u8("ZF"));
    EXPECT_EQ(indices(hits), (std::vector<int>{3, 0, 2, 1}));
    EXPECT_EQ(hits[0].match, NameMatch::ExactCode);
    EXPECT_EQ(hits[1].match, NameMatch::CodePrefix);
    EXPECT_EQ(hits[2].match, NameMatch::Initials);

    // An initials match outranks a full-pinyin one; pinyin beats plain text.
    NameSearch t;
    t.add(u8("1"), u8("分支"));         // fen zhi: "fz" only as full pinyin? no: initials f z
    t.add(u8("2"), u8("法"));           // fa: "fa" as full pinyin
    t.add(u8("3"), u8("fa 字样"));      // letters f a: initials
    const std::vector<NameHit> fa = t.search(u8("fa"));
    EXPECT_EQ(indices(fa), (std::vector<int>{2, 1}));
    EXPECT_EQ(fa[0].match, NameMatch::Initials);
    EXPECT_EQ(fa[1].match, NameMatch::FullPinyin);
}

TEST(NameSearchTest, ReadingsOfAName) {
    struct Case {
        const char* name;
        const char* full;
        const char* initials;
    } const cases[] = {
        {"截止阀", "jiezhifa", "jzf"},
        {"管道刷油", "guandaoshuayou", "gdsy"},
        {"PPR给水管", "pprgeishuiguan", "pprgsg"},
        {"DN25 镀锌钢管", "dn25duxingangguan", "dn25dxgg"},
        {"（女）", "nv", "n"}, // ü as v; punctuation has no reading
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fullPinyin(u8(c.name)), QString::fromLatin1(c.full)) << c.name;
        EXPECT_EQ(pinyinInitials(u8(c.name)), QString::fromLatin1(c.initials)) << c.name;
    }
}
