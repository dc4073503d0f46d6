#include "engine/app/scriptedmessages.h"
#include "engine/libraries/librarylist.h"
#include "gui/libraries/quotalibrarypane.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Chapters are linked by ID and PID, with PID 0 marking a top-level chapter, and each item names
// its chapter through SectionID; 8-2's name holds a backslash, the same character the pane uses
// between the fields it shows.
const char* const Library =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><Config><Chapter>"
    "<Index><ID>1</ID><PID>0</PID><Name>给水</Name></Index>"
    "<Index><ID>11</ID><PID>1</PID><Name>镀锌钢管</Name></Index>"
    "<Index><ID>2</ID><PID>0</PID><Name>排水</Name></Index>"
    "</Chapter></Config><DeList>"
    "<Index><SectionID>11</SectionID><debh>8-1</debh><Name>镀锌钢管 DN15</Name><Units>10m</Units></Index>"
    "<Index><SectionID>11</SectionID><debh>8-2</debh><Name>镀锌钢管\\DN20</Name><Units>10m</Units></Index>"
    "<Index><SectionID>2</SectionID><debh>8-9</debh><Name>UPVC排水管</Name><Units>10m</Units></Index>"
    "</DeList></R>";

class QuotaLibraryPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        write(QStringLiteral("GB.XML"), Library);
        write(QStringLiteral("坏的.XML"), "<R><Config>");
        // The library list is built before fillSelector, so the selector offers both files.
        librarylist::scan(tmp.path());
        pane.setLibraryFolder(tmp.path());
        pane.fillSelector();
    }
    void write(const QString& name, const char* data) {
        QFile f(QDir(tmp.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // findText returns -1 for an unknown name, and that clears the selection.
    void select(const QString& name) { pane.selector()->setCurrentIndex(pane.selector()->findText(name)); }
    QStringList itemTexts() const {
        QStringList t;
        // The iterator walks children as well as top-level items, so a search header and its hits
        // come out as one list.
        for (QTreeWidgetItemIterator it(pane.itemList()); *it; ++it)
            t << (*it)->text(0);
        return t;
    }

    QTemporaryDir tmp;
    ScriptedMessages messages;
    QuotaLibraryPane pane{messages};
};

} // namespace

TEST_F(QuotaLibraryPaneTest, SelectorStartsWithoutSelection) {
    EXPECT_EQ(pane.selector()->count(), 2);
    // Two libraries are offered, but none is chosen or loaded until the user picks one.
    EXPECT_EQ(pane.selector()->currentIndex(), -1);
    EXPECT_FALSE(pane.isLibrarySelected());
    EXPECT_EQ(pane.library(), nullptr);
    EXPECT_EQ(pane.itemList()->toolTip(), u8("双击(拖拉)可以套定额"));
}

TEST_F(QuotaLibraryPaneTest, ChaptersItemsDoubleClickAndDrag) {
    // progressFinished is emitted once per library load.
    QSignalSpy progress(&pane, &QuotaLibraryPane::progressFinished);
    select(QStringLiteral("GB"));
    ASSERT_NE(pane.library(), nullptr);
    QTreeWidget* chapters = pane.chapterTree();
    // 给水 and 排水 are top-level; 镀锌钢管 sits under 给水 because its PID is 1.
    ASSERT_EQ(chapters->topLevelItemCount(), 2);
    EXPECT_EQ(chapters->topLevelItem(0)->child(0)->text(0), u8("镀锌钢管"));
    EXPECT_EQ(progress.count(), 1);

    pane.openChapter(chapters->topLevelItem(0)); // has sub-chapters: nothing
    EXPECT_TRUE(itemTexts().isEmpty());
    // A click on a leaf chapter lists its two items.
    emit chapters->itemClicked(chapters->topLevelItem(0)->child(0), 0);
    EXPECT_EQ(itemTexts(), (QStringList{u8("8-1\\镀锌钢管 DN15\\10m"), u8("8-2\\镀锌钢管\\DN20\\10m")}));

    QSignalSpy activated(&pane, &QuotaLibraryPane::itemActivated);
    QTreeWidgetItem* second = pane.itemList()->topLevelItem(1);
    emit pane.itemList()->itemDoubleClicked(second, 0);
    ASSERT_EQ(activated.count(), 1);
    // The backslash inside 8-2's name survives into the ItemLine, although the list shows the
    // fields joined with backslashes.
    const ItemLine expected{QStringLiteral("8-2"), u8("镀锌钢管\\DN20"), QStringLiteral("10m")};
    EXPECT_EQ(activated[0][0].value<ItemLine>(), expected);

    pane.itemList()->setCurrentItem(second);
    EXPECT_EQ(pane.selectedItem(), expected);
    std::unique_ptr<QMimeData> data(
        pane.itemList()->model()->mimeData({pane.itemList()->model()->index(1, 0)}));
    ASSERT_TRUE(data);
    // The drag data carries the item in a form itemFromMimeData reads back, and its text is the
    // shown line.
    EXPECT_EQ(QuotaLibraryPane::itemFromMimeData(data.get()), expected);
    EXPECT_EQ(data->text(), u8("8-2\\镀锌钢管\\DN20\\10m"));
    QMimeData plain;
    plain.setText(QStringLiteral("8-1\\x\\m"));
    // Plain text shaped like a line gives no item, so the shown text is not parsed back.
    EXPECT_FALSE(QuotaLibraryPane::itemFromMimeData(&plain));
}

TEST_F(QuotaLibraryPaneTest, FuzzySearchListsHitsUnderAHeader) {
    pane.search(u8("钢管")); // no library yet: nothing
    EXPECT_TRUE(itemTexts().isEmpty());
    select(QStringLiteral("GB"));
    pane.search(u8("钢管"));
    ASSERT_EQ(pane.itemList()->topLevelItemCount(), 1);
    QTreeWidgetItem* header = pane.itemList()->topLevelItem(0);
    // The header shows the keyword wrapped in the surrounding text, and both 镀锌钢管 items are listed
    // under it, expanded.
    EXPECT_EQ(header->text(0), u8("\\查找关键词【钢管】对应的定额\\"));
    EXPECT_EQ(header->childCount(), 2);
    EXPECT_TRUE(header->isExpanded());
    pane.itemList()->setCurrentItem(header);
    // Selecting the header gives an ItemLine with an empty code and unit, and the header text
    // without its backslashes as the name.
    EXPECT_EQ(pane.selectedItem(), (ItemLine{QString(), u8("查找关键词【钢管】对应的定额"), QString()}));
}

TEST_F(QuotaLibraryPaneTest, SearchBoxListsTheBestHitsAsTheUserTypes) {
    select(QStringLiteral("GB"));
    struct Case {
        const char* typed;
        QStringList lines; // under the header, best first
    } const cases[] = {
        {"dxgg", {u8("8-1\\镀锌钢管 DN15\\10m"), u8("8-2\\镀锌钢管\\DN20\\10m")}},
        {"paishui", {u8("8-9\\UPVC排水管\\10m")}},
        {"8-9", {u8("8-9\\UPVC排水管\\10m")}},
        {"upvcp", {u8("8-9\\UPVC排水管\\10m")}},
        {"DN20", {u8("8-2\\镀锌钢管\\DN20\\10m")}},
    };
    for (const Case& c : cases) {
        pane.searchBox()->clear();
        QTest::keyClicks(pane.searchBox(), u8(c.typed));
        // After typing there is exactly one header, holding the hits for the whole typed text.
        ASSERT_EQ(pane.itemList()->topLevelItemCount(), 1) << c.typed;
        const QStringList texts = itemTexts();
        EXPECT_EQ(texts.first(), u8("\\查找关键词【") + u8(c.typed) + u8("】对应的定额\\")) << c.typed;
        EXPECT_EQ(texts.mid(1), c.lines) << c.typed;
    }
    // Clearing the box leaves the list as it was.
    pane.searchBox()->clear();
    // Clearing does not search again: the last header and its single DN20 hit stay, 2 lines in
    // all.
    EXPECT_EQ(itemTexts().size(), 2);
}

TEST_F(QuotaLibraryPaneTest, DamagedOrMissingLibrariesKeepTheTrees) {
    select(QStringLiteral("GB"));
    // Chapter 排水 is a leaf with one item, 8-9.
    pane.openChapter(pane.chapterTree()->topLevelItem(1));
    const QStringList before = itemTexts();
    ASSERT_EQ(before.size(), 1);

    select(u8("坏的"));
    // The damaged library is reported once, by file name; the pane drops its library yet keeps
    // both chapters.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(u8("坏的.XML")));
    EXPECT_EQ(pane.library(), nullptr);
    EXPECT_EQ(pane.chapterTree()->topLevelItemCount(), 2);

    QFile::remove(QDir(tmp.path()).filePath(QStringLiteral("GB.XML")));
    select(QStringLiteral("GB"));
    // A library file that has gone from the folder fails silently.
    EXPECT_EQ(messages.shown.size(), 1); // missing: silent
    EXPECT_EQ(pane.library(), nullptr);
    pane.openChapter(pane.chapterTree()->topLevelItem(1));
    // Opening a chapter of the kept tree still lists the same item as before.
    EXPECT_EQ(itemTexts(), before);
}
