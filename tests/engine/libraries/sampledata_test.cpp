// The reference data installed for a first-time user reads cleanly and
// fits the sample project.
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/libraries/commonitems.h"
#include "engine/libraries/librarylist.h"
#include "engine/libraries/materiallibrary.h"
#include "engine/libraries/quotalibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

QString u8(const char* s) { return QString::fromUtf8(s); }

void collectNames(const std::vector<MaterialNode>& nodes, QStringList& names) {
    for (const MaterialNode& n : nodes) {
        names << n.name;
        collectNames(n.children, names);
    }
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

// Every coded row of the sample project is an item of the sample library:
// its code is found there with the same name and unit, so that Enter on
// it, or a lookup, gives back the row as it is. Its pipes, valves and water
// meters are main materials of the sample material library.
TEST(SampleData, TheSampleProjectUsesTheSampleLibrary) {
    Document doc;
    ASSERT_TRUE(DocumentFile::load(doc, QStringLiteral(QUANTOR_SOURCE_DIR "/examples/给排水工程示例.AZD")).ok());
    QuotaLibrary lib;
    QString error;
    ASSERT_EQ(lib.load(dataPath(u8("定额库/安装工程示例定额.XML")), &error), QuotaLibrary::LoadResult::Loaded)
        << error.toStdString();
    std::vector<MaterialNode> materials;
    ASSERT_EQ(materiallibrary::load(dataPath(QString::fromUtf16(materiallibrary::FileName)), materials, &error),
              materiallibrary::LoadResult::Loaded);
    QStringList materialNames;
    collectNames(materials, materialNames);

    const QRegularExpression coded(QStringLiteral("^\\d+-\\d+$"));
    // A pipe, valve or meter of the project: its kind and its size.
    const QRegularExpression material(u8("(镀锌钢管|PPR给水管|UPVC排水管|闸阀|截止阀|角阀|水表).*?\\b(DN\\d+|De\\d+)(?!\\d)"));
    const Sheet& d = doc.detail;
    int rows = 0;
    QSet<QString> kinds, codes;
    for (int row = 1; row < d.rowCount(); ++row) {
        const QString code = d.text(detailcol::Code, row);
        if (!coded.match(code).hasMatch())
            continue;
        ++rows;
        codes.insert(code);
        const QString name = d.text(detailcol::Name, row), unit = d.text(detailcol::Unit, row);
        const QuotaItem* item = lib.findCode(code);
        ASSERT_TRUE(item) << "row " << row << " " << code.toStdString();
        EXPECT_EQ(item->line.name, name) << "row " << row << " " << code.toStdString();
        EXPECT_EQ(item->line.unit, unit) << "row " << row << " " << code.toStdString();

        const QRegularExpressionMatch m = material.match(name);
        if (!m.hasMatch())
            continue;
        kinds.insert(m.captured(1));
        const QRegularExpression size(QRegularExpression::escape(m.captured(2)) + QStringLiteral("(?!\\d)"));
        bool found = false;
        for (const QString& n : std::as_const(materialNames))
            found = found || (n.contains(m.captured(1)) && n.contains(size));
        EXPECT_TRUE(found) << "no main material for " << name.toStdString();
    }
    EXPECT_GT(rows, 150);
    EXPECT_GE(codes.size(), 25);
    EXPECT_EQ(kinds.size(), 7); // every kind of the list occurs in the project
}
