#include "engine/app/scriptedmessages.h"
#include "engine/fileformat/gbk.h"
#include "engine/libraries/commonitems.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The tree as "depth:text" entries in display order.
void flatten(const std::vector<CommonItem>& nodes, int depth, QStringList& out) {
    for (const CommonItem& n : nodes) {
        out << QStringLiteral("%1:%2").arg(depth).arg(n.text);
        flatten(n.children, depth + 1, out);
    }
}
QStringList flat(const std::vector<CommonItem>& roots) {
    QStringList out;
    flatten(roots, 0, out);
    return out;
}

} // namespace

TEST(CommonItemsTest, WritesOneTabPerLevelInGbkWithCrLf) {
    const std::vector<CommonItem> tree{{u8("管道"), {{u8("镀锌钢管"), {}}, {u8("PPR管"), {}}}}};
    EXPECT_EQ(commonitems::write(tree), toGbk(u8("管道\r\n\t镀锌钢管\r\n\tPPR管\r\n")));
    EXPECT_EQ(commonitems::read(commonitems::write(tree)).roots, tree);
    EXPECT_TRUE(commonitems::write({}).isEmpty());
}

TEST(CommonItemsTest, ReadsDepthFromTabsAndSpaces) {
    struct Case {
        const char* text;
        const char* nodes; // depth:text entries joined by |
        int errorLine;
    } cases[] = {
        {"A\r\n\tb\r\n  c\r\nD", "0:A|1:b|2:c|0:D", 0},
        {"A\r\n\t\tb\r\nC\r\n", "0:A", 2},                      // a jump of two levels
        {"A\r\n  b\r\n", "0:A", 2},                              // two spaces right under a top-level line
        {"  A\r\n\tb\r\n", "0:A|1:b", 0},                     // the first line is top-level
        {"A\r\n\r\n\tb\r\n\t\r\n", "0:A|0:|1:b|1:", 0}, // empty lines are nodes
        {"A\n\tb\n\t\tc\n\tD\nE", "0:A|1:b|2:c|1:D|0:E", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const commonitems::ReadResult r = commonitems::read(QByteArray(c.text));
        EXPECT_EQ(flat(r.roots).join(u'|'), QString::fromLatin1(c.nodes)) << c.text;
        EXPECT_EQ(r.errorLine, c.errorLine) << c.text;
        EXPECT_EQ(r.error.isEmpty(), c.errorLine == 0) << c.text;
    }
}

TEST(CommonItemsTest, ReadsGbkAndUtf8Files) {
    EXPECT_EQ(flat(commonitems::read(toGbk(u8("阀门\r\n\t闸阀"))).roots), (QStringList{u8("0:阀门"), u8("1:闸阀")}));
    EXPECT_EQ(flat(commonitems::read(u8("阀门\r\n\t闸阀").toUtf8()).roots), (QStringList{u8("0:阀门"), u8("1:闸阀")}));
    EXPECT_EQ(flat(commonitems::read("\xEF\xBB\xBF" + u8("阀门").toUtf8()).roots), QStringList{u8("0:阀门")});
    // Only the file's own mark goes: one after it begins the first text.
    EXPECT_EQ(commonitems::read("\xEF\xBB\xBF\xEF\xBB\xBF" + u8("阀门").toUtf8()).roots[0].text,
              QChar(0xFEFF) + u8("阀门"));
}

// "聙" is C2 80 in GBK, which is also UTF-8; "锘拷" begins with the bytes of
// the UTF-8 mark. Such texts must read back as they were written.
TEST(CommonItemsTest, TextsWhoseGbkLooksLikeUtf8ReadBackTheSame) {
    for (const char* text : {"聙", "锘拷", "管道 聙"}) {
        const std::vector<CommonItem> tree{{u8(text), {{u8("阀门"), {}}}}};
        EXPECT_EQ(commonitems::read(commonitems::write(tree)).roots, tree) << text;
    }
    const std::vector<CommonItem> plain{{u8("阀门"), {}}};
    EXPECT_EQ(commonitems::write(plain), toGbk(u8("阀门\r\n"))); // GBK whenever it reads back
}

TEST(CommonItemsTest, LoadAndSave) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QString::fromUtf16(commonitems::FileName));
    const commonitems::ReadResult missing = commonitems::load(path);
    EXPECT_TRUE(missing.ok());
    EXPECT_TRUE(missing.roots.empty());

    const std::vector<CommonItem> tree{{u8("部位"), {{u8("一层"), {}}}}};
    QString error;
    ScriptedMessages messages;
    ASSERT_EQ(commonitems::save(path, tree, messages, &error), librarysave::Result::Saved);
    EXPECT_EQ(commonitems::load(path).roots, tree);

    const QString blocked = tmp.filePath(QStringLiteral("no folder/Source.Sys"));
    EXPECT_EQ(commonitems::save(blocked, tree, messages, &error), librarysave::Result::Failed);
    EXPECT_TRUE(error.contains(blocked));
    EXPECT_TRUE(messages.shown.isEmpty());
}
