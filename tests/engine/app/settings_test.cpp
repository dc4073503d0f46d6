#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"
#include "engine/app/settings.h"
#include "engine/fileformat/gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
QString writeFile(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("Quantor.Config"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(toGbk(text));
    return path;
}
} // namespace

TEST(Settings, MissingFileGivesDefaults) {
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
    EXPECT_EQ(s.colours.chapter, 0x000000FFu);
    EXPECT_EQ(s.colours.sub, 0x0000FF00u); // unreadable colour: default
    EXPECT_EQ(s.visualStyle, 2);
}

TEST(Settings, WriteThenReadKeepsValuesAndOtherLines) {
    QTemporaryDir dir;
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
    EXPECT_EQ(again.value(QStringLiteral("shortcut"), QStringLiteral("sub")),
              QStringLiteral("112"));
    EXPECT_FALSE(again.contains(QStringLiteral("System"), QStringLiteral("StayOnTop")));
}

TEST(ProgramFolder, OptionBeatsEnvironmentBeatsExecutable) {
    QStringList args{QStringLiteral("a.AZD"), QStringLiteral("--program-folder"),
                     QStringLiteral("/tmp/pf")};
    qputenv(ProgramFolder::EnvironmentVariable, "/tmp/env");
    EXPECT_EQ(ProgramFolder::resolve(args, QStringLiteral("/opt/q")), QStringLiteral("/tmp/pf"));
    EXPECT_EQ(args, QStringList{QStringLiteral("a.AZD")});
    EXPECT_EQ(ProgramFolder::resolve(args, QStringLiteral("/opt/q")), QStringLiteral("/tmp/env"));
    qunsetenv(ProgramFolder::EnvironmentVariable);
    EXPECT_EQ(ProgramFolder::resolve(args, QStringLiteral("/opt/q")), QStringLiteral("/opt/q"));
    QStringList eq{QStringLiteral("--program-folder=/tmp/x")};
    EXPECT_EQ(ProgramFolder::resolve(eq, QString()), QStringLiteral("/tmp/x"));
    EXPECT_TRUE(eq.isEmpty());
}
