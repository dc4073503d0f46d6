/*
 * Tests the common-items dialog and tree against a temporary list file written as GBK bytes, one
 * node per line, with a leading tab marking a child. The dialog's text prompts go through
 * setAskText and are answered from a queue; its confirmations go through ScriptedMessages. This
 * way no modal box opens. The tests check the editing commands, the drop rules, loading a damaged
 * file, and what happens when a tree holding part of a damaged file is saved over it.
 */
#include "engine/app/scriptedmessages.h"
#include "engine/fileformat/gbk.h"
#include "engine/libraries/commonitems.h"
#include "gui/libraries/commonitemsdialog.h"
#include "gui/libraries/commonitemstree.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A missing or unreadable file reads as empty bytes, which none of the expected contents here
// equal.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // A failed ASSERT here returns only from writeFile, not from the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(CommonItemsDialogTest, MenuCommandsDragRulesAndSaveOnClose) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Source.Sys"));
    writeFile(path, toGbk(u8("部位\r\n\t一层\r\n\t二层\r\n")));
    ScriptedMessages messages;
    CommonItemsDialog dialog(path, messages);
    std::deque<std::pair<bool, QString>> answers;
    QStringList asked;
    // Each prompt records "caption|offered text" and then pops the next scripted answer: true with
    // the text to return for OK, or false for cancel. The deque must hold one answer for every
    // prompt raised.
    dialog.setAskText([&](QWidget*, const QString& caption, const QString&, QString& text) {
        asked << caption + u'|' + text;
        const auto a = answers.front();
        answers.pop_front();
        text = a.second;
        return a.first;
    });
    QTreeWidget* tree = dialog.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);

    // Three answers for three addFolder calls. The padded name is trimmed, while the blank and the
    // cancelled ones add nothing, which leaves two top-level folders.
    answers = {{true, u8(" 管道 ")}, {true, QStringLiteral("  ")}, {false, u8("取消的")}};
    dialog.addFolder();
    dialog.addFolder(); // blank
    dialog.addFolder(); // cancelled
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), u8("管道"));

    answers = {{true, u8("[立管]")}, {true, u8("三层")}};
    // With a folder current, addItem adds a child of it. With an item current, it adds a sibling
    // at the end of that item's folder, so 三层 becomes the third child.
    tree->setCurrentItem(tree->topLevelItem(1));
    dialog.addItem(); // under the folder
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    dialog.addItem(); // beside 一层, at the end
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), u8("[立管]"));
    EXPECT_EQ(tree->topLevelItem(0)->child(2)->text(0), u8("三层"));

    answers = {{true, u8(" 首层 ")}};
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    // rename offers the current text, as the recorded entry shows, and trims the answer.
    dialog.rename();
    EXPECT_EQ(asked.last(), u8("重命名|一层"));
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), u8("首层"));

    // A folder cannot go onto its own item; an item dropped on another
    // folder's item joins that folder.
    EXPECT_FALSE(dialog.dropNode(tree->topLevelItem(0), tree->topLevelItem(0)->child(1)));
    // child(1) of the first folder is 二层. Dropped on an item of the second folder, it is appended
    // to that folder after [立管].
    EXPECT_TRUE(dialog.dropNode(tree->topLevelItem(0)->child(1), tree->topLevelItem(1)->child(0)));
    EXPECT_EQ(tree->topLevelItem(1)->child(1)->text(0), u8("二层"));

    // Since 二层 moved, child(1) is now 三层. The answer No keeps it and Yes removes it, leaving only
    // 首层.
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    messages.answers = {Messages::No};
    dialog.remove();
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
    messages.answers = {Messages::Yes};
    dialog.remove();
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(messages.texts().last(), u8("你真的要删除当前选择的项目吗?"));

    // Closing writes the tree back in the file's format: GBK, CR LF line ends and a tab before
    // each child. The moved 二层 now follows [立管] under 管道.
    dialog.closeButton()->click();
    EXPECT_EQ(contents(path), toGbk(u8("部位\r\n\t首层\r\n管道\r\n\t[立管]\r\n\t二层\r\n")));
}

TEST(CommonItemsTreeTest, LoadDoubleClickAndAddTexts) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Source.Sys"));
    ScriptedMessages messages;
    CommonItemsTree tree(messages);
    // Loading a file that does not exist succeeds with an empty tree and shows no message.
    EXPECT_TRUE(tree.load(path)); // missing: empty, no message
    EXPECT_TRUE(messages.shown.isEmpty());

    const QByteArray damaged = toGbk(u8("部位\r\n\t一层\r\n\t\t\t错\r\n后面\r\n"));
    writeFile(path, damaged);
    EXPECT_FALSE(tree.load(path));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("3")));
    ASSERT_EQ(tree.topLevelItemCount(), 1); // the nodes before the bad line stay
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 1);

    // A double-click on an item emits itemActivated carrying the item's text.
    QSignalSpy activated(&tree, &CommonItemsTree::itemActivated);
    emit tree.itemDoubleClicked(tree.topLevelItem(0)->child(0), 0);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].toString(), u8("一层"));

    // The tree holds part of a damaged file: saving it over the file asks.
    messages.answers.push_back(Messages::Yes);
    // Each text is added as a top-level line, the empty one and the duplicate included, and then
    // saved. Because the tree came from a damaged file, the save asks Yes/No, and that question
    // comes after the success message in shown. 后面 is gone from the result because it was never
    // loaded.
    tree.addTexts({u8("外墙"), QString(), u8("外墙")}, path);
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_EQ(messages.shown[1].text, u8("数据已成功添加到常用项！"));
    EXPECT_EQ(messages.shown[2].buttons, Messages::YesNo);
    EXPECT_EQ(contents(path), toGbk(u8("部位\r\n\t一层\r\n外墙\r\n\r\n外墙\r\n")));
    // The damaged original is kept beside the list under a name matching this pattern, byte for
    // byte as it was.
    const QStringList kept = QDir(tmp.path()).entryList({u8("Source.已损坏-*.Sys")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(contents(tmp.filePath(kept[0])), damaged);
}

TEST(CommonItemsDialogTest, ClosingOverADamagedFileAsksFirst) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Source.Sys"));
    const QByteArray damaged = toGbk(u8("部位\r\n\t\t错\r\n后面\r\n"));
    writeFile(path, damaged);
    ScriptedMessages messages;
    {
        CommonItemsDialog dialog(path, messages);
        ASSERT_EQ(messages.shown.size(), 1); // the format error
        EXPECT_EQ(dialog.tree()->topLevelItemCount(), 1);
        // reject() closes the dialog, and closing saves, so the save's Yes/No question is shown.
        // The answer taken here leaves the file alone.
        dialog.reject(); // closing saves: asked, answered No
    }
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].buttons, Messages::YesNo);
    // No copy was kept and nothing was written, so the folder still holds only the damaged file.
    EXPECT_EQ(contents(path), damaged);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 1);
}
