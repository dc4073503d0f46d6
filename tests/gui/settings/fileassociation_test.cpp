#include "gui/settings/fileassociation.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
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
        f.write("[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\n"
                "image/png=viewer.desktop;\n");
    }
    FileAssociation a(data, config);
    const QString exe = QStringLiteral("/opt/禾木 100%/bin/quantor");
    EXPECT_FALSE(a.isCurrent(exe));
    ASSERT_TRUE(a.renew(exe, false));
    EXPECT_TRUE(a.isCurrent(exe));

    const QString desktop = readText(a.desktopPath());
    EXPECT_TRUE(desktop.contains(QStringLiteral("Exec=\"/opt/禾木 100%%/bin/quantor\" %f\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("MimeType=application/x-quantor-azd;\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("Icon=quantor\n")));
    const QString mime = readText(a.mimePath());
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment>禾木安装算量文档</comment>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.AZD\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.azd\"/>")));
    EXPECT_FALSE(QImage(a.iconPath()).isNull());
    const QString apps = readText(a.mimeAppsPath());
    EXPECT_TRUE(apps.contains(QStringLiteral("text/plain=editor.desktop\n")));
    EXPECT_TRUE(apps.contains(QStringLiteral("image/png=viewer.desktop;\n")));
    EXPECT_TRUE(apps.contains(QStringLiteral(
        "[Default Applications]\napplication/x-quantor-azd=quantor.desktop;\n")));

    // Moved: the command is rewritten, the default is not repeated.
    const QString moved = QStringLiteral("/usr/local/bin/quantor");
    EXPECT_FALSE(a.isCurrent(moved));
    ASSERT_TRUE(a.renew(moved, false));
    EXPECT_TRUE(readText(a.desktopPath()).contains(QStringLiteral("Exec=\"/usr/local/bin/quantor\" %f")));
    EXPECT_EQ(readText(a.mimeAppsPath()).count(QStringLiteral("application/x-quantor-azd")), 1);

    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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

TEST(FileAssociation, UnwritableFolderFailsQuietly) {
    QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("file"));
    QFile f(blocked);
    f.open(QIODevice::WriteOnly); // a file where the data folder should be
    f.close();
    FileAssociation a(blocked, blocked);
    EXPECT_FALSE(a.renew(QStringLiteral("/opt/quantor"), false));
    EXPECT_FALSE(a.isCurrent(QStringLiteral("/opt/quantor")));
}
