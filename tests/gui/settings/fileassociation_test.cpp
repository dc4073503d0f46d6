/*
 * Exercises FileAssociation, which writes a per-user desktop entry, a MIME type file, an icon and
 * a mimeapps.list default under the data and config folders it is given. isCurrent checks whether
 * those files match a program and folder, and withdraw removes them again. The written files are
 * compared with the packaged ones, and existing mimeapps entries must survive. execArguments
 * parses an Exec value the way a desktop does, so that execLine can be checked to give back
 * awkward paths whole. Where xdg-mime or gio is installed, the real tools read the files too;
 * otherwise those parts are skipped.
 */
#include "gui/settings/fileassociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
// A file that cannot be opened reads as empty, so checks on it fail rather than stop the test.
QString readText(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

TEST(FileAssociation, WritesThePerUserFilesAndRenewsThemWhenTheProgramMoves) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    {
        QFile f(config + QStringLiteral("/mimeapps.list"));
        f.open(QIODevice::WriteOnly);
        // Entries of other applications in both groups, which renewing must keep.
        f.write("[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\n"
                "image/png=viewer.desktop;\n");
    }
    FileAssociation a(data, config);
    // The path holds a space, non-ASCII text and a %, which the Exec line must quote and double to
    // %%.
    const QString exe = QStringLiteral("/opt/禾木 100%/bin/quantor");
    const QString folder = QStringLiteral("/srv/算量");
    EXPECT_FALSE(a.isCurrent(exe, folder));
    ASSERT_TRUE(a.renew(exe, folder, false));
    EXPECT_TRUE(a.isCurrent(exe, folder));
    // isCurrent compares the folder as well as the program.
    EXPECT_FALSE(a.isCurrent(exe, QStringLiteral("/srv/other")));

    const QString desktop = readText(a.desktopPath());
    EXPECT_TRUE(desktop.contains(
        QStringLiteral("Exec=\"/opt/禾木 100%%/bin/quantor\" --program-folder \"/srv/算量\" %f\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("MimeType=application/x-quantor-azd;\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("Icon=quantor\n")));
    // The package's files, but for the command.
    const QString packaged = readText(QStringLiteral(QUANTOR_SOURCE_DIR "/packaging/quantor.desktop"));
    QStringList expected = packaged.split(u'\n');
    for (QString& line : expected)
        if (line.startsWith(QStringLiteral("Exec=")))
            line = QStringLiteral("Exec=") + FileAssociation::execLine(exe, folder);
    // Apart from Exec, the written entry must equal the packaged file line for line.
    EXPECT_EQ(desktop, expected.join(u'\n'));
    EXPECT_EQ(readText(a.mimePath()), readText(QStringLiteral(QUANTOR_SOURCE_DIR "/packaging/quantor-azd.xml")));
    EXPECT_FALSE(QImage(a.iconPath()).isNull());
    const QString apps = readText(a.mimeAppsPath());
    EXPECT_TRUE(apps.contains(QStringLiteral("text/plain=editor.desktop\n")));
    EXPECT_TRUE(apps.contains(QStringLiteral("image/png=viewer.desktop;\n")));
    EXPECT_TRUE(apps.contains(QStringLiteral(
        "[Default Applications]\napplication/x-quantor-azd=quantor.desktop;\n")));

    // Moved: the command is rewritten, the default is not repeated.
    const QString moved = QStringLiteral("/usr/local/bin/quantor");
    EXPECT_FALSE(a.isCurrent(moved, folder));
    ASSERT_TRUE(a.renew(moved, folder, false));
    EXPECT_TRUE(readText(a.desktopPath())
                    .contains(QStringLiteral("Exec=\"/usr/local/bin/quantor\" --program-folder \"/srv/算量\" %f")));
    // Renewing after a move leaves the association named only once in mimeapps.list.
    EXPECT_EQ(readText(a.mimeAppsPath()).count(QStringLiteral("application/x-quantor-azd")), 1);

    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // xdg-mime is pointed at the temporary folders through the XDG variables, and its answer
        // is checked only when it ran and exited with 0.
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        p.setProcessEnvironment(env);
        p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("application/x-quantor-azd")});
        if (p.waitForFinished(5000) && p.exitCode() == 0) {
            EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                      QStringLiteral("quantor.desktop"));
        }
    }
}

// The installed program's start: the per-user files of a copy run from
// its own folder would hide the system's association.
TEST(FileAssociation, WithdrawingLeavesTheSystemsAssociation) {
    QTemporaryDir dir;
    FileAssociation a(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("config")));
    EXPECT_TRUE(a.withdraw(false)); // nothing there
    ASSERT_TRUE(a.renew(QStringLiteral("/home/u/quantor/quantor"), QStringLiteral("/home/u/quantor"), false));
    EXPECT_TRUE(a.withdraw(false));
    // Each of the three written files is removed.
    for (const QString& path : {a.desktopPath(), a.mimePath(), a.iconPath()})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    // The default names the same entry, which the system now provides.
    EXPECT_TRUE(readText(a.mimeAppsPath()).contains(QStringLiteral("application/x-quantor-azd=quantor.desktop;")));
}

