/*
 * Tests the save rule shared by three library formats. A missing file, or one that reads whole, is
 * overwritten silently. A file that fails to read is replaced only after a Yes to a question
 * naming it, and is first kept beside the new file under a name from librarysave::keptPath. Each
 * format is described by a Library record holding its file name, a damaged content, a save of a
 * small tree and a whole-read check, so the loop tests run the same steps on each.
 * ScriptedMessages records every question shown and hands out queued answers.
 */
#include "engine/app/scriptedmessages.h"
#include "tests/filebytes.h"
#include "engine/calculators/handbookprices.h"
#include "engine/fileformat/gbk.h"
#include "engine/libraries/commonitems.h"
#include "engine/libraries/librarysave.h"
#include "engine/libraries/materiallibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The files of the folder other than `name`: the kept originals.
QStringList keptFiles(const QTemporaryDir& dir, const QString& name) {
    // Any file left in the folder besides the library itself is a copy kept by a save.
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.removeAll(name);
    return files;
}

// One library file the program writes: its name, a damaged content, and a
// save of a small tree over it.
struct Library {
    const char* name;
    QByteArray damaged;
    // Saves a fixed small tree to the path and returns Saved, Declined or Failed.
    std::function<librarysave::Result(const QString&, Messages&, QString*)> save;
    // True only when the bytes parse without any error; every damaged content must make it false.
    std::function<bool(const QByteArray&)> readsWhole;
};

// The damaged material library stops with its root and node elements unclosed. The handbook prices
// file has a second line of three fields where the first has four.
std::vector<Library> libraries() {
    return {
        {"主材库.ZCK", QByteArrayLiteral("\xEF\xBB\xBF<GJKPrject><Node Name=\"闸阀\" Unit=\"个\">"),
         [](const QString& path, Messages& m, QString* error) {
             return materiallibrary::save(path, {{u8("管材"), QStringLiteral("m"), {}}}, m, error);
         },
         [](const QByteArray& bytes) {
             std::vector<MaterialNode> roots;
             // read fills roots and returns whether the whole document parsed.
             return materiallibrary::read(bytes, roots);
         }},
        // The second line is two levels deeper than the first: read partly.
        {"Source.Sys", toGbk(u8("部位\r\n\t\t一层\r\n\t二层\r\n")),
         [](const QString& path, Messages& m, QString* error) {
             return commonitems::save(path, {{u8("部位"), {}}}, m, error);
         },
         [](const QByteArray& bytes) { return commonitems::read(bytes).ok(); }},
        // The handbook's prices: a line of three fields.
        {"手册价格.txt", toGbk(u8("镀锌钢管\tDN50\t市场价(元/kg)\t4.85\r\n镀锌钢管\tDN65\t5.10\r\n")),
         [](const QString& path, Messages& m, QString* error) {
             HandbookPrices prices;
             // A price is keyed by item, size and price kind, and held as text.
             prices.set({u8("镀锌钢管"), u8("DN50"), u8("市场价(元/kg)")}, u8("4.9"));
             return handbookprices::save(path, prices, m, error);
         },
         [](const QByteArray& bytes) { return handbookprices::read(bytes).ok(); }},
    };
}

} // namespace

TEST(LibrarySave, AWholeOrMissingFileIsReplacedWithoutAQuestion) {
    for (const Library& lib : libraries()) {
        QTemporaryDir dir;
        const QString name = u8(lib.name);
        const QString path = dir.filePath(name);
        ScriptedMessages messages;
        EXPECT_EQ(lib.save(path, messages, nullptr), librarysave::Result::Saved) << lib.name;
        EXPECT_TRUE(lib.readsWhole(readFile(path))) << lib.name;
        // The second save goes over a file written by the first, which reads whole, so no question
        // is asked and no copy is kept.
        EXPECT_EQ(lib.save(path, messages, nullptr), librarysave::Result::Saved) << lib.name;
        EXPECT_TRUE(messages.shown.isEmpty()) << lib.name;
        EXPECT_TRUE(keptFiles(dir, name).isEmpty()) << lib.name;
    }
}

