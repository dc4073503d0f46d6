#include "tests/cli/clirunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A quota library of two chapters and four items.
QString writeLibrary(const QTemporaryDir& dir) {
    const QString path = dir.filePath(u8("试验定额.XML"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DeLibrary><Config><Chapter>"
            "<Index><ID>1</ID><PID>0</PID><Name>阀门</Name></Index>"
            "<Index><ID>2</ID><PID>0</PID><Name>刷油</Name></Index>"
            "</Chapter></Config><DeList>"
            "<Index><SectionID>1</SectionID><debh>8-241</debh><Name>截止阀 DN25</Name><Units>个</Units></Index>"
            "<Index><SectionID>1</SectionID><debh>8-239</debh><Name>截止阀 DN15</Name><Units>个</Units></Index>"
            "<Index><SectionID>2</SectionID><debh>11-1</debh><Name>管道刷油 \"红丹\"</Name><Units>m2</Units></Index>"
            "<Index><SectionID>9</SectionID><debh>8-24</debh><Name>止回阀</Name><Units>个</Units></Index>"
            "</DeList></DeLibrary>");
    return path;
}

} // namespace

TEST(LibrarySearchCommand, PrintsRankedItemsWithTheirChapters) {
    QTemporaryDir dir;
    const QString lib = writeLibrary(dir);
    CliResult r = runCli({u8("library"), u8("search"), lib, u8("jzf")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u8("8-239\t截止阀 DN15\t个\t阀门\n8-241\t截止阀 DN25\t个\t阀门\n"));

    // A code before a code prefix before a pinyin match; a chapter that is
    // missing is empty.
    r = runCli({u8("library"), u8("search"), lib, u8("8-24"), u8("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u8("[\n"
                        "  {\"code\": \"8-24\", \"name\": \"止回阀\", \"unit\": \"个\", \"chapter\": \"\", \"match\": \"code\"},\n"
                        "  {\"code\": \"8-241\", \"name\": \"截止阀 DN25\", \"unit\": \"个\", \"chapter\": \"阀门\", "
                        "\"match\": \"code-prefix\"}\n]\n"));
    r = runCli({u8("library"), u8("search"), lib, u8("gdsy"), u8("--json")});
    EXPECT_TRUE(r.out.contains(u8("\"name\": \"管道刷油 \\\"红丹\\\"\""))) << r.out.toStdString();
    r = runCli({u8("library"), u8("search"), lib, u8("没有"), u8("--json")});
    EXPECT_EQ(r.out, u8("[]\n"));
}

TEST(LibrarySearchCommand, BadUsageAndUnreadableLibraries) {
    QTemporaryDir dir;
    QFile bad(dir.filePath(u8("坏.XML")));
    bad.open(QIODevice::WriteOnly);
    bad.write("<DeLibrary><DeList>");
    bad.close();
    struct Case {
        QStringList args;
        int status;
        const char* message;
    } const cases[] = {
        {{u8("library")}, 2, "library needs a command"},
        {{u8("library"), u8("find"), bad.fileName(), u8("x")}, 2, "unknown library command 'find'"},
        {{u8("library"), u8("search"), bad.fileName()}, 2, "usage: quantor-cli library search"},
        {{u8("library"), u8("search"), dir.filePath(u8("无.XML")), u8("x")}, 1, "no such file"},
        {{u8("library"), u8("search"), bad.fileName(), u8("x")}, 1, "坏.XML"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(u8(c.message))) << r.err.toStdString();
    }
}
