/*
 * Tests for the recent-files list. It keeps the ten newest paths, newest first, and matches paths
 * without regard to letter case. It records open windows apart from that list, and saves and loads
 * itself as GBK text lines.
 */
#include "engine/app/recentfiles.h"
#include "engine/fileformat/gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

TEST(RecentFiles, TenEntriesNewestFirst) {
    RecentFiles r;
    for (int i = 1; i <= 11; ++i)
        r.add(QStringLiteral("/p/%1.AZD").arg(i));
    ASSERT_EQ(r.recent().size(), 10);
    EXPECT_EQ(r.recent().front(), QStringLiteral("/p/11.AZD"));
    // Eleven adds into ten places drop /p/1.AZD, the oldest, so /p/2.AZD ends the list.
    EXPECT_EQ(r.recent().back(), QStringLiteral("/p/2.AZD"));
    r.add(QStringLiteral("/P/2.azd")); // letter case ignored: moved, not added
    EXPECT_EQ(r.recent().size(), 10);
    // The moved entry keeps the spelling it was first added with, not the spelling just passed in.
    EXPECT_EQ(r.recent().front(), QStringLiteral("/p/2.AZD"));
    // Windows are counted apart from the list: each of the eleven distinct paths opened one, and
    // the repeated path added none.
    EXPECT_EQ(r.openWindows().size(), 11);
    EXPECT_EQ(r.markedWindow(), 10);
}

TEST(RecentFiles, SaveAsAppendsWithoutLookingAndRenamesTheWindow) {
    RecentFiles r;
    r.add(QStringLiteral("/a.AZD"));
    r.add(QStringLiteral("/b.AZD"));
    // rename puts the new name at the front even though /b.AZD is already listed, and /a.AZD stays
    // in the list.
    r.rename(QStringLiteral("/a.AZD"), QStringLiteral("/b.AZD"));
    EXPECT_EQ(r.recent(), (QStringList{QStringLiteral("/b.AZD"), QStringLiteral("/a.AZD"),
                                       QStringLiteral("/b.AZD")}));
    EXPECT_EQ(r.openWindows().front(), QStringLiteral("/b.AZD"));
    // Both windows are now named /b.AZD, and removing by that name takes away only one of them.
    r.removeOpenWindow(QStringLiteral("/b.AZD"));
    EXPECT_EQ(r.openWindows().size(), 1);
}

TEST(RecentFiles, InfoSysIsGbkLines) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Info.SYS"));
    RecentFiles r;
    // A file that does not exist yet makes load return false.
    EXPECT_FALSE(r.load(file));
    r.add(QStringLiteral("/工程/一.AZD"));
    r.add(QStringLiteral("/工程/二.AZD"));
    ASSERT_TRUE(r.save(file));
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    // Lines are saved newest first, each ending in CR LF, as GBK bytes.
    EXPECT_EQ(f.readAll(), toGbk(u"/工程/二.AZD\r\n/工程/一.AZD\r\n"));
    RecentFiles again;
    ASSERT_TRUE(again.load(file));
    EXPECT_EQ(again.recent(), r.recent());
}
