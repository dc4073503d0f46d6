#include "engine/app/backups.h"
#include "engine/app/programfolder.h"
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ProgramFolderScope {
    QTemporaryDir dir;
    ProgramFolders old = ProgramFolder::current();
    ProgramFolderScope() { ProgramFolder::set(dir.path()); }
    ~ProgramFolderScope() { ProgramFolder::set(old); }
};

} // namespace

TEST(Backups, EverySaveShiftsTheTwoCopies) {
    ProgramFolderScope program;
    QTemporaryDir docs;
    QDir(docs.path()).mkpath(QStringLiteral("a"));
    QDir(docs.path()).mkpath(QStringLiteral("b"));
    const QString path = docs.filePath(QStringLiteral("a/x.AZD"));
    const QString b1 = program.dir.filePath(QStringLiteral("备份工程/(备份1)x.AZD"));
    const QString b2 = program.dir.filePath(QStringLiteral("备份工程/(备份2)x.AZD"));
    EXPECT_EQ(Backups::copyPath(path, 1), b1);

    Document doc;
    std::vector<QByteArray> saves;
    for (int i = 0; i < 3; ++i) {
        doc.detail.setText(3, 1, QStringLiteral("第%1次").arg(i + 1));
        ASSERT_TRUE(DocumentFile::save(doc, path, {.rotateBackups = true}).ok());
        saves.push_back(readFile(path));
        EXPECT_EQ(readFile(b2), saves[size_t(i)]) << i;
        EXPECT_EQ(QFile::exists(b1), i > 0) << i;
        if (i > 0) {
            EXPECT_EQ(readFile(b1), saves[size_t(i - 1)]) << i;
        }
    }
    // The same name in another folder shares the copies.
    const QString other = docs.filePath(QStringLiteral("b/x.AZD"));
    doc.detail.setText(3, 1, QStringLiteral("别处"));
    ASSERT_TRUE(DocumentFile::save(doc, other, {.rotateBackups = true}).ok());
    EXPECT_EQ(readFile(b2), readFile(other));
    EXPECT_EQ(readFile(b1), saves[2]);
}

TEST(Backups, NoRotationNoFolder) {
    ProgramFolderScope program;
    QTemporaryDir docs;
    Document doc;
    ASSERT_TRUE(DocumentFile::save(doc, docs.filePath(QStringLiteral("y.AZD"))).ok());
    EXPECT_FALSE(QFileInfo::exists(Backups::folder()));
}
