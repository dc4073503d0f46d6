/*
 * Tests that librarylist::scan writes, in each folder under a root that holds matching files, a
 * list file naming those files without their extension. They also test that read returns the lines
 * of such a list, and that libraryPath maps a listed name to a file directly inside the root. Real
 * folders are built in a temporary directory, and the written bytes are inspected directly as well
 * as through read.
 */
#include "engine/fileformat/gbk.h"
#include "engine/libraries/librarylist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Fails the test when the file cannot be created. The default content is a tiny XML element,
// because scan only looks at names.
void touch(const QString& path, const QByteArray& data = "<r/>") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

// Gives "<missing>" for a file that cannot be opened, so a failed comparison shows the absence
// rather than an empty array.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The order in which scan lists the files is not asserted, so lists are compared after sorting.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

} // namespace

TEST(LibraryListTest, ScanWritesOneListPerFolderWithItsOwnFiles) {
    QTemporaryDir tmp;
    QDir root(tmp.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("sub/deeper")) && root.mkpath(QStringLiteral("empty")));
    touch(root.filePath(QStringLiteral("GB.XML")));
    touch(root.filePath(u8("安装定额.XML")));
    touch(root.filePath(QStringLiteral("a.xml"))); // the mask ignores case
    touch(root.filePath(QStringLiteral(".hidden.XML")));
    touch(root.filePath(QStringLiteral("notes.txt")));
    touch(root.filePath(QStringLiteral("sub/X.XML")));
    touch(root.filePath(QStringLiteral("empty/DEKList.ini")), "stale\r\n");

    // The count of 5 is the four matching files in the root plus sub/X.XML. The hidden file is
    // included and the mask ignores case; notes.txt and the stale list do not count.
    EXPECT_EQ(librarylist::scan(root.path()), 5);
    const QString list = root.filePath(QStringLiteral("DEKList.ini"));
    EXPECT_EQ(sorted(librarylist::read(list)),
              sorted({QStringLiteral("GB"), u8("安装定额"), QStringLiteral("a"), QStringLiteral(".hidden")}));
    const QByteArray bytes = contents(list);
    EXPECT_TRUE(bytes.contains(toGbk(u8("安装定额")) + "\r\n")); // GBK, every line ended by CR LF
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // One line end per name, four names, so there is no header line and no extra blank line.
    EXPECT_EQ(bytes.count('\n'), 4);
    EXPECT_EQ(contents(root.filePath(QStringLiteral("sub/DEKList.ini"))), QByteArray("X\r\n"));
    // Folders without matching files get no list, and a list already there is left byte for byte
    // as it was.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("sub/deeper/DEKList.ini"))));
    EXPECT_EQ(contents(root.filePath(QStringLiteral("empty/DEKList.ini"))), QByteArray("stale\r\n"));

    // The selector's "a" finds a.xml.
    EXPECT_EQ(librarylist::libraryPath(root.path(), QStringLiteral("a")), root.filePath(QStringLiteral("a.xml")));
    EXPECT_EQ(librarylist::libraryPath(root.path(), QStringLiteral("GB")), root.filePath(QStringLiteral("GB.XML")));
    // A name with no file still maps to that name plus ".XML" in the root.
    EXPECT_EQ(librarylist::libraryPath(root.path(), QStringLiteral("none")),
              root.filePath(QStringLiteral("none.XML")));
    // Names leading out of the root or into a subfolder, with either separator, and the empty name
    // all give an empty path.
    for (const char* outside : {"../GB", "sub/X", "..\\GB", ""})
        EXPECT_EQ(librarylist::libraryPath(root.path(), u8(outside)), QString()) << outside;
}

TEST(LibraryListTest, MissingFolderAndUnwritableListFile) {
    QTemporaryDir tmp;
    QStringList errors;
    // A missing root is not an error: nothing is written and nothing is reported.
    EXPECT_EQ(librarylist::scan(tmp.filePath(QStringLiteral("nowhere")), QStringLiteral("*.XML"), &errors), 0);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(librarylist::read(tmp.filePath(QStringLiteral("nowhere/DEKList.ini"))).isEmpty());

    // A folder in the list file's place cannot be replaced: reported, the scan goes on.
    QDir root(tmp.path());
    // A folder takes the list file's name so the write fails.
    ASSERT_TRUE(root.mkpath(QStringLiteral("DEKList.ini")));
    touch(root.filePath(QStringLiteral("GB.XML")));
    // The failed list still leaves GB.XML counted.
    EXPECT_EQ(librarylist::scan(root.path(), QStringLiteral("*.XML"), &errors), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("DEKList.ini")));
}

TEST(LibraryListTest, ReadKeepsFileOrderAndInnerBlankLines) {
    QTemporaryDir tmp;
    const QString list = tmp.filePath(QStringLiteral("DEKList.ini"));
    touch(list, toGbk(u8("乙\r\n甲\r\n\r\nc")));
    // The inner blank line comes back as an empty string, and the last line needs no line end.
    EXPECT_EQ(librarylist::read(list), (QStringList{u8("乙"), u8("甲"), QString(), QStringLiteral("c")}));
}
