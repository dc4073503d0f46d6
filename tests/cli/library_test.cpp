/*
 * Drives the library subcommands search, import and export on quota libraries written into
 * temporary folders, checking output, exit statuses and error text. writeLibrary builds a small
 * XML library by hand. Its chapters sit under Config/Chapter with an ID and a parent PID, and its
 * items under DeList name their chapter through SectionID. Search is checked for ordering, chapter
 * lookup and JSON escaping. Import is checked on a GBK-encoded CSV and on a round trip through an
 * exported workbook, and failing commands must leave no output file behind.
 */
#include "tests/cli/clirunner.h"

#include "engine/fileformat/gbk.h"
#include "engine/libraries/quotabook.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Reads the literal's bytes as UTF-8, so the Chinese literals in this file come through as
// written.
QString u8(const char* s) { return QString::fromUtf8(s); }

// A quota library of two chapters and four items.
QString writeLibrary(const QTemporaryDir& dir) {
    const QString path = dir.filePath(u8("试验定额.XML"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // Item 8-24 names SectionID 9, which no chapter has, so it shows an item whose chapter is
    // missing. The name of 11-1 holds double quotes for the JSON escaping check.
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
    // Each line is code, name, unit and chapter name. 8-239 comes before 8-241, the reverse of
    // their order in the file.
    EXPECT_EQ(r.out, u8("8-239\t截止阀 DN15\t个\t阀门\n8-241\t截止阀 DN25\t个\t阀门\n"));

    // A code before a code prefix before a pinyin match; a chapter that is
    // missing is empty.
    r = runCli({u8("library"), u8("search"), lib, u8("8-24"), u8("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // 8-24 matches exactly and comes first as "code". 8-241 starts with "8-24" and is a
    // "code-prefix" match. 8-239 does not start with it and is absent. The empty chapter comes
    // from SectionID 9.
    EXPECT_EQ(r.out, u8("[\n"
                        "  {\"code\": \"8-24\", \"name\": \"止回阀\", \"unit\": \"个\", \"chapter\": \"\", \"match\": \"code\"},\n"
                        "  {\"code\": \"8-241\", \"name\": \"截止阀 DN25\", \"unit\": \"个\", \"chapter\": \"阀门\", "
                        "\"match\": \"code-prefix\"}\n]\n"));
    r = runCli({u8("library"), u8("search"), lib, u8("gdsy"), u8("--json")});
    // The quotes inside the item name come out backslash-escaped in the JSON string.
    EXPECT_TRUE(r.out.contains(u8("\"name\": \"管道刷油 \\\"红丹\\\"\""))) << r.out.toStdString();
    r = runCli({u8("library"), u8("search"), lib, u8("没有"), u8("--json")});
    // A query that matches nothing prints an empty JSON array followed by a newline.
    EXPECT_EQ(r.out, u8("[]\n"));
}

TEST(LibrarySearchCommand, BadUsageAndUnreadableLibraries) {
    QTemporaryDir dir;
    QFile bad(dir.filePath(u8("坏.XML")));
    bad.open(QIODevice::WriteOnly);
    // The XML is left unclosed so that loading it fails.
    bad.write("<DeLibrary><DeList>");
    bad.close();
    // Each case gives the arguments, the expected exit status and a substring expected on stderr.
    // Status 2 covers usage errors (no command, an unknown command, a missing query). Status 1
    // covers read failures (a missing file, the unclosed XML), where the message must name the
    // file.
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

TEST(LibraryImportCommand, GbkCsvBecomesALibraryAndExportsBack) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(u8("书.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A row with an empty code and only a name heads the item rows after it as a chapter. That
        // is how the import below reports 3 items in 2 chapters and why search gives 11-1 its
        // chapter.
        f.write(quantor::toGbk(u8("编号,名称,单位,基价\r\n,阀门,,\r\n8-91,截止阀 DN25,个,45\r\n"
                                  "8-230,闸阀 DN50,个,120\r\n,刷油,,\r\n11-1,管道刷油,10m2,30\r\n")));
    }
    const QString xml = dir.filePath(u8("某省定额.XML"));
    // --map assigns columns by letter: A code, B name, C unit, D price. Only 3 items are counted,
    // so the header row is not taken as an item.
    CliResult r = runCli({u8("library"), u8("import"), csv, u8("--map"), u8("code=A,name=B,unit=C,price=D"), u8("-o"), xml});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, xml + u8(": 3 items in 2 chapters\n"));
    r = runCli({u8("library"), u8("search"), xml, u8("gdsy")});
    EXPECT_EQ(r.out, u8("11-1\t管道刷油\t10m2\t刷油\n"));

    // Exported and brought in again, it is the same library.
    const QString xlsx = dir.filePath(u8("导出.xlsx"));
    r = runCli({u8("library"), u8("export"), xml, u8("-o"), xlsx});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString again = dir.filePath(u8("某省定额2.XML"));
    // Reimports with the mapping for the export's own columns and a --title equal to the first
    // output's base name. The byte comparison below requires the whole written XML to match.
    r = runCli({u8("library"), u8("import"), xlsx, u8("--map"), QString::fromLatin1(quantor::quotabook::ExportColumns),
                u8("--title"), u8("某省定额"), u8("-o"), again});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile a(xml), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(LibraryImportCommand, ProblemsAndDamagedWorkbooksWriteNothing) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(u8("重复.csv"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Row 2 repeats code 8-1 and row 3 has no name. The first two cases run the same command, and
    // each expects one of the two messages, so both problems are reported in one run.
    f.write("8-1,a,m\n8-1,b,m\n8-2,,m\n");
    f.close();
    const QString damaged = dir.filePath(u8("坏.xlsx"));
    QFile d(damaged);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    // The bytes start like a workbook but are not one, so reading fails with an error naming the
    // file.
    d.write("PK\x03\x04 not really a workbook");
    d.close();
    const QString out = dir.filePath(u8("出.XML"));
    struct Case {
        QStringList args;
        int status;
        const char* message;
    } const cases[] = {
        {{u8("library"), u8("import"), csv, u8("--map"), u8("code=A,name=B"), u8("-o"), out}, 1,
         "第 2 行：定额编号“8-1”与第 1 行重复"},
        {{u8("library"), u8("import"), csv, u8("--map"), u8("code=A,name=B"), u8("-o"), out}, 1,
         "第 3 行：定额“8-2”没有名称"},
        {{u8("library"), u8("import"), damaged, u8("--map"), u8("code=A,name=B"), u8("-o"), out}, 1, "坏.xlsx"},
        {{u8("library"), u8("import"), csv, u8("--map"), u8("code=A"), u8("-o"), out}, 2, "--map needs code= and name="},
        {{u8("library"), u8("export"), dir.filePath(u8("无.XML")), u8("-o"), dir.filePath(u8("x.xlsx"))}, 1, "no such file"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(u8(c.message))) << r.err.toStdString();
    }
    // No failing case may leave an output file, not even the CSV import that read some good rows.
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u8("x.xlsx"))));
}
