/*
 * Tests for reading and writing the program settings through a ProfileFile, an INI-style file
 * stored in GBK. Settings::read takes each known section and key without regard to case, and falls
 * back to the default for a value that is missing or unreadable. writeOptions and writeKey put
 * values back into the same ProfileFile and leave the lines they do not own in place; save then
 * writes the file to disk. Settings::load does the same for a path and reports through its
 * out-parameter why a file could not be used. takeOptions copies only some fields from an edited
 * record into the one in use.
 */
#include "engine/app/profilefile.h"
#include "engine/app/settings.h"
#include "engine/fileformat/gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
// Writes text GBK-encoded under a fixed file name inside dir, so a second call in the same
// directory replaces the first file.
QString writeFile(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("Quantor.Config"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(toGbk(text));
    return path;
}
} // namespace

TEST(Settings, MissingFileGivesDefaults) {
    // The path lies under a folder that does not exist, so every field must come from the
    // defaults.
    const Settings s = Settings::read(ProfileFile(QStringLiteral("/nonexistent/Quantor.Config")));
    EXPECT_FALSE(s.autoSave);
    EXPECT_EQ(s.autoSaveMinutes, 10);
    EXPECT_EQ(s.fontName, QStringLiteral("宋体"));
    EXPECT_EQ(s.fontSize, 10);
    EXPECT_EQ(s.rowHeight, 19);
    EXPECT_TRUE(s.createBackups && s.realTimeCalc && s.openDiagnosisOnError && s.checkForUpdates &&
                s.mergeHeadingRowsInPrint && s.cellAutoComplete);
    EXPECT_EQ(s.colours.chapter, 0x00FFFF00u);
    EXPECT_EQ(s.colours.j2, 0x00FF80FFu);
}

TEST(Settings, ReadsGbkAnyCaseAndFallsBackOnBadValues) {
    QTemporaryDir dir;
    // One file holds mixed-case sections and keys, an unreadable number, switch values other than
    // 0 and 1, a MoveCursor outside its range and an unreadable colour.
    const QString path = writeFile(
        dir, QStringLiteral("[system]\r\nAutoSave=1\r\nTIME=abc\r\nfont=黑体\r\n"
                            "RealTimeCalc=2\r\nCellAutoComplete=2\r\nMoveCursor=7\r\n"
                            "[COLOR]\r\nchapter=$000000FF\r\nSUB=oops\r\n[Skin]\r\nStyle=2\r\n"));
    const Settings s = Settings::read(ProfileFile(path));
    EXPECT_TRUE(s.autoSave);
    EXPECT_EQ(s.autoSaveMinutes, 10);    // not a number: default
    EXPECT_EQ(s.fontName, QStringLiteral("黑体"));
    EXPECT_FALSE(s.realTimeCalc);        // on only when 1
    EXPECT_TRUE(s.cellAutoComplete);     // off only when 0
    EXPECT_EQ(s.enterMove, CursorMove::Default);
    // Colours are written as "$" followed by eight hex digits, so $000000FF reads as 0x000000FF.
    EXPECT_EQ(s.colours.chapter, 0x000000FFu);
    EXPECT_EQ(s.colours.sub, 0x0000FF00u); // unreadable colour: default
    // The Skin style is kept as the number read.
    EXPECT_EQ(s.visualStyle, 2);
}

TEST(Settings, WriteThenReadKeepsValuesAndOtherLines) {
    QTemporaryDir dir;
    // The file starts with only a [ShortCut] section, which the settings do not write themselves.
    const QString path = writeFile(dir, QStringLiteral("[ShortCut]\r\nSUB=112\r\n"));
    ProfileFile f(path);
    Settings s;
    s.cellAutoComplete = false;
    s.colours.j3 = 0x00ABCDEF;
    s.fontName = QStringLiteral("仿宋");
    s.writeOptions(f);
    ASSERT_TRUE(f.save());
    ProfileFile again(path);
    const Settings r = Settings::read(again);
    EXPECT_FALSE(r.cellAutoComplete);
    EXPECT_EQ(r.colours.j3, 0x00ABCDEFu);
    EXPECT_EQ(r.fontName, QStringLiteral("仿宋"));
    // The ShortCut line survives writeOptions and save, and is found again with lower-case section
    // and key names.
    EXPECT_EQ(again.value(QStringLiteral("shortcut"), QStringLiteral("sub")),
              QStringLiteral("112"));
    // writeOptions does not write StayOnTop; only writeKey writes it, as the hand-written test
    // below does.
    EXPECT_FALSE(again.contains(QStringLiteral("System"), QStringLiteral("StayOnTop")));
}