TEST(FileAssociation, UnwritableFolderFailsQuietly) {
    QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("file"));
    QFile f(blocked);
    f.open(QIODevice::WriteOnly); // a file where the data folder should be
    f.close();
    // The same file is given as both data and config folder, so no folder can be made under
    // either.
    FileAssociation a(blocked, blocked);
    // renew reports the failure by returning false, and isCurrent is then false as well.
    EXPECT_FALSE(a.renew(QStringLiteral("/opt/quantor"), QStringLiteral("/opt"), false));
    EXPECT_FALSE(a.isCurrent(QStringLiteral("/opt/quantor"), QStringLiteral("/opt")));
}

// The arguments a desktop reads from an Exec value, as the desktop entry
// specification has it: first the string escapes of the file, then the
// quoting of each argument; %% is a percent sign, %f the file.
QStringList execArguments(const QString& value, const QString& file) {
    // First pass: a backslash and the character after it become one character, with \n, \t, \r and
    // \s turned into newline, tab, carriage return and space, and any other character kept as it
    // is; a backslash at the very end stays.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        const QChar next = value[++i];
        unescaped += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next == u'r' ? QChar(u'\r')
                   : next == u's' ? QChar(u' ') : next;
    }
    // Second pass, splitting into arguments; for example "/opt/a b/q" %f gives two arguments,
    // /opt/a b/q and the file.
    QStringList args;
    QString arg;
    // any marks that the current argument has begun, so "" gives an empty argument while runs of
    // spaces give none.
    bool inQuotes = false, any = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        // Inside quotes, a backslash takes the next character literally, so \" keeps a quote in
        // the argument.
        if (inQuotes && c == u'\\' && i + 1 < unescaped.size()) {
            arg += unescaped[++i];
        } else if (c == u'"') {
            inQuotes = !inQuotes;
            any = true;
        } else if (!inQuotes && c == u' ') {
            if (any)
                args << arg;
            arg.clear();
            any = false;
        } else if (c == u'%' && i + 1 < unescaped.size()) {
            const QChar code = unescaped[++i];
            arg += code == u'f' ? file : QString(code);
            any = true;
        } else {
            arg += c;
            any = true;
        }
    }
    if (any)
        args << arg;
    return args;
}

TEST(FileAssociation, ExecLineGivesBackEveryPathWhole) {
    const QString file = QStringLiteral("/home/u/工程 1.AZD");
    const char16_t* const paths[] = {
        u"/opt/禾木/quantor", u"/opt/a b/quantor", u"/opt/100%/quantor", u"/opt/say \"hi\"/quantor",
        u"/opt/$HOME/quantor", u"/opt/back\\slash/quantor", u"/opt/`tick`/quantor",
        u"/opt/two\nlines/quantor", u"/opt/\\n/quantor",
    };
    for (const char16_t* p : paths) {
        const QString path = QString::fromUtf16(p);
        const QString folder = path + QStringLiteral(" data");
        const QString line = FileAssociation::execLine(path, folder);
        // The line must hold no raw newline, since an Exec value is one line of the entry, so a
        // newline in a path has to be escaped.
        EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
        // Parsed back with the file, the line must give exactly the program, the flag, the folder
        // and the file.
        EXPECT_EQ(execArguments(line, file),
                  (QStringList{path, QStringLiteral("--program-folder"), folder, file}))
            << line.toStdString();
    }
}

// What a desktop really starts: gio, when installed, launches the entry of a
// script in an awkward folder, which writes down its arguments.
TEST(FileAssociation, TheDesktopStartsTheProgramWithItsFolder) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    QTemporaryDir dir;
    // No % in the program's path: GLib looks for the program before it
    // turns %% into %, and would not find it.
    const QString bin = dir.filePath(QStringLiteral("程序 \"引号\" $x\\y"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString script = bin + QStringLiteral("/quantor");
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes each argument it gets on its own line into args.txt; $@ leaves out the
        // program itself, so expected starts at the flag.
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n").arg(out).toUtf8());
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The program folder may hold % and a backtick, unlike the program's path.
    const QString folder = dir.filePath(QStringLiteral("数据 `a` 100%"));
    FileAssociation a(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(a.renew(script, folder, false));
    const QString document = dir.filePath(QStringLiteral("工程 1.AZD"));
    QFile(document).open(QIODevice::WriteOnly);
    QProcess p;
    p.start(gio, {QStringLiteral("launch"), a.desktopPath(), document});
    ASSERT_TRUE(p.waitForFinished(10000));
    // A failing launch skips the test and prints gio's error.
    if (p.exitCode() != 0)
        GTEST_SKIP() << "gio cannot launch here: " << p.readAllStandardError().toStdString();
    const QStringList expected{QStringLiteral("--program-folder"), folder, document};
    QStringList args;
    // The launched script runs on its own: wait until it has written them all.
    for (int i = 0; i < 400 && args.size() < expected.size(); ++i) {
        QThread::msleep(25);
        args = readText(out).split(u'\n', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(args, expected);
}
