// The reference data installed for a first-time user reads cleanly.
#include "engine/libraries/commonitems.h"
#include "engine/libraries/librarylist.h"
#include "engine/libraries/materiallibrary.h"
#include "engine/libraries/quotalibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
// The repository's data folder: beside this file's tree when the compiler
// gave an absolute path, else found by walking up from the working folder
// (the tests run from the build folder or below it).
QString dataPath(const QString& name) {
    const QString marker = QStringLiteral("data/make-samples.py");
    QDir dir = QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir();
    if (dir.cd(QStringLiteral("../../..")) && QFileInfo::exists(dir.filePath(marker)))
        return dir.filePath(QStringLiteral("data/") + name);
    for (dir = QDir::current(); !QFileInfo::exists(dir.filePath(marker));)
        if (!dir.cdUp())
            return {};
    return dir.filePath(QStringLiteral("data/") + name);
}
} // namespace

TEST(SampleData, QuotaLibraryHasChaptersForEveryTradeAndItemsInLeaves) {
    QTemporaryDir tmp;
    const QString folder = dataPath(QString::fromUtf16(librarylist::FolderName));
    // Scan a copy: the repository's folder keeps no list file.
    const QString copy = tmp.filePath(QStringLiteral("lib"));
    ASSERT_TRUE(QDir().mkpath(copy));
    for (const QString& f : QDir(folder).entryList({QStringLiteral("*.XML")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(folder).filePath(f), QDir(copy).filePath(f)));
    ASSERT_GE(librarylist::scan(copy), 1);
    const QStringList names = librarylist::read(QDir(copy).filePath(QString::fromUtf16(librarylist::ListFileName)));
    ASSERT_FALSE(names.isEmpty());

    QuotaLibrary lib;
    QString error;
    ASSERT_EQ(lib.load(librarylist::libraryPath(copy, names[0]), &error), QuotaLibrary::LoadResult::Loaded)
        << error.toStdString();
    const ChapterTree tree = lib.chapterTree();
    EXPECT_EQ(tree.roots.size(), 6);
    EXPECT_EQ(tree.nodes.size(), lib.chapters().size()); // every chapter reachable
    EXPECT_GE(lib.items().size(), 250u);
    QSet<QString> codes;
    int listed = 0;
    for (size_t n = 0; n < tree.nodes.size(); ++n)
        if (const auto items = lib.openChapter(tree, int(n)))
            listed += int(items->size());
    EXPECT_EQ(listed, int(lib.items().size())); // all items sit in leaf chapters
    for (const QuotaItem& item : lib.items()) {
        EXPECT_FALSE(codes.contains(item.line.code)) << item.line.code.toStdString();
        codes.insert(item.line.code);
        EXPECT_FALSE(item.line.name.contains(u'\\'));
    }
}

TEST(SampleData, MaterialLibraryAndCommonItemsRead) {
    std::vector<MaterialNode> materials;
    QString error;
    ASSERT_EQ(materiallibrary::load(dataPath(QString::fromUtf16(materiallibrary::FileName)), materials, &error),
              materiallibrary::LoadResult::Loaded)
        << error.toStdString();
    EXPECT_GE(materials.size(), 4u);
    const commonitems::ReadResult common = commonitems::load(dataPath(QString::fromUtf16(commonitems::FileName)));
    EXPECT_TRUE(common.ok()) << common.error.toStdString();
    EXPECT_GE(common.roots.size(), 3u);
}