namespace {
QByteArray readBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

// One line per key: the text stored and what the record holds afterwards,
// through the same table that writes them back.
TEST(Settings, KeyTableReadsAndWritesEachKind) {
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* stored;
        const char16_t* writtenBack; // nullptr: the default is written back
    };
    // Each row is written to a one-key file, read into a record, and written with writeKey into an
    // empty ProfileFile; the value there is compared with writtenBack. A rejected value therefore
    // shows up as the default text. A plain decimal colour such as 255 is accepted but comes back
    // in the $ form.
    const Case cases[] = {
        {u"System", u"Time", u"25", u"25"},
        {u"System", u"Time", u"1099511627776", u"10"}, // 2^40 does not fit: default
        {u"System", u"Size", u"-", u"10"},
        {u"system", u"rowheight", u"30", u"30"},
        {u"SYSTEM", u"MoveCursor", u"3", u"3"},
        {u"System", u"MoveCursor", u"-1", u"0"},
        {u"System", u"FilePath", u"D:\\工程", u"D:\\工程"},
        {u"System", u"CreateBak", u"0", u"0"},
        {u"System", u"CreateBak", u"yes", u"0"},        // on only when 1
        {u"System", u"BakGenerations", u"5", u"5"},
        {u"System", u"BakDays", u"x", u"30"},
        {u"System", u"CellAutoComplete", u"", u"1"},     // off only when 0
        {u"System", u"CellAutoComplete", u"0", u"0"},
        {u"Color", u"Amount", u"$00123456", u"$00123456"},
        {u"Color", u"Amount", u"$0012345G", u"$0000FFFF"}, // bad colour: default
        {u"color", u"explancolor", u"255", u"$000000FF"},
        {u"Skin", u"Style", u"7", u"7"}, // remembered, applied as nothing
        {u"Web", u"VersionPage", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString() + "=" +
                     QString::fromUtf16(c.stored).toStdString());
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("[%1]\r\n%2=%3\r\n")
                                                .arg(QString::fromUtf16(c.section),
                                                     QString::fromUtf16(c.key),
                                                     QString::fromUtf16(c.stored)));
        ProfileFile f(path);
        const Settings s = Settings::read(f);
        ProfileFile out;
        ASSERT_TRUE(s.writeKey(out, QString::fromUtf16(c.section), QString::fromUtf16(c.key)));
        EXPECT_EQ(out.value(QString::fromUtf16(c.section), QString::fromUtf16(c.key)),
                  QString::fromUtf16(c.writtenBack));
    }
    ProfileFile out;
    // For a key the table does not know, writeKey writes nothing and returns false.
    EXPECT_FALSE(Settings().writeKey(out, QStringLiteral("System"), QStringLiteral("Nothing")));
}

