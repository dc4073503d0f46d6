/*
 * Checks DocumentLock, which marks a document as in use with a lock file at lockPath. A second
 * lock on the same document reports HeldByOther with the holder's process, host and user, until
 * the first lock is destroyed and its file removed. A lock file left by a process that has ended
 * is taken over. A folder where no lock file can be created gives Unlockable.
 */
#include "engine/fileformat/documentlock.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace quantor;

TEST(DocumentLock, SecondHolderIsToldWhoHasItUntilTheFirstLetsGo) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("工程.AZD"));
    {
        DocumentLock first(doc);
        ASSERT_EQ(first.acquire(), DocumentLock::State::Locked);
        EXPECT_TRUE(QFileInfo::exists(DocumentLock::lockPath(doc)));
        DocumentLock second(doc);
        ASSERT_EQ(second.acquire(), DocumentLock::State::HeldByOther);
        // Both locks live in this process, so the holder's process number is getpid(). A second
        // lock in the same process is still refused.
        EXPECT_EQ(second.holder().process, qint64(getpid()));
        EXPECT_FALSE(second.holder().host.isEmpty());
        EXPECT_FALSE(second.holder().user.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(DocumentLock::lockPath(doc)));
    DocumentLock third(doc);
    EXPECT_EQ(third.acquire(), DocumentLock::State::Locked);
}

TEST(DocumentLock, LockOfAProcessThatIsGoneIsTakenOver) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("工程.AZD"));
    // A process that has ended: the program that crashed with the file open.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    {
        QFile stale(DocumentLock::lockPath(doc));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // The lock file holds the process number, a name and this machine's host name, one per
        // line. A matching host lets the lock be judged by its process.
        stale.write(QByteArray::number(gone) + "\nquantor\n" + QSysInfo::machineHostName().toUtf8() +
                    "\n");
    }
    DocumentLock lock(doc);
    EXPECT_EQ(lock.acquire(), DocumentLock::State::Locked);
}

TEST(DocumentLock, FolderWithoutRoomForALockLeavesTheDocumentUnlocked) {
    DocumentLock lock(QStringLiteral("/nonexistent-folder/工程.AZD"));
    EXPECT_EQ(lock.acquire(), DocumentLock::State::Unlockable);
    EXPECT_FALSE(lock.isLocked());
}
