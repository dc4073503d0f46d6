// Two running programs and one document: the second opens it read-only or
// not at all, and a read-only window never overwrites the file.
#include "tests/gui/support/mainwindowfixture.h"

#include "engine/fileformat/documentlock.h"
#include "engine/fileformat/filemessages.h"

#include <QFile>

using namespace quantor;

using DocumentLockTest = MainWindowFixture;

namespace {
const char* Rows = "\t\t管道\tm\t1.25\t2\n";

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(DocumentLockTest, FileEditedElsewhereOpensReadOnlyOrNotAtAll) {
    const QString p = makeDocument(QStringLiteral("锁.AZD"), Rows);
    DocumentLock elsewhere(p); // the other program's lock
    ASSERT_EQ(elsewhere.acquire(), DocumentLock::State::Locked);

    messages.answers.push_back(Messages::No);
    EXPECT_EQ(open(p), nullptr);
    process();
    EXPECT_TRUE(main->documentWindows().isEmpty());

    messages.answers.push_back(Messages::Yes);
    DocumentWindow* w = open(p);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isReadOnly());
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("只读")));
    const QByteArray before = bytesOf(p);
    w->document().detail.setText(3, 1, QStringLiteral("改过"));
    EXPECT_FALSE(main->saveActive());
    EXPECT_EQ(messages.texts().back(), filemessages::readOnlyNotSaved(p));
    EXPECT_EQ(bytesOf(p), before);

    // Saved under another name, the window is the owner of that file.
    const QString copy = path(QStringLiteral("副本.AZD"));
    dialogs.files.push_back(copy);
    EXPECT_TRUE(main->saveActiveAs());
    EXPECT_FALSE(w->isReadOnly());
    EXPECT_TRUE(main->saveActive());
    DocumentLock probe(copy);
    EXPECT_EQ(probe.acquire(), DocumentLock::State::HeldByOther);
}

TEST_F(DocumentLockTest, ClosingTheWindowLetsTheFileGo) {
    const QString p = makeDocument(QStringLiteral("放.AZD"), Rows);
    ASSERT_NE(open(p), nullptr);
    {
        DocumentLock other(p);
        EXPECT_EQ(other.acquire(), DocumentLock::State::HeldByOther);
    }
    main->activeDocumentWindow()->setCloseWithoutAsking(true);
    main->closeActive();
    process();
    DocumentLock after(p);
    EXPECT_EQ(after.acquire(), DocumentLock::State::Locked);
}
