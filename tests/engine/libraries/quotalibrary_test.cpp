/*
 * Tests QuotaLibrary, which reads a quota library XML. Its Config/Chapter table holds chapter rows
 * with ID, PID and Name, and its DeList holds items with SectionID, debh, Name and Units. The
 * tests cover the chapter tree built from parent keys, listing a chapter's items, matching tag
 * names without case, choosing the encoding, load results, lookup by code and keyword search.
 * library() assembles such a file from pipe-separated rows.
 */
#include "engine/fileformat/gbk.h"
#include "engine/libraries/quotalibrary.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A library file from chapter rows "ID|PID|Name" and item rows
// "SectionID|debh|Name|Units".
QByteArray library(std::initializer_list<const char*> chapters, std::initializer_list<const char*> items) {
    // The mark and the UTF-8 declaration make the UTF-8 literals of the rows read as written.
    QByteArray x = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><Config><Chapter>";
    for (const char* c : chapters) {
        // Fields are pasted in without escaping, so rows here avoid XML special characters.
        const QList<QByteArray> f = QByteArray(c).split('|');
        x += "<Index><ID>" + f[0] + "</ID><PID>" + f[1] + "</PID><Name>" + f[2] + "</Name></Index>";
    }
    x += "</Chapter></Config><DeList>";
    for (const char* i : items) {
        const QList<QByteArray> f = QByteArray(i).split('|');
        x += "<Index><SectionID>" + f[0] + "</SectionID><debh>" + f[1] + "</debh><Name>" + f[2]
             + "</Name><Units>" + f[3] + "</Units></Index>";
    }
    return x + "</DeList></Root>";
}

// Maps tree node indices to chapter names through each node's index into chapters().
QStringList titles(const QuotaLibrary& lib, const ChapterTree& tree, const QList<int>& nodes) {
    QStringList t;
    for (int n : nodes)
        t << lib.chapters()[size_t(tree.nodes[size_t(n)].chapter)].name;
    return t;
}

// A nullopt list gives an empty result just like an empty one. Tests that care about the
// difference check the optional themselves.
QStringList lines(const QuotaLibrary& lib, const std::optional<QList<int>>& items) {
    QStringList t;
    if (items)
        for (int i : *items)
            t << lib.items()[size_t(i)].line.text();
    return t;
}

} // namespace

TEST(QuotaLibraryTest, ChapterTreeNeedsParentsFirstAndMatchesKeysWithoutCase) {
    QuotaLibrary lib;
    // a1's parent "A" matches key "a" without case. 孤儿 names x9, which appears only later, so it
    // is left out, and 孙, whose parent is 孤儿, goes with it.
    ASSERT_TRUE(lib.read(library({"a|0|给水", "a1|A|管道", "c|x9|孤儿", "x9|0|迟到的父", "c1|c|孙",
                                  "b|0|排水", "b1|b|室内"},
                                 {})));
    const ChapterTree tree = lib.chapterTree();
    EXPECT_EQ(titles(lib, tree, tree.roots), (QStringList{u8("给水"), u8("迟到的父"), u8("排水")}));
    EXPECT_EQ(titles(lib, tree, tree.nodes[size_t(tree.roots[0])].children), QStringList{u8("管道")});
    EXPECT_TRUE(tree.nodes[size_t(tree.roots[1])].children.isEmpty()); // its child came first
    // Seven chapter rows, five nodes.
    EXPECT_EQ(tree.nodes.size(), 5u);                                  // 孤儿 and 孙 are left out
}

