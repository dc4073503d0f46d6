/*
 * Tests MaterialLibraryWindow and MaterialTree against real files in temporary folders. Saving
 * writes the tree, and materiallibrary::load reads back nodes equal to tree->nodes(). Export
 * copies the last saved file, not the tree as edited since then. A damaged file opens as an empty
 * tree with an error, and is replaced only after a Yes, with the old bytes kept under a new name.
 * ScriptedMessages records every message in shown and hands out replies queued in answers; a
 * question asked with none queued is answered No, as the first save of the damaged file shows.
 */
#include "engine/app/scriptedmessages.h"
#include "engine/libraries/materiallibrary.h"
#include "gui/libraries/materiallibrarywindow.h"
#include "gui/libraries/materialtree.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(MaterialLibraryWindowTest, EditSaveAndExportTheSavedFile) {
    QTemporaryDir tmp;
    // The library lives in the temporary folder, so every run starts without a file.
    const QString path = tmp.filePath(u8("主材库.ZCK"));
    const QString exported = tmp.filePath(QStringLiteral("out.ZCK"));
    ScriptedMessages messages;
    MaterialLibraryWindow window(path, messages);
    // The export path comes from this lambda instead of a file dialog, so export runs with no user
    // input.
    window.setAskExportPath([&](QWidget*) { return exported; });
    EXPECT_EQ(window.windowTitle(), u8("主材库维护"));
    MaterialTree* tree = window.tree();
    EXPECT_EQ(tree->topLevelItemCount(), 0);

    window.exportAction()->trigger(); // never saved: nothing to copy
    EXPECT_FALSE(QFile::exists(exported));
    EXPECT_TRUE(messages.shown.isEmpty());

    // addSibling and addChild make the new item current, which is why currentItem()->setText names
    // it at once; this builds 管材 > 镀锌钢管 DN15 (m) and then 阀门 > 闸阀.
    tree->addSibling();
    tree->currentItem()->setText(0, u8("管材"));
    tree->addChild();
    tree->currentItem()->setText(0, u8("镀锌钢管 DN15"));
    tree->currentItem()->setText(1, QStringLiteral("m"));
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->addSibling();
    tree->currentItem()->setText(0, u8("阀门"));
    tree->addChild();
    tree->currentItem()->setText(0, u8("闸阀"));
    tree->moveUp(); // first child of 阀门 goes to the end of 管材's children
    // After the move 闸阀 sits under top-level item 0, which now has 2 children, and 阀门 has none.
    EXPECT_EQ(tree->currentItem()->parent(), tree->topLevelItem(0));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);

    // A successful save shows exactly one message, the success text.
    window.saveAction()->trigger();
    EXPECT_EQ(messages.texts(), QStringList{u8("保存主材库成功！")});
    std::vector<MaterialNode> saved;
    ASSERT_EQ(materiallibrary::load(path, saved), materiallibrary::LoadResult::Loaded);
    // The file holds the tree as it is, including the node moved across parents.
    EXPECT_EQ(saved, tree->nodes());

    tree->removeFocused(); // not saved: the export holds the file as saved
    window.exportAction()->trigger();
    EXPECT_EQ(messages.texts().last(), u8("导出主材库成功！"));
    std::vector<MaterialNode> copy;
    ASSERT_EQ(materiallibrary::load(exported, copy), materiallibrary::LoadResult::Loaded);
    // The copy equals the saved nodes, not the tree with its focused node removed.
    EXPECT_EQ(copy, saved);

    // A second window reads what was saved; a pick gives name and unit.
    MaterialLibraryWindow again(path, messages);
    // The constructor loads the file at once, so the second window shows the saved nodes with no
    // further call.
    EXPECT_EQ(again.tree()->nodes(), saved);
    QSignalSpy picked(again.tree(), &MaterialTree::materialPicked);
    // Picks the first child of the first top-level node, 镀锌钢管 DN15.
    emit again.tree()->itemDoubleClicked(again.tree()->topLevelItem(0)->child(0), 0);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toString(), u8("镀锌钢管 DN15"));
    EXPECT_EQ(picked[0][1].toString(), QStringLiteral("m"));
}

