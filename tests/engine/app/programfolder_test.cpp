/*
 * Checks how ProgramFolder chooses the folders the program uses. A --program-folder option comes
 * first, then an environment variable, then the executable's location, and an installed executable
 * gets per-user XDG folders. EnvironmentScope sets or unsets one variable for a scope and restores
 * it at the end, so no test leaks environment state into the next. prepare must copy shipped data
 * into a per-user data folder only where the user has nothing yet. It must leave a folder of its
 * own untouched and report a folder it cannot create.
 */
#include "engine/app/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace quantor;

namespace {

// Sets (or with nullopt unsets) an environment variable for one scope.
class EnvironmentScope {
public:
    // The old value is remembered only when the variable is set, so a variable that was unset is
    // unset again on exit instead of being left empty.
    EnvironmentScope(const char* name, std::optional<QString> value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name))
            m_old = qEnvironmentVariable(name);
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    ~EnvironmentScope() {
        if (m_old)
            qputenv(m_name, m_old->toUtf8());
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the scope. Callers pass string literals
    // or ProgramFolder::EnvironmentVariable.
    const char* m_name;
    std::optional<QString> m_old;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    // Creates the parent folders first: section drops the last path part, so a/b/c.txt gives a/b.
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile f(path);
    // An ASSERT inside a void helper returns from the helper only, not from the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing file reads as the text "(missing)", so a failed comparison shows that the file was
    // absent and not merely empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(ProgramFolder, OptionBeatsEnvironmentBeatsExecutable) {
    QTemporaryDir root;
    // Installed, yet the option and the variable still name one folder.
    QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
    QDir(root.path()).mkpath(QStringLiteral("usr/share/quantor"));
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    QStringList args{QStringLiteral("a.AZD"), QStringLiteral("--program-folder"), QStringLiteral("/tmp/pf")};
    EnvironmentScope env(ProgramFolder::EnvironmentVariable, QStringLiteral("/tmp/env"));
    // The option wins over the variable, and resolve removes it from args. The next call, with the
    // option gone, falls back to the variable.
    EXPECT_EQ(ProgramFolder::resolve(args, bin), ProgramFolder::single(QStringLiteral("/tmp/pf")));
    EXPECT_EQ(args, QStringList{QStringLiteral("a.AZD")});
    EXPECT_EQ(ProgramFolder::resolve(args, bin), ProgramFolder::single(QStringLiteral("/tmp/env")));
    QStringList eq{QStringLiteral("--program-folder=/tmp/x")};
    // The --program-folder=path form works too and is likewise removed from the list.
    EXPECT_EQ(ProgramFolder::resolve(eq, bin).config, QStringLiteral("/tmp/x"));
    EXPECT_TRUE(eq.isEmpty());
    EnvironmentScope unset(ProgramFolder::EnvironmentVariable, std::nullopt);
    // With neither option nor variable, an executable in usr/bin beside usr/share/quantor gets the
    // per-user layout.
    EXPECT_TRUE(ProgramFolder::resolve(args, bin).perUser);
}

// Which executables count as installed: the bin folder of a prefix whose
// share/quantor is a folder. Everything else keeps its files beside itself.
TEST(ProgramFolder, AnExecutableInAPrefixWithItsDataIsInstalled) {
    QTemporaryDir root;
    const QDir r(root.path());
    for (const char* folder : {"usr/bin", "usr/share/quantor/定额库", "opt/q/bin", "opt/q/share/quantor",
                               "build/release/bin", "unpacked", "share/quantor", "half/bin", "file/bin",
                               "other/bin", "other/share/something"})
        r.mkpath(QString::fromUtf8(folder));
    // Under file/, share/quantor is a plain file, so that prefix must not count as installed.
    writeFile(r.filePath(QStringLiteral("file/share/quantor")), "not a folder");
    // Each case pairs an executable folder with the shared data folder it should get. The
    // spellings with a trailing slash and with bin/../bin must reach the same prefix as plain
    // usr/bin.
    const struct {
        const char* executableFolder;
        const char* shared; // empty: not installed
    } cases[] = {
        {"usr/bin", "usr/share/quantor"},
        {"usr/bin/", "usr/share/quantor"},
        {"usr/bin/../bin", "usr/share/quantor"},
        {"opt/q/bin", "opt/q/share/quantor"},
        {"build/release/bin", ""}, // the build folder
        {"unpacked", ""},          // a folder of its own, even beside a share/quantor
        {"half/bin", ""},          // a prefix without the data
        {"file/bin", ""},          // "share/quantor" is a file
        {"other/bin", ""},
        {"usr/share/quantor", ""}, // not a bin folder
    };
    EnvironmentScope env(ProgramFolder::EnvironmentVariable, std::nullopt);
    // Fixed XDG and HOME values make the expected per-user folders below exact.
    EnvironmentScope config("XDG_CONFIG_HOME", QStringLiteral("/home/u/.config"));
    EnvironmentScope data("XDG_DATA_HOME", QStringLiteral("/home/u/.local/share"));
    EnvironmentScope home("HOME", QStringLiteral("/home/u"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executableFolder);
        const QString exe = r.filePath(QString::fromUtf8(c.executableFolder));
        // An empty shared string in a case means not installed, and installedData must then return
        // an empty QString.
        const QString shared = *c.shared ? r.filePath(QString::fromUtf8(c.shared)) : QString();
        EXPECT_EQ(ProgramFolder::installedData(exe), shared);
        QStringList args;
        const ProgramFolders folders = ProgramFolder::resolve(args, exe);
        if (shared.isEmpty()) {
            // An executable that is not installed gets single: its own folder for everything.
            EXPECT_EQ(folders, ProgramFolder::single(exe));
            continue;
        }
        // An installed executable gets config and data under the XDG homes with a quantor
        // subfolder, documents in HOME, and the share/quantor it found as the shipped folder.
        EXPECT_EQ(folders, (ProgramFolders{.config = QStringLiteral("/home/u/.config/quantor"),
                                           .data = QStringLiteral("/home/u/.local/share/quantor"),
                                           .documents = QStringLiteral("/home/u"),
                                           .shipped = shared,
                                           .perUser = true}));
    }
}

TEST(ProgramFolder, XdgHomesFallBackToTheHomeFolderWhenUnsetOrRelative) {
    EnvironmentScope home("HOME", QStringLiteral("/home/u"));
    {
        EnvironmentScope config("XDG_CONFIG_HOME", std::nullopt);
        // An empty value is treated like an unset one and falls back under HOME.
        EnvironmentScope data("XDG_DATA_HOME", QString());
        EXPECT_EQ(userConfigHome(), QStringLiteral("/home/u/.config"));
        EXPECT_EQ(userDataHome(), QStringLiteral("/home/u/.local/share"));
    }
    {
        EnvironmentScope config("XDG_CONFIG_HOME", QStringLiteral("cfg"));
        EnvironmentScope data("XDG_DATA_HOME", QStringLiteral("/srv/用户/data/"));
        // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config. An absolute
        // XDG_DATA_HOME is used, with its trailing slash dropped.
        EXPECT_EQ(userConfigHome(), QStringLiteral("/home/u/.config"));
        EXPECT_EQ(userDataHome(), QStringLiteral("/srv/用户/data"));
    }
}

TEST(ProgramFolder, TheFirstStartGetsTheSamplesTheUserHasNoneOf) {
    QTemporaryDir root;
    const QString shipped = root.filePath(QStringLiteral("share/quantor"));
    writeFile(shipped + QStringLiteral("/定额库/示例定额.XML"), "quota");
    writeFile(shipped + QStringLiteral("/定额库/分册/第二册.XML"), "second");
    writeFile(shipped + QStringLiteral("/主材库.ZCK"), "materials");
    writeFile(shipped + QStringLiteral("/Source.Sys"), "common");
    writeFile(shipped + QStringLiteral("/examples/示例.AZD"), "example");
    const ProgramFolders folders{.config = root.filePath(QStringLiteral("config/quantor")),
                                 .data = root.filePath(QStringLiteral("data/quantor")),
                                 .documents = root.path(),
                                 .shipped = shipped,
                                 .perUser = true};
    // The user's own common items and an emptied library folder stay.
    writeFile(folders.data + QStringLiteral("/Source.Sys"), "mine");
    // An existing library folder, even an empty one, counts as the user's and is not filled.
    QDir().mkpath(folders.data + QStringLiteral("/定额库"));

    // prepare returns an empty string on success, and an error message otherwise.
    EXPECT_EQ(ProgramFolder::prepare(folders), QString());
    EXPECT_TRUE(QFileInfo(folders.config).isDir());
    EXPECT_EQ(readFile(folders.data + QStringLiteral("/主材库.ZCK")), "materials");
    EXPECT_EQ(readFile(folders.data + QStringLiteral("/Source.Sys")), "mine");
    EXPECT_TRUE(QDir(folders.data + QStringLiteral("/定额库")).isEmpty());
    // The shipped examples are never copied into the data folder.
    EXPECT_FALSE(QFileInfo::exists(folders.data + QStringLiteral("/examples")));

    // Without the library folder the whole of it comes, subfolders too.
    QDir(folders.data + QStringLiteral("/定额库")).removeRecursively();
    // The edited materials file must survive the next prepare, so files the user already has are
    // not overwritten.
    writeFile(folders.data + QStringLiteral("/主材库.ZCK"), "edited");
    EXPECT_EQ(ProgramFolder::prepare(folders), QString());
    EXPECT_EQ(readFile(folders.data + QStringLiteral("/定额库/示例定额.XML")), "quota");
    EXPECT_EQ(readFile(folders.data + QStringLiteral("/定额库/分册/第二册.XML")), "second");
    EXPECT_EQ(readFile(folders.data + QStringLiteral("/主材库.ZCK")), "edited");
    // The data folder holds exactly these three entries, with no examples folder and no hidden
    // files.
    EXPECT_EQ(QDir(folders.data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("Source.Sys"), QStringLiteral("主材库.ZCK"), QStringLiteral("定额库")}));
}

TEST(ProgramFolder, AFolderOfItsOwnIsLeftAsItIsAndFailuresAreSaid) {
    QTemporaryDir root;
    const ProgramFolders own = ProgramFolder::single(root.filePath(QStringLiteral("missing")));
    // For a single folder that does not exist, prepare still succeeds and creates nothing.
    EXPECT_EQ(ProgramFolder::prepare(own), QString());
    EXPECT_FALSE(QFileInfo::exists(own.data));

    writeFile(root.filePath(QStringLiteral("share/主材库.ZCK")), "materials");
    // A plain file where the data folder should go makes creating that folder fail.
    writeFile(root.filePath(QStringLiteral("blocked")), "a file where the data folder should be");
    const ProgramFolders blocked{.config = root.filePath(QStringLiteral("config")),
                                 .data = root.filePath(QStringLiteral("blocked")),
                                 .documents = root.path(),
                                 .shipped = root.filePath(QStringLiteral("share")),
                                 .perUser = true};
    const QString problem = ProgramFolder::prepare(blocked);
    // The message must contain the fixed error phrase and the path of the data folder.
    EXPECT_TRUE(problem.contains(QStringLiteral("无法建立文件夹"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(blocked.data)) << problem.toStdString();
}
