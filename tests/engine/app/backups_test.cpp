/*
 * Checks how a save with rotateBackups keeps older copies in a backup folder under the program
 * folder. It also checks how BackupGenerations lists, restores, keeps and prunes timestamped
 * copies. ProgramFolderScope points ProgramFolder at a temporary folder for one test and restores
 * the previous setting afterwards, so no copy reaches the real program folder. The first tests
 * save three times and compare the copies' bytes with earlier saves. The later ones call keep and
 * prune directly with chosen times to test the limits by count and by age.
 */
#include "engine/app/backupgenerations.h"
#include "tests/filebytes.h"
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

struct ProgramFolderScope {
    QTemporaryDir dir;
    // Members initialise before the constructor body calls set, so this captures the setting in
    // force before the test, and the destructor puts it back.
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
    // Copy names depend on the document's file name alone, with a generation number in front, so
    // the folder the document came from plays no part.
    const QString b1 = program.dir.filePath(QStringLiteral("备份工程/(备份1)x.AZD"));
    const QString b2 = program.dir.filePath(QStringLiteral("备份工程/(备份2)x.AZD"));
    EXPECT_EQ(Backups::copyPath(path, 1), b1);

    Document doc;
    std::vector<QByteArray> saves;
    for (int i = 0; i < 3; ++i) {
        doc.detail.setText(3, 1, QStringLiteral("第%1次").arg(i + 1));
        ASSERT_TRUE(DocumentFile::save(doc, path, {.rotateBackups = true}).ok());
        saves.push_back(readFile(path));
        // After each save, b2 holds the bytes just saved and b1 the save before it. The first save
        // leaves no b1, and after the third save b2 is save 3 and b1 is save 2.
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
    // Saving b/x.AZD pushed save 3 from b2 into b1, so documents of the same name in different
    // folders share one pair of copies.
    EXPECT_EQ(readFile(b1), saves[2]);
}

TEST(Backups, NoRotationNoFolder) {
    ProgramFolderScope program;
    QTemporaryDir docs;
    Document doc;
    ASSERT_TRUE(DocumentFile::save(doc, docs.filePath(QStringLiteral("y.AZD"))).ok());
    // Saving without rotateBackups does not even create the backup folder.
    EXPECT_FALSE(QFileInfo::exists(Backups::folder()));
}

TEST(BackupGenerations, EverySaveKeepsOneAndRestoringGivesItsBytes) {
    ProgramFolderScope program;
    QTemporaryDir docs;
    const QString path = docs.filePath(QStringLiteral("x.AZD"));
    Document doc;
    std::vector<QByteArray> saves;
    for (int i = 0; i < 3; ++i) {
        doc.detail.setText(3, 1, QStringLiteral("第%1次").arg(i + 1));
        ASSERT_TRUE(DocumentFile::save(doc, path, {.rotateBackups = true}).ok());
        saves.push_back(readFile(path));
    }
    // A document whose name only starts alike keeps its own.
    ASSERT_TRUE(DocumentFile::save(doc, docs.filePath(QStringLiteral("x(1).AZD")),
                                   {.rotateBackups = true})
                    .ok());
    // The three generations come from the three saves of x.AZD. The save of x(1).AZD is not among
    // them.
    const std::vector<BackupGeneration> kept = BackupGenerations::list(path);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_GE(kept[0].saved, kept[1].saved); // newest first
    EXPECT_EQ(kept[0].size, saves[2].size());
    // The oldest entry's file name begins with "x(2", so generation files are named after the
    // document's base name followed by a bracket.
    EXPECT_TRUE(QFileInfo(kept[2].path).fileName().startsWith(u"x(2"));

    const QString restored = docs.filePath(QStringLiteral("旧版.AZD"));
    ASSERT_TRUE(BackupGenerations::restore(kept[1], restored));
    EXPECT_EQ(readFile(restored), saves[1]);
    QString error;
    // Restoring into a folder that does not exist fails and fills in the error text.
    EXPECT_FALSE(BackupGenerations::restore(kept[1], docs.filePath(QStringLiteral("无/此.AZD")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(BackupGenerations, PrunedByCountAndAge) {
    ProgramFolderScope program;
    QTemporaryDir docs;
    const QString path = docs.filePath(QStringLiteral("y.AZD"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Any bytes will do, because the checks below look only at the save times that keep
        // records.
        f.write("AZD");
    }
    const QDateTime now(QDate(2026, 3, 1), QTime(9, 0));
    auto kept = [&] {
        std::vector<QDateTime> times;
        for (const BackupGeneration& g : BackupGenerations::list(path))
            times.push_back(g.saved);
        return times;
    };
    // Five saves, a day apart, the last one now.
    for (int day = 4; day >= 0; --day)
        ASSERT_TRUE(BackupGenerations::keep(path, {.generations = 3, .days = 0}, now.addDays(-day)));
    EXPECT_EQ(kept(), (std::vector<QDateTime>{now, now.addDays(-1), now.addDays(-2)}));

    // Two days of age: the one of two days ago goes at the next save.
    ASSERT_TRUE(BackupGenerations::keep(path, {.generations = 20, .days = 2},
                                        now.addSecs(60)));
    // Measured from the save at now plus 60 s, the copy from two days before is older than two
    // days by 60 s and goes, while the one from a day before stays. The limit of 20 generations
    // does not bind.
    EXPECT_EQ(kept(), (std::vector<QDateTime>{now.addSecs(60), now, now.addDays(-1)}));

    // Two saves in one moment keep both; none kept when the count is 0.
    ASSERT_TRUE(BackupGenerations::keep(path, {}, now.addSecs(60)));
    // Default options keep this second copy with the same time as an existing one, so equal times
    // are not merged and the count is 4.
    EXPECT_EQ(kept().size(), 4u);
    ASSERT_TRUE(BackupGenerations::keep(path, {.generations = 0, .days = 30}, now.addSecs(120)));
    EXPECT_EQ(kept().size(), 4u);
    // prune returns how many copies went: with a limit of 1 generation and no age limit, 3 of the
    // 4 are removed.
    EXPECT_EQ(BackupGenerations::prune(path, {.generations = 1, .days = 0}, now), 3);
}
