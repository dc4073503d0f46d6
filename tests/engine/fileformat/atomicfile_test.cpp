/*
 * Checks replaceFileAtomically and copyOfFile. Replacing a file keeps its permission bits, and
 * when the path is a symbolic link, the file it points to is written. A failed replacement reports
 * a reason and leaves no stray file in the folder. copyOfFile yields a callable that writes a
 * file's bytes into a device; replaceFileAtomically accepts it as the new content.
 */
#include "engine/fileformat/atomicfile.h"
#include "tests/filebytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

TEST(AtomicFile, ReplacesContentKeepsPermissionsAndLinks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.AZD"));
    ASSERT_TRUE(replaceFileAtomically(path, "first"));
    EXPECT_EQ(readFile(path), QByteArray("first"));
    const auto perms = QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QFile::setPermissions(path, perms);
    ASSERT_TRUE(replaceFileAtomically(path, "second"));
    EXPECT_EQ(readFile(path), QByteArray("second"));
    const int ownerGroupOther = 0x7077; // not the "user" bits, which depend on who asks
    // After the replacement, the new file must carry the owner read/write and group read bits set
    // on the old one, and no "other" bits.
    EXPECT_EQ(int(QFile::permissions(path)) & ownerGroupOther, int(perms) & ownerGroupOther);

    const QString link = dir.filePath(QStringLiteral("link.AZD"));
    ASSERT_TRUE(QFile::link(path, link));
    // Writing through the link must change the target's content and leave the link itself a
    // symbolic link.
    ASSERT_TRUE(replaceFileAtomically(link, "third"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(path), QByteArray("third"));
    // Only the original file and the link remain; no temporary or hidden file is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(AtomicFile, FailureLeavesNothingBehind) {
    QTemporaryDir dir;
    QString why;
    // The parent folders do not exist, so creating the file fails and the reason text is filled
    // in.
    EXPECT_FALSE(replaceFileAtomically(dir.filePath(QStringLiteral("no/such/dir/x")), "x", &why));
    EXPECT_FALSE(why.isEmpty());
    QDir(dir.path()).mkpath(QStringLiteral("taken/child"));
    // A non-empty folder stands at the target path, so the replacement fails without leaving any
    // file, hidden ones included.
    EXPECT_FALSE(replaceFileAtomically(dir.filePath(QStringLiteral("taken")), "x", &why));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// A copy through the system into a new file, or through a buffer into any
// other device; a source that cannot be read fails the copy with its reason.
TEST(AtomicFile, CopiesAFileWhole) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    // 3 << 20 is 3,145,728 bytes filled with i*7 mod 251. The content is not uniform, so a chunk
    // written twice or at the wrong offset changes the result.
    QByteArray bytes(3 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    ASSERT_TRUE(replaceFileAtomically(source, bytes));

    const QString copy = dir.filePath(QStringLiteral("copy"));
    ASSERT_TRUE(replaceFileAtomically(copy, copyOfFile(source)));
    EXPECT_TRUE(readFile(copy) == bytes);

    QByteArray held;
    QBuffer buffer(&held);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    // Called directly, the copy writes into any open device; here it writes into a memory buffer.
    ASSERT_TRUE(copyOfFile(source)(buffer, &why));
    EXPECT_TRUE(held == bytes);

    // A missing source makes the copy fail with a reason. The replacement then leaves the earlier
    // copy's bytes as they were.
    EXPECT_FALSE(replaceFileAtomically(copy, copyOfFile(dir.filePath(QStringLiteral("missing"))), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(readFile(copy) == bytes);
}