TEST(QuotaLibraryTest, OpeningAChapterListsItsItemsByTitleAndExactKey) {
    QuotaLibrary lib;
    // Chapter 2 shares the title 管道 with chapter 11, and item 8-2 uses key 01.
    ASSERT_TRUE(lib.read(library({"1|0|给水", "11|1|管道", "12|1|阀门", "2|0|管道", "3|0|空"},
                                 {"11|8-1|镀锌钢管 DN15|m", "01|8-2|不该列出|m", "11|8-3|无单位|",
                                  "2|8-4|第二个管道|m", "11|8-5|名称\\带斜杠|个"})));
    const ChapterTree tree = lib.chapterTree();
    const int water = tree.roots[0];
    // A chapter with sub-chapters lists nothing; the list keeps its content.
    EXPECT_FALSE(lib.openChapter(tree, water));
    // Two chapters titled 管道: either resolves to the first (key 11); key 01 is not 1 or 11.
    const QStringList pipes{u8("8-1\\镀锌钢管 DN15\\m"), u8("8-3\\无单位\\"), u8("8-5\\名称\\带斜杠\\个")};
    EXPECT_EQ(lines(lib, lib.openChapter(tree, tree.nodes[size_t(water)].children[0])), pipes);
    // Opening root 2 also lists key 11's items, so 8-4 under key 2 never appears.
    EXPECT_EQ(lines(lib, lib.openChapter(tree, tree.roots[1])), pipes);
    // A leaf without items empties the list.
    const auto none = lib.openChapter(tree, tree.nodes[size_t(water)].children[1]);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    // An unknown title gives nullopt rather than an empty list.
    EXPECT_FALSE(lib.itemsOfChapterTitled(u8("没有这章")));
    // The item keeps a name holding a backslash whole; only its text form shifts.
    EXPECT_EQ(lib.findCode(QStringLiteral("8-5"))->line.name, u8("名称\\带斜杠"));
    // text() joins code, name and unit with backslashes. A backslash in the name therefore splits
    // the text into 8-5, 名称 and 带斜杠.
    EXPECT_EQ(ItemLine::split(lib.findCode(QStringLiteral("8-5"))->line.text()),
              (ItemLine{QStringLiteral("8-5"), u8("名称"), u8("带斜杠")}));
}

TEST(QuotaLibraryTest, ReadsNamesWithoutCaseFirstMatchesAndEntities) {
    // Tag names are lower or upper case, the first id in a row wins, and the chapter table sits
    // inside a group. A second Chapter table, a second Config and a second DeList follow. Entities
    // include a numeric one.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<lib><!-- c --><CONFIG><group><chapter>"
                           "<index><id>1</id><Id>ignored</Id><pid>0</pid><name>A &amp; B</name></index>"
                           "<Other/></chapter></group><Chapter><Index><ID>9</ID><PID>0</PID></Index></Chapter>"
                           "</CONFIG><Config/><delist><INDEX><SECTIONID>1</SECTIONID><DEBH>1-1</DEBH>"
                           "<NAME>&lt;x&gt; &#20013;</NAME></INDEX><Index><debh>no unit</debh></Index></delist>"
                           "<DeList><Index><debh>second list</debh></Index></DeList></lib>";
    QuotaLibrary lib;
    ASSERT_TRUE(lib.read(xml));
    // Only the first chapter table counts, so the row with ID 9 is not read.
    ASSERT_EQ(lib.chapters().size(), 1u);
    EXPECT_EQ(lib.chapters()[0].id, QStringLiteral("1"));
    EXPECT_EQ(lib.chapters()[0].name, QStringLiteral("A & B"));
    // The second DeList's item is not read.
    ASSERT_EQ(lib.items().size(), 2u);
    // An item without Units ends its text with a bare backslash.
    EXPECT_EQ(lib.items()[0].line.text(), u8("1-1\\<x> 中\\"));
    EXPECT_EQ(lib.items()[1].sectionId, QString());
}

TEST(QuotaLibraryTest, MissingTablesAreNotErrors) {
    QuotaLibrary lib;
    // A file without tables still reads. search then gives nullopt, not an empty list.
    ASSERT_TRUE(lib.read("<r><Config/></r>"));
    EXPECT_FALSE(lib.hasChapterTable());
    EXPECT_FALSE(lib.hasItemTable());
    EXPECT_FALSE(lib.search(QStringLiteral("x")));
    ASSERT_TRUE(lib.read("<r><Config><Chapter><Index><ID>1</ID><PID>0</PID><Name>A</Name></Index></Chapter>"
                         "</Config></r>"));
    EXPECT_TRUE(lib.hasChapterTable());
    // With chapters but no DeList, nothing is listed.
    EXPECT_FALSE(lib.itemsOfChapterTitled(QStringLiteral("A"))); // no DeList: the list stays
}

TEST(QuotaLibraryTest, EncodingFollowsMarkAndDeclaration) {
    const QByteArray utf8Name = "\xE7\xAE\xA1"; // 管 in UTF-8
    const QByteArray gbkName = toGbk(u8("管"));
    struct Case {
        QByteArray bytes;
        QString name;
    } cases[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GB2312\"?><r><DeList><Index><Name>" + utf8Name
             + "</Name></Index></DeList></r>",
         u8("管")},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><DeList><Index><Name>" + utf8Name
             + "</Name></Index></DeList></r>",
         u8("管")},
        // Without the mark only "UTF-8" in upper case means UTF-8; else the system code page.
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><r><DeList><Index><Name>" + gbkName
             + "</Name></Index></DeList></r>",
         u8("管")},
        {"<r><DeList><Index><Name>" + gbkName + "</Name></Index></DeList></r>", u8("管")},
    };
    for (const Case& c : cases) {
        QuotaLibrary lib;
        ASSERT_TRUE(lib.read(c.bytes)) << c.bytes.constData();
        ASSERT_EQ(lib.items().size(), 1u);
        EXPECT_EQ(lib.items()[0].line.name, c.name) << c.bytes.constData();
    }
}

