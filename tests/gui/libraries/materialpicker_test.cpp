/*
 * Tests MaterialPicker's search box against a library written with materiallibrary::write and
 * loaded from a temporary file. Each typed string must move the tree's current item to the
 * expected node, both materials and categories such as 管材. A string that matches nothing leaves
 * the focus where it was, and Return emits materialPicked with the name and unit of the match.
 */
#include "engine/libraries/materiallibrary.h"
#include "gui/libraries/materialpicker.h"
#include "gui/libraries/materialtree.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(MaterialPickerTest, SearchBoxFocusesTheBestMatchAndEnterPicksIt) {
    QTemporaryDir dir;
    // FileName is a UTF-16 constant, hence fromUtf16.
    const QString path = dir.filePath(QString::fromUtf16(materiallibrary::FileName));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(materiallibrary::write({{u8("阀门"), {}, {{u8("截止阀"), u8("个"), {}}, {u8("闸阀"), u8("个"), {}}}},
                                    {u8("管材"), {}, {{u8("PPR给水管"), u8("m"), {}}}}}));
    // Closed before load, so the written bytes are on disk when the picker reads the file.
    f.close();
    MaterialPicker picker;
    picker.load(path);
    QSignalSpy picked(&picker, &MaterialPicker::materialPicked);
    struct Case {
        const char* typed;
        const char* focused;
    } const cases[] = {{"jzf", "截止阀"}, {"zhaf", "闸阀"}, {"ppr", "PPR给水管"}, {"gc", "管材"}};
    for (const Case& c : cases) {
        picker.searchBox()->clear();
        // keyClicks types one key at a time, so the search runs while the text grows, as it would
        // for a user.
        QTest::keyClicks(picker.searchBox(), u8(c.typed));
        ASSERT_TRUE(picker.tree()->currentItem()) << c.typed;
        EXPECT_EQ(picker.tree()->currentItem()->text(0), u8(c.focused)) << c.typed;
    }
    // Nothing matches: the focus stays where it was.
    QTest::keyClicks(picker.searchBox(), QStringLiteral("xyz"));
    EXPECT_EQ(picker.tree()->currentItem()->text(0), u8("管材"));

    picker.searchBox()->setText(QStringLiteral("jzf"));
    // Return picks the current match, emitting its name and unit once.
    QTest::keyClick(picker.searchBox(), Qt::Key_Return);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0], (QVariantList{u8("截止阀"), u8("个")}));
}
