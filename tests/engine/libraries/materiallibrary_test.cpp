/*
 * Tests materiallibrary, which writes a tree of named nodes with units as XML under a GJKPrject
 * root, reads such XML back, and loads and saves it on disk. write produces one fixed compact byte
 * layout, checked byte for byte. read accepts looser input but fails on another root or broken
 * XML. load tells a missing file, a loaded one and an unreadable one apart.
 */
#include "engine/app/scriptedmessages.h"
#include "engine/fileformat/gbk.h"
#include "engine/libraries/materiallibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Builds a MaterialNode from a name, a unit and optional children.
MaterialNode node(const char* name, const char* unit, std::vector<MaterialNode> children = {}) {
    return {u8(name), u8(unit), std::move(children)};
}

} // namespace

TEST(MaterialLibraryTest, WritesTheCompactLayoutAndReadsItBack) {
    const std::vector<MaterialNode> tree{
        node("管材", "", {node("镀锌钢管 DN15", "m"), node("A&B <\"引号\">", "m")}), node("阀门", "个")};
    const QByteArray bytes = materiallibrary::write(tree);
    // The expected bytes start with a UTF-8 mark and a declaration naming GB2312, even though the
    // text that follows is UTF-8. They hold no whitespace between elements, close leaf nodes with
    // "/>", and escape &, <, > and double quotes inside attribute values.
    EXPECT_EQ(bytes,
              QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GB2312\"?><GJKPrject>"
                         "<Node Name=\"" + u8("管材").toUtf8() + "\" Unit=\"\">"
                         "<Node Name=\"" + u8("镀锌钢管 DN15").toUtf8() + "\" Unit=\"m\"/>"
                         "<Node Name=\"A&amp;B &lt;&quot;" + u8("引号").toUtf8() + "&quot;&gt;\" Unit=\"m\"/>"
                         "</Node><Node Name=\"" + u8("阀门").toUtf8() + "\" Unit=\"" + u8("个").toUtf8()
                         + "\"/></GJKPrject>"));
    std::vector<MaterialNode> back;
    ASSERT_TRUE(materiallibrary::read(bytes, back));
    EXPECT_EQ(back, tree);

    // An empty tree gives a self-closed root right after the declaration.
    EXPECT_TRUE(materiallibrary::write({}).endsWith("?><GJKPrject/>"));
    ASSERT_TRUE(materiallibrary::read(materiallibrary::write({}), back));
    EXPECT_TRUE(back.empty());
}

TEST(MaterialLibraryTest, ReadsAnyElementsAttributesWithoutCaseAndFilesWithoutMark) {
    std::vector<MaterialNode> tree;
    // Without the mark a GB2312 declaration means the system code page.
    const QByteArray gbk = "<?xml version=\"1.0\" encoding=\"GB2312\"?><GJKPrject><Group NAME=\"" + toGbk(u8("电缆"))
                           + "\"><Item name=\"YJV-3x4\" unit=\"m\"/></Group><Node Unit=\"t\"/></GJKPrject>";
    ASSERT_TRUE(materiallibrary::read(gbk, tree));
    // Elements with other names still become nodes, and attribute names match without regard to
    // case. A node without a Name gets an empty one.
    EXPECT_EQ(tree, (std::vector<MaterialNode>{node("电缆", "", {node("YJV-3x4", "m")}), node("", "t")}));
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GJKPrject><Node Name=\""
                            + u8("电缆").toUtf8() + "\"/></GJKPrject>";
    // Reading replaces the tree rather than appending to it: only the one node of this document is
    // left.
    ASSERT_TRUE(materiallibrary::read(utf8, tree));
    EXPECT_EQ(tree, std::vector<MaterialNode>{node("电缆", "")});
}

TEST(MaterialLibraryTest, RejectsOtherRootsAndBrokenXml) {
    std::vector<MaterialNode> tree{node("x", "")};
    QString reason;
    // A failed read empties the tree, and the reason names the root it expected.
    EXPECT_FALSE(materiallibrary::read("<Other><Node Name=\"a\"/></Other>", tree, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("GJKPrject")));
    EXPECT_TRUE(tree.empty());
    // Empty input, an unclosed element, and an attribute value that never ends.
    for (const char* broken : {"", "<GJKPrject><Node></GJKPrject>", "<GJKPrject><Node Name=\"a/></GJKPrject>"})
        EXPECT_FALSE(materiallibrary::read(broken, tree)) << broken;
}

TEST(MaterialLibraryTest, LoadAndSaveKeepTheFileWholeOnFailure) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QString::fromUtf16(materiallibrary::FileName));
    std::vector<MaterialNode> tree{node("old", "")};
    QString error;
    // A missing file clears the tree and sets no error.
    EXPECT_EQ(materiallibrary::load(path, tree, &error), materiallibrary::LoadResult::Missing);
    EXPECT_TRUE(tree.empty());
    EXPECT_TRUE(error.isEmpty());

    const std::vector<MaterialNode> saved{node("焊接钢管", "m")};
    ScriptedMessages messages;
    ASSERT_EQ(materiallibrary::save(path, saved, messages, &error), librarysave::Result::Saved);
    EXPECT_EQ(materiallibrary::load(path, tree, &error), materiallibrary::LoadResult::Loaded);
    EXPECT_EQ(tree, saved);

    // A target that cannot be written: a message.
    const QString blocked = tmp.filePath(QStringLiteral("no folder/") + QString::fromUtf16(materiallibrary::FileName));
    // A failed write reports through error and asks no question.
    EXPECT_EQ(materiallibrary::save(blocked, saved, messages, &error), librarysave::Result::Failed);
    EXPECT_TRUE(error.contains(blocked));
    EXPECT_TRUE(messages.shown.isEmpty());

    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<Wrong/>");
    bad.close();
    // A file that exists but has the wrong root is NotReadable, and the error names its path.
    EXPECT_EQ(materiallibrary::load(path, tree, &error), materiallibrary::LoadResult::NotReadable);
    EXPECT_TRUE(error.contains(path));
}