TEST(Settings, HandWrittenFileKeepsUnknownKeysAndSectionsWhenWritten) {
    QTemporaryDir dir;
    const QString path = writeFile(
        dir, QStringLiteral("; 手写的注释\r\n[System]\r\nAutoSave=1\r\nMyOwnKey=保留\r\n"
                            "[Color]\r\nChapter=$000000FF\r\n[Extra]\r\nA=1\r\n"));
    ProfileFile f(path);
    // The record is read from the hand-written file. writeOptions and writeKey then change that
    // same ProfileFile in place, so the comment line, MyOwnKey and the [Extra] section are kept.
    Settings s = Settings::read(f);
    s.fontSize = 12;
    s.writeOptions(f);
    s.stayOnTop = true;
    // The section name is lower case here, yet the value read back shows StayOnTop on.
    s.writeKey(f, QStringLiteral("system"), QStringLiteral("StayOnTop"));
    ASSERT_TRUE(f.save());
    const ProfileFile again(path);
    EXPECT_EQ(again.value(QStringLiteral("System"), QStringLiteral("MyOwnKey")),
              QStringLiteral("保留"));
    EXPECT_EQ(again.value(QStringLiteral("Extra"), QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(again.lines().first(), QStringLiteral("; 手写的注释"));
    const Settings r = Settings::read(again);
    EXPECT_TRUE(r.autoSave);
    EXPECT_TRUE(r.stayOnTop);
    EXPECT_EQ(r.fontSize, 12);
    EXPECT_EQ(r.colours.chapter, 0x000000FFu);
    // GBK on disk, not UTF-8.
    EXPECT_TRUE(readBytes(path).contains(toGbk(QStringLiteral("宋体"))));
}

TEST(Settings, LoadGivesDefaultsAndSaysWhyForBadFiles) {
    QTemporaryDir dir;
    QString problem;
    Settings::load(dir.filePath(QStringLiteral("absent.Config")), &problem);
    EXPECT_TRUE(problem.isEmpty()); // absent is not an error

    // Binary garbage reads as lines that name no key.
    QByteArray garbage;
    // These are 4096 bytes of (i * 7919) & 0xFF. The loaded record must still hold the defaults;
    // problem is not checked for this file.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) & 0xFF));
    const QString g = dir.filePath(QStringLiteral("garbage.Config"));
    {
        QFile f(g);
        f.open(QIODevice::WriteOnly);
        f.write(garbage);
    }
    const Settings s = Settings::load(g, &problem);
    EXPECT_EQ(s.fontName, QStringLiteral("宋体"));
    EXPECT_EQ(s.rowHeight, 19);

    const QString huge = dir.filePath(QStringLiteral("huge.Config"));
    {
        QFile f(huge);
        f.open(QIODevice::WriteOnly);
        f.write("[System]\r\nSize=30\r\n");
        // Padding the file to one byte past SettingsFileLimit makes load refuse it as a whole.
        // Size=30 at its start is therefore not taken, and fontSize stays at 10.
        f.resize(SettingsFileLimit + 1);
    }
    EXPECT_EQ(Settings::load(huge, &problem).fontSize, 10);
    EXPECT_TRUE(problem.contains(QStringLiteral("过大")));

    // Cleared so the next check sees only what the folder load reports.
    problem.clear();
    EXPECT_EQ(Settings::load(dir.path(), &problem).fontSize, 10); // a folder
    EXPECT_FALSE(problem.isEmpty());
}

TEST(Settings, OptionsTakeEffectNowOrAtTheNextStart) {
    Settings memory;
    Settings edited;
    edited.autoSave = true;
    edited.autoSaveMinutes = 3;
    edited.documentFolder = QStringLiteral("/tmp");
    edited.colours.j2 = 1;
    edited.colours.j3 = 2;
    edited.colours.chapter = 3;
    edited.colours.sub = 4;
    edited.fontSize = 14;
    edited.realTimeCalc = false;
    edited.cellAutoComplete = false;
    edited.stayOnTop = true;
    // takeOptions takes the font size, the chapter and sub colours, and the real-time and
    // auto-complete switches. autoSave, its minutes, the document folder, the j2 and j3 colours
    // and stayOnTop keep the values already in memory.
    memory.takeOptions(edited);
    EXPECT_FALSE(memory.autoSave);
    EXPECT_EQ(memory.autoSaveMinutes, 10);
    EXPECT_TRUE(memory.documentFolder.isEmpty());
    EXPECT_EQ(memory.colours.j2, Settings().colours.j2);
    EXPECT_EQ(memory.colours.j3, Settings().colours.j3);
    EXPECT_EQ(memory.colours.chapter, 3u);
    EXPECT_EQ(memory.colours.sub, 4u);
    EXPECT_EQ(memory.fontSize, 14);
    EXPECT_FALSE(memory.realTimeCalc);
    EXPECT_FALSE(memory.cellAutoComplete); // windows made later read it
    EXPECT_FALSE(memory.stayOnTop);        // not the dialog's
}
