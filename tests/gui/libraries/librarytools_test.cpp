/*
 * Tests three library widgets, each built on its own and driven through its public accessors.
 * MaterialPicker is checked for its edit toggle, for addChild and for picking by double-click.
 * SummarySortDialog is checked for its default and chosen sort column, and ProjectItemListWindow
 * for its snapshot of a detail sheet, its choose button and its drag data. Actions come from
 * clicking buttons or emitting the widgets' own signals, and results are read back through
 * accessors or a QSignalSpy.
 */
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "gui/libraries/materialpicker.h"
#include "gui/libraries/materialtree.h"
#include "gui/libraries/projectitemlistwindow.h"
#include "gui/libraries/summarysortdialog.h"

#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
// Source literals are UTF-8 bytes, so they are turned into QString this way to compare equal with
// what the widgets hold.
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(MaterialPickerTest, EditingSwitchAndPick) {
    MaterialPicker picker;
    // One top-level node with an empty unit and one child, so child (0, 0) is the only material to
    // pick.
    picker.tree()->setNodes({{u8("阀门"), QString(), {{u8("闸阀 DN50"), u8("个"), {}}}}});
    EXPECT_FALSE(picker.tree()->isEditing());
    picker.editButton()->click();
    EXPECT_TRUE(picker.tree()->isEditing());
    picker.editButton()->click();
    EXPECT_FALSE(picker.tree()->isEditing());

    picker.addChild(); // nothing focused: nothing added, editing stays off
    EXPECT_FALSE(picker.tree()->isEditing());
    picker.tree()->setCurrentItem(picker.tree()->topLevelItem(0));
    // With a current item, addChild appends a child and switches the tree into editing, yet the
    // edit button is left unchecked, which the next line pins down; the count goes from 1 to 2.
    picker.addChild();
    EXPECT_TRUE(picker.tree()->isEditing());
    EXPECT_FALSE(picker.editButton()->isChecked());
    EXPECT_EQ(picker.tree()->topLevelItem(0)->childCount(), 2);

    QSignalSpy picked(&picker, &MaterialPicker::materialPicked);
    // The signal is emitted directly rather than by a mouse double-click; the picker forwards the
    // child's name and unit as the two signal arguments.
    emit picker.tree()->itemDoubleClicked(picker.tree()->topLevelItem(0)->child(0), 0);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toString(), u8("闸阀 DN50"));
    EXPECT_EQ(picked[0][1].toString(), u8("个"));
}

TEST(SummarySortDialogTest, NamePreselectedCodeOnChoice) {
    SummarySortDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), u8("排序"));
    // Name is chosen with no user action; checking the code button alone changes column(), so
    // column() follows the radio buttons' state.
    EXPECT_EQ(dialog.column(), summarycol::Name);
    dialog.codeButton()->setChecked(true);
    EXPECT_EQ(dialog.column(), summarycol::Code);
}

TEST(ProjectItemListWindowTest, SnapshotChooseAndDrag) {
    Document doc;
    Sheet& d = doc.detail;
    // Writes code, name and unit into detail row r.
    auto row = [&](int r, const char* code, const char* name, const char* unit) {
        d.setText(detailcol::Code, r, u8(code));
        d.setText(detailcol::Name, r, u8(name));
        d.setText(detailcol::Unit, r, u8(unit));
    };
    // Rows 1 and 2 differ only in the unit's case ("m" against "M"), and the window lists one
    // entry; the drag check at the end shows that entry keeps "m" from row 1.
    row(1, "8-1", "镀锌钢管", "m");
    row(2, "8-1", "镀锌钢管", "M");
    ProjectItemListWindow window(&d);
    EXPECT_EQ(window.windowTitle(), u8("工程项目明细表"));
    ASSERT_EQ(window.list()->count(), 1);

    row(3, "", "阀门", "个"); // a snapshot: seen after 刷新 only
    EXPECT_EQ(window.list()->count(), 1);
    window.refresh();
    ASSERT_EQ(window.list()->count(), 2);
    // Every row gets the fixed RowHeight.
    EXPECT_EQ(window.list()->sizeHintForRow(0), ProjectItemListWindow::RowHeight);

    QSignalSpy chosen(&window, &ProjectItemListWindow::entryChosen);
    window.chooseButton()->click(); // nothing selected
    EXPECT_EQ(chosen.count(), 0);
    window.list()->setCurrentRow(1);
    window.chooseButton()->click();
    ASSERT_EQ(chosen.count(), 1);
    // Row 1 is the entry added by the refresh, so its code is empty.
    EXPECT_EQ(chosen[0][0].value<ItemLine>(), (ItemLine{QString(), u8("阀门"), u8("个")}));

    // The model returns a new QMimeData that the test owns, so unique_ptr frees it;
    // entryFromMimeData must give back the same ItemLine that row 0 shows.
    std::unique_ptr<QMimeData> data(window.list()->model()->mimeData({window.list()->model()->index(0, 0)}));
    ASSERT_TRUE(data);
    EXPECT_EQ(ProjectItemListWindow::entryFromMimeData(data.get()),
              (ItemLine{QStringLiteral("8-1"), u8("镀锌钢管"), QStringLiteral("m")}));
}
