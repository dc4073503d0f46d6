// Saving with no room left: the write fails part-way, and whatever was on
// disk before (document, shadow, backups, settings, libraries) stays whole.
// The room is taken away with a file-size limit in a child process, so that
// the test runner's own output is never cut.
#include "engine/app/backups.h"
#include "engine/app/scriptedmessages.h"
#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"
#include "engine/document/document.h"
#include "engine/document/sheetsetup.h"
#include "engine/fileformat/documentfile.h"
#include "engine/libraries/materiallibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

constexpr rlim_t Room = 16384;

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs `save` in a child that may not write files beyond `Room` bytes;
// true when the child reported success.
bool saveWithoutRoom(const std::function<bool()>& save) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        const rlimit limit{Room, Room};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(save() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray bigDocumentBytes(Document& doc) {
    setupDetailSheet(doc.detail, 2000);
    for (int r = 1; r < 2000; ++r)
        doc.detail.setText(5, r, QStringLiteral("%1.25*4[一层 给水支管 第%1段]").arg(r));
    return DocumentFile::toBytes(doc);
}

} // namespace

TEST(FullDisk, DocumentShadowAndBackupsStayWhole) {
    QTemporaryDir dir;
    const ProgramFolders oldFolder = ProgramFolder::current();
    ProgramFolder::set(dir.path());
    const QString path = dir.filePath(QStringLiteral("工程.AZD"));
    const QString shadow = DocumentFile::shadowPath(path);
    Document small;
    setupDetailSheet(small.detail, 3);
    const QByteArray before = DocumentFile::toBytes(small);
    ASSERT_LT(qsizetype(before.size()), qsizetype(Room));
    writeFile(path, before);
    writeFile(shadow, before);
    QDir().mkpath(Backups::folder());
    writeFile(Backups::copyPath(path, 1), "backup one");
    writeFile(Backups::copyPath(path, 2), "backup two");

    Document big;
    ASSERT_GT(qsizetype(bigDocumentBytes(big).size()), qsizetype(Room));
    SaveOptions options;
    options.rotateBackups = true;
    EXPECT_FALSE(saveWithoutRoom([&] { return DocumentFile::save(big, path, options).ok(); }));

    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(readFile(shadow), before);
    EXPECT_EQ(readFile(Backups::copyPath(path, 1)), QByteArray("backup one"));
    EXPECT_EQ(readFile(Backups::copyPath(path, 2)), QByteArray("backup two"));
    // No half-written temporary file is left beside the document.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    ProgramFolder::set(oldFolder);
}

TEST(FullDisk, SettingsAndLibraryFilesStayWhole) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("Quantor.Config"));
    const QString library = dir.filePath(QStringLiteral("主材库.ZCK"));
    writeFile(config, "[Font]\r\nSize=14\r\n");
    const std::vector<MaterialNode> one{{QStringLiteral("管材"), QStringLiteral("m"), {}}};
    ScriptedMessages messages;
    ASSERT_EQ(materiallibrary::save(library, one, messages), librarysave::Result::Saved);
    const QByteArray libraryBefore = readFile(library);

    EXPECT_FALSE(saveWithoutRoom([&] {
        ProfileFile f(config);
        f.load();
        for (int i = 0; i < 3000; ++i)
            f.setValue(QStringLiteral("Many"), QStringLiteral("Key%1").arg(i), QStringLiteral("值"));
        return f.save();
    }));
    EXPECT_FALSE(saveWithoutRoom([&] {
        std::vector<MaterialNode> many(3000, MaterialNode{QStringLiteral("镀锌钢管 DN25"),
                                                         QStringLiteral("m"), {}});
        return materiallibrary::save(library, many, messages) == librarysave::Result::Saved;
    }));
    EXPECT_EQ(readFile(config), QByteArray("[Font]\r\nSize=14\r\n"));
    EXPECT_EQ(readFile(library), libraryBefore);
}