TEST(MaterialLibraryWindowTest, ADamagedFileIsReplacedOnlyWhenTheUserSaysSoAndIsKept) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u8("主材库.ZCK"));
    // A truncated XML document whose opened elements are never closed, so loading it fails.
    const QByteArray damaged = "\xEF\xBB\xBF<GJKPrject><Node Name=\"\xE9\x97\xB8\xE9\x98\x80\">";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    // Gives the file's bytes, or an empty array if it can't be opened, for a byte-for-byte
    // comparison.
    const auto readBack = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ScriptedMessages messages;
    MaterialLibraryWindow window(path, messages);
    // The constructor reports the failed load once, as an error.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, Messages::Error);
    EXPECT_EQ(window.tree()->topLevelItemCount(), 0); // it opens empty

    // 保存 asks; No keeps the damaged file as it is.
    window.saveAction()->trigger();
    ASSERT_EQ(messages.shown.size(), 2);
    // The second message is a Yes/No question; with no answer queued the file stays untouched and
    // no other file appears in the folder.
    EXPECT_EQ(messages.shown[1].buttons, Messages::YesNo);
    EXPECT_EQ(readBack(), damaged);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 1);

    window.tree()->addSibling();
    window.tree()->currentItem()->setText(0, u8("管材"));
    // Queued before the save so the question gets Yes.
    messages.answers.push_back(Messages::Yes);
    window.saveAction()->trigger();
    EXPECT_EQ(messages.texts().last(), u8("保存主材库成功！"));
    std::vector<MaterialNode> saved;
    ASSERT_EQ(materiallibrary::load(path, saved), materiallibrary::LoadResult::Loaded);
    EXPECT_EQ(saved, window.tree()->nodes());
    // The damaged original is kept beside the new library under a name matching 主材库.已损坏-*.ZCK;
    // exactly one such file must exist, holding the original bytes.
    const QStringList kept = QDir(tmp.path()).entryList({u8("主材库.已损坏-*.ZCK")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile original(tmp.filePath(kept[0]));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), damaged);

    // Whole now: the next save asks nothing.
    messages.shown.clear();
    // After a Yes save the file loads again, so a later save shows only the success message.
    window.saveAction()->trigger();
    EXPECT_EQ(messages.texts(), QStringList{u8("保存主材库成功！")});
}

TEST(MaterialLibraryWindowTest, AFailedSaveIsReported) {
    QTemporaryDir tmp;
    // The parent folder does not exist, so writing the file must fail.
    const QString blocked = tmp.filePath(u8("没有的文件夹/主材库.ZCK"));
    ScriptedMessages messages;
    // The missing file at construction shows nothing: the only message counted below comes from
    // the save.
    MaterialLibraryWindow cannot(blocked, messages);
    cannot.tree()->addSibling();
    cannot.save();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, Messages::Error);
    // The error text names the path that could not be written.
    EXPECT_TRUE(messages.texts().last().contains(blocked));
}

TEST(MaterialLibraryWindowTest, UnitColumnOffersTheMaterialUnits) {
    MaterialTree tree;
    tree.setEditing(true);
    tree.setNodes({{u8("闸阀"), QString(), {}}});
    // Column 1 holds the unit; the delegate is asked for its editor directly instead of through a
    // click.
    const QModelIndex unit = tree.model()->index(0, 1);
    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> editor(tree.itemDelegate()->createEditor(tree.viewport(), option, unit));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    // An editable combo box with 49 preset entries, so free text is still allowed.
    EXPECT_EQ(box->count(), 49);
    tree.itemDelegate()->setEditorData(box, unit);
    EXPECT_EQ(box->currentIndex(), -1); // nothing preselected for an empty unit
    box->setEditText(u8("樘"));
    // setModelData writes the box's edit text into the node, both for a preset unit and for text
    // not in the list.
    tree.itemDelegate()->setModelData(box, tree.model(), unit);
    EXPECT_EQ(tree.nodes()[0].unit, u8("樘"));
    box->setEditText(u8("自定"));
    tree.itemDelegate()->setModelData(box, tree.model(), unit);
    EXPECT_EQ(tree.nodes()[0].unit, u8("自定"));
}

TEST(MaterialLibraryWindowTest, ColumnsFitTheirTexts) {
    const QString longName = u8("闸阀 Z41T-10 法兰连接 公称直径 DN100");
    const QString deeper = u8("截止阀 J41H-16C 法兰连接 公称直径 DN150 铸钢");
    MaterialTree tree;
    // A small fixed size, so the long names are wider than the viewport.
    tree.resize(320, 360);
    tree.setNodes({{u8("阀门"), QString(), {{longName, u8("个"), {{deeper, u8("个"), {}}}}}}});
    tree.expandItem(tree.topLevelItem(0));
    const auto needs = [&tree](const QString& text) { return tree.fontMetrics().horizontalAdvance(text); };
    // A child row is indented once, so column 0 must be at least the text width plus one
    // indentation.
    EXPECT_GE(tree.columnWidth(0), needs(longName) + tree.indentation());
    // A node shown later, deeper down, widens the column again.
    tree.expandItem(tree.topLevelItem(0)->child(0));
    // The grandchild is indented twice; expanding it must widen the column again.
    EXPECT_GE(tree.columnWidth(0), needs(deeper) + 2 * tree.indentation());
    // Edited in place: the new text fits too.
    const QString renamed = deeper + u8(" 加长的名称");
    // Changing an item's text must re-fit the column too.
    tree.topLevelItem(0)->child(0)->child(0)->setText(0, renamed);
    EXPECT_GE(tree.columnWidth(0), needs(renamed) + 2 * tree.indentation());
    // A larger font: the captions and names fit again.
    QFont big = tree.font();
    // Doubling the point size: column 0 must still fit the renamed text, and the unit column's
    // header must fit its caption 单位.
    big.setPointSize(big.pointSize() * 2);
    tree.setFont(big);
    EXPECT_GE(tree.columnWidth(0), needs(renamed) + 2 * tree.indentation());
    EXPECT_GE(tree.header()->sectionSize(1), needs(u8("单位")));
}
