/*
 * Tests openInBrowser against a script named BrowserOpener that is placed first on PATH. One
 * script exits with status 3 and must make the failure callback run. The other records how many
 * arguments it got and the first of them, to show that a URL full of shell characters arrives
 * whole and fully encoded and runs nothing.
 */
#include "gui/settings/browserlaunch.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// A stand-in for the desktop's opener, first on the PATH while it lives.
class FakeOpener {
public:
    // Saves PATH, writes an executable shell script into a temporary folder and puts that folder
    // first, so the launch finds the script before any installed opener.
    explicit FakeOpener(const QByteArray& body) : m_path(qgetenv("PATH")) {
        QFile f(m_dir.filePath(QString::fromUtf16(BrowserOpener)));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_path);
    }
    ~FakeOpener() { qputenv("PATH", m_path); }
    QString file(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

TEST(BrowserLaunch, AnOpenerThatGivesUpIsReported) {
    FakeOpener opener("exit 3\n");
    QObject context;
    bool failed = false;
    openInBrowser(QUrl(QStringLiteral("https://example.com/")), &context, [&] { failed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(failed, 30000);
}

TEST(BrowserLaunch, TheAddressReachesTheOpenerAsOneArgument) {
    // Writing to args.tmp and then renaming it means the polling test never reads a half-written
    // file.
    FakeOpener opener("printf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.tmp\"\n"
                      "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n");
    QObject context;
    bool failed = false;
    const QUrl url(QStringLiteral("https://example.com/a?b=1&c='x';$(touch%20pwned)\"q"));
    openInBrowser(url, &context, [&] { failed = true; });
    QFile args(opener.file("args"));
    QTRY_VERIFY_WITH_TIMEOUT(args.exists(), 30000);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()),
              QStringLiteral("1|") + url.toString(QUrl::FullyEncoded));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(failed);
}