TEST(LibrarySave, ADamagedFileIsReplacedOnlyAfterAYesAndIsKeptBeside) {
    for (const Library& lib : libraries()) {
        QTemporaryDir dir;
        const QString name = u8(lib.name);
        const QString path = dir.filePath(name);
        writeFile(path, lib.damaged);
        ASSERT_FALSE(lib.readsWhole(lib.damaged)) << lib.name;

        ScriptedMessages messages; // no answer: the box closed, counts as No
        // Declined leaves the damaged bytes in place and keeps no copy.
        EXPECT_EQ(lib.save(path, messages, nullptr), librarysave::Result::Declined) << lib.name;
        ASSERT_EQ(messages.shown.size(), 1) << lib.name;
        EXPECT_EQ(messages.shown[0].buttons, Messages::YesNo);
        EXPECT_TRUE(messages.shown[0].text.contains(path)) << lib.name;
        EXPECT_EQ(readFile(path), lib.damaged) << lib.name;
        EXPECT_TRUE(keptFiles(dir, name).isEmpty()) << lib.name;

        // The next save asks again, and this time the queued Yes lets it replace the file.
        messages.answers.push_back(Messages::Yes);
        EXPECT_EQ(lib.save(path, messages, nullptr), librarysave::Result::Saved) << lib.name;
        EXPECT_TRUE(lib.readsWhole(readFile(path))) << lib.name;
        const QStringList kept = keptFiles(dir, name);
        ASSERT_EQ(kept.size(), 1) << lib.name;
        // The one kept file holds the damaged bytes unchanged.
        EXPECT_EQ(readFile(dir.filePath(kept[0])), lib.damaged) << lib.name;
        // The question named the copy the user will find.
        EXPECT_TRUE(messages.shown[1].text.contains(kept[0])) << lib.name;
    }
}

TEST(LibrarySave, AnUnreadableFileThatCannotBeKeptIsNotReplaced) {
    QTemporaryDir dir;
    // A folder where the file should be: it cannot be read, nor copied.
    const QString path = dir.filePath(u8("主材库.ZCK"));
    // The path is a folder with something inside, so it can be neither read nor copied aside.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    ScriptedMessages messages;
    messages.answers.push_back(Messages::Yes);
    QString error;
    // Even after a Yes the save fails because no copy could be kept, and the folder's content
    // survives.
    EXPECT_EQ(materiallibrary::save(path, {}, messages, &error), librarysave::Result::Failed);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(error.contains(path));
    EXPECT_TRUE(QDir(path + QStringLiteral("/inside")).exists());
}

TEST(LibrarySave, KeptNamesSayDamagedAndNeverTakeAnExistingFile) {
    QTemporaryDir dir;
    // A fixed time makes the kept name predictable.
    const QDateTime when(QDate(2025, 1, 2), QTime(15, 30, 0));
    const QString first = librarysave::keptPath(dir.filePath(u8("主材库.ZCK")), when);
    // The kept name is the base name, ".已损坏-", the date as yyyyMMdd, "-", the time as HHmmss, then
    // the original suffix. Here 2 January 2025 at 15:30:00 gives 20250102-153000.
    EXPECT_EQ(QFileInfo(first).fileName(), u8("主材库.已损坏-20250102-153000.ZCK"));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    writeFile(first, "x");
    // When that name is taken, "-2" goes before the suffix.
    EXPECT_EQ(QFileInfo(librarysave::keptPath(dir.filePath(u8("主材库.ZCK")), when)).fileName(),
              u8("主材库.已损坏-20250102-153000-2.ZCK"));
    // A name without a suffix gets no trailing dot.
    EXPECT_EQ(QFileInfo(librarysave::keptPath(dir.filePath(QStringLiteral("DEKList")), when)).fileName(),
              u8("DEKList.已损坏-20250102-153000"));
}
