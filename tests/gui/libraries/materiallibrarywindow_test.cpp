#include "engine/app/scriptedmessages.h"
#include "engine/libraries/materiallibrary.h"
#include "gui/libraries/materiallibrarywindow.h"
#include "gui/libraries/materialtree.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(MaterialLibraryWindowTest, EditSaveAndExportTheSavedFile) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u8("主材库.ZCK"));
    const QString exported = tmp.filePath(QStringLiteral("out.ZCK"));
    ScriptedMessages messages;
    MaterialLibraryWindow window(path, messages);
    window.setAskExportPath([&](QWidget*) { return exported; });
    EXPECT_EQ(window.windowTitle(), u8("主材库维护"));
    MaterialTree* tree = window.tree();
    EXPECT_EQ(tree->topLevelItemCount(), 0);

    window.exportAction()->trigger(); // never saved: nothing to copy
    EXPECT_FALSE(QFile::exists(exported));
    EXPECT_TRUE(messages.shown.isEmpty());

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
    EXPECT_EQ(tree->currentItem()->parent(), tree->topLevelItem(0));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);

    window.saveAction()->trigger();
    EXPECT_EQ(messages.texts(), QStringList{u8("保存主材库成功！")});
    std::vector<MaterialNode> saved;
    ASSERT_EQ(materiallibrary::load(path, saved), materiallibrary::LoadResult::Loaded);
    EXPECT_EQ(saved, tree->nodes());

    tree->removeFocused(); // not saved: the export holds the file as saved
    window.exportAction()->trigger();
    EXPECT_EQ(messages.texts().last(), u8("导出主材库成功！"));
    std::vector<MaterialNode> copy;
    ASSERT_EQ(materiallibrary::load(exported, copy), materiallibrary::LoadResult::Loaded);
    EXPECT_EQ(copy, saved);

    // A second window reads what was saved; a pick gives name and unit.
    MaterialLibraryWindow again(path, messages);
    EXPECT_EQ(again.tree()->nodes(), saved);
    QSignalSpy picked(again.tree(), &MaterialTree::materialPicked);
    emit again.tree()->itemDoubleClicked(again.tree()->topLevelItem(0)->child(0), 0);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toString(), u8("镀锌钢管 DN15"));
    EXPECT_EQ(picked[0][1].toString(), QStringLiteral("m"));
}

TEST(MaterialLibraryWindowTest, DamagedFileAndFailedSaveAreReported) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u8("主材库.ZCK"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Other/>");
    f.close();
    ScriptedMessages messages;
    MaterialLibraryWindow window(path, messages);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, Messages::Error);

    const QString blocked = tmp.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    MaterialLibraryWindow cannot(blocked, messages);
    cannot.tree()->addSibling();
    cannot.save();
    EXPECT_TRUE(messages.texts().last().contains(blocked));
    EXPECT_TRUE(QDir(blocked + QStringLiteral("/inside")).exists());
}

TEST(MaterialLibraryWindowTest, UnitColumnOffersTheMaterialUnits) {
    MaterialTree tree;
    tree.setEditing(true);
    tree.setNodes({{u8("闸阀"), QString(), {}}});
    const QModelIndex unit = tree.model()->index(0, 1);
    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> editor(tree.itemDelegate()->createEditor(tree.viewport(), option, unit));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->count(), 49);
    tree.itemDelegate()->setEditorData(box, unit);
    EXPECT_EQ(box->currentIndex(), -1); // nothing preselected for an empty unit
    box->setEditText(u8("樘"));
    tree.itemDelegate()->setModelData(box, tree.model(), unit);
    EXPECT_EQ(tree.nodes()[0].unit, u8("樘"));
    box->setEditText(u8("自定"));
    tree.itemDelegate()->setModelData(box, tree.model(), unit);
    EXPECT_EQ(tree.nodes()[0].unit, u8("自定"));
}