TEST(QuotaLibraryTest, BadFilesLoadNothingAndSayWhy) {
    QTemporaryDir dir;
    // The bad file's second line opens an element that is never closed.
    const QString good = dir.filePath(QStringLiteral("good.XML"));
    const QString bad = dir.filePath(QStringLiteral("bad.XML"));
    QFile g(good), b(bad);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
    g.write(library({"1|0|A"}, {"1|1-1|x|m"}));
    b.write("<r><DeList><Index><debh>1</debh></Index>\n<oops></DeList></r>");
    g.close();
    b.close();

    QuotaLibrary lib;
    QString error;
    EXPECT_EQ(lib.load(good, &error), QuotaLibrary::LoadResult::Loaded);
    EXPECT_EQ(lib.items().size(), 1u);
    // A missing file clears the items from the earlier load and sets no error.
    EXPECT_EQ(lib.load(dir.filePath(QStringLiteral("none.XML")), &error), QuotaLibrary::LoadResult::Missing);
    EXPECT_TRUE(lib.items().empty());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(lib.load(bad, &error), QuotaLibrary::LoadResult::NotReadable);
    EXPECT_TRUE(lib.items().empty());
    EXPECT_TRUE(error.contains(bad)) << error.toStdString();
    EXPECT_TRUE(error.contains(u8("第 2 行"))) << error.toStdString();
    // Empty input, an unclosed root, a wrong end tag, an undeclared entity and two roots.
    for (const char* broken : {"", "<r>", "<r></x>", "<r>&nbsp;</r>", "<r/><r/>"})
        EXPECT_FALSE(lib.read(broken)) << broken;
}

TEST(QuotaLibraryTest, CodeLookupAndKeywordSearch) {
    QuotaLibrary lib;
    // Code 8-1 appears twice, and the two ppr names differ in letter case.
    ASSERT_TRUE(lib.read(library({"1|0|A"}, {"1|8-1|镀锌钢管|m", "1|8-1|镀锌钢管 螺纹|m", "1|8-2|PPR管|m",
                                             "1|8-3|ppr 管件|个"})));
    // A repeated code resolves to its later item. The code must match exactly, so a trailing space
    // finds nothing.
    EXPECT_EQ(lib.findCode(QStringLiteral("8-1"))->line.name, u8("镀锌钢管 螺纹")); // the later one
    EXPECT_EQ(lib.findCode(QStringLiteral("8-1 ")), nullptr);
    EXPECT_EQ(lib.findCode(QStringLiteral("8-2"))->line.code, QStringLiteral("8-2"));
    EXPECT_EQ(lib.search(u8("镀锌"))->size(), 2);
    // Letters match without regard to case; a code beats a name.
    QStringList ppr = lines(lib, lib.search(QStringLiteral("ppr")));
    ppr.sort();
    EXPECT_EQ(ppr, (QStringList{u8("8-2\\PPR管\\m"), u8("8-3\\ppr 管件\\个")}));
    // The item whose code matches comes before items matched by name.
    EXPECT_EQ(lines(lib, lib.search(QStringLiteral("8-2"))).value(0), u8("8-2\\PPR管\\m"));
    // chapterOf finds the chapter whose ID equals the item's SectionID.
    EXPECT_EQ(lib.chapterOf(lib.items()[0])->name, QStringLiteral("A"));
    EXPECT_EQ(lib.search(u8("不存在"))->size(), 0);

    // Line breaks are dropped and spaces kept, but a keyword of nothing but blanks and breaks
    // gives nullopt.
    EXPECT_EQ(searchKeyword(u8("镀锌\r\n钢管")), u8("镀锌钢管"));
    EXPECT_EQ(searchKeyword(u8(" 钢管 ")), u8(" 钢管 "));
    EXPECT_FALSE(searchKeyword(QStringLiteral(" \r\n ")));
    // The header line splits into an empty code, a caption naming the keyword and an empty unit.
    EXPECT_EQ(ItemLine::split(searchHeaderLine(u8("钢管"))),
              (ItemLine{QString(), u8("查找关键词【钢管】对应的定额"), QString()}));
}
