/*
 * Tests edit --script. The script is a text file of actions, one per line, with # lines skipped.
 * The actions run in order as the window would run them, and their messages go to stderr prefixed
 * with the script line. A bad line fails the whole run before anything is written. parseEditScript
 * splits the words and applies the escapes.
 */
#include "tests/cli/clirunner.h"

#include "cli/editscript.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;
using namespace quantor::cli;

namespace {

// A * heading, two 管道 rows in m, and 阀门, whose A*2 uses the value named A on the first 管道 row.
const char* Rows = "*\t\t给水\n"
                   "\t\t管道\tm\t2*3\t\t\t\tA\n"
                   "\t\t管道\tm\t4\n"
                   "\t\t阀门\t个\tA*2\n";

} // namespace

TEST(CliEditScript, ActionsRunAsTheWindowRunsThem) {
    QTemporaryDir dir;
    const QString in = writeTestFile(dir, "a.tsv", Rows);
    writeTestFile(dir, "block.tsv", "弯头\t个\t3\r\n三通\t个\t1\r\n");
    // The unit 10m set on row 2 also reaches row 3, the other 管道 row. Two rows are inserted at row
    // 5 and filled from block.tsv, then row 5 is copied once. 三通 is replaced by 四通, and undo and
    // redo leave it replaced.
    const QString script = writeTestFile(dir, "s.txt",
                                 "# a unit spreads to the other row of that name\n"
                                 "set detail 4 2 10m\n"
                                 "insert detail 5 2\n"
                                 "paste detail 3 5 block.tsv\n"
                                 "copyrows 5 1\n"
                                 "set detail 10 1 两行\\n备注\n"
                                 "replace 三通 四通\n"
                                 "undo detail\n"
                                 "redo detail\n"
                                 "summary 0 1\n"
                                 "recalc\n");
    const QString out = dir.filePath(QStringLiteral("b.AZD"));
    CliResult r = runCli({QStringLiteral("edit"), in, QStringLiteral("--script"), script,
                          QStringLiteral("-o"), out});
    ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
    const QString rows = dir.filePath(QStringLiteral("b.tsv"));
    ASSERT_EQ(runCli({QStringLiteral("convert"), out, rows}).status, ExitOk);
    // The actions' messages go to stderr, each prefixed with its script line.
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 2: 另有 1 行的单位改为 10m"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 7: 全部替换完成！")));
    // With the unit 10m, the second result is a tenth of the first (6 gives 0.6), and A follows
    // it, so 阀门's A*2 gives 1.2. The text with a break is written back as \n.
    EXPECT_EQ(readAll(rows),
              QStringLiteral("*\t\t给水\t\t\t\t\t\t\t两行\\n备注\n"
                             "\t\t管道\t10m\t2*3\t\t6\t0.6\tA\n"
                             "\t\t管道\t10m\t4\t\t4\t0.4\n"
                             "\t\t阀门\t个\tA*2\t\t1.2\t1.2\n"
                             "\t\t弯头\t个\t3\t\t3\t3\n"
                             "\t\t弯头\t个\t3\t\t3\t3\n"
                             "\t\t四通\t个\t1\t\t1\t1\n"));

    // The summary by name: the two rows of 弯头 are one line.
    r = runCli({QStringLiteral("dump"), out});
    // 3 and 3 from the two 弯头 rows add up to 6 on one summary line.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\t弯头\t个\t\t6\t"))) << r.out.toStdString();
}

TEST(CliEditScript, ABadLineIsNamedAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString in = writeTestFile(dir, "a.tsv", Rows);
    const QString out = dir.filePath(QStringLiteral("b.tsv"));
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // Each script must exit with its status and a message naming the line. The output file must
    // never appear, even when earlier lines succeeded.
    const Case cases[] = {
        {"set detail 5 1 2\nsett detail 5 1 3\n", ExitUsage, "line 2: unknown action 'sett'"},
        {"insert detail 5\n", ExitUsage, "line 1: insert: a word is missing"},
        {"delete summery 2 1\n", ExitUsage, "line 1: delete: 'summery' is not a sheet"},
        {"recalc now\n", ExitUsage, "line 1: recalc: more words"},
        {"undo detail\nset detail 7 2 9\n", ExitUsage, "line 2: cell 7,2 cannot be typed into"},
        {"set detail 5 1 1\ndelete detail 5000 1\n", ExitUsage, "line 2: the detail sheet has rows 1 to"},
        {"\n\npaste detail 1 1 missing.tsv\n", ExitFailure, "line 3: cannot read"},
        {"summary 4 0\n", ExitUsage, "line 1: MODE takes 0 to 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const QString script = writeTestFile(dir, "s.txt", c.script);
        const CliResult r = runCli({QStringLiteral("edit"), in, QStringLiteral("--script"), script,
                                    QStringLiteral("-o"), out});
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

TEST(CliEditScript, WordsAndEscapes) {
    const EditScript s = parseEditScript(QStringLiteral(
        "set summary 2 3 a b\\tc\\\\n\\n\r\nreplace x\\ty  z \nset detail 1 2\n"));
    ASSERT_EQ(s.error, QString());
    ASSERT_EQ(s.actions.size(), 3u);
    EXPECT_EQ(s.actions[0].page, Page::Summary);
    EXPECT_EQ(s.actions[0].text, QStringLiteral("a b\tc\\n\r\n"));
    EXPECT_EQ(s.actions[1].text, QStringLiteral("x\ty"));
    EXPECT_EQ(s.actions[1].replacement, QStringLiteral(" z "));
    EXPECT_EQ(s.actions[2].text, QString()); // the cell is emptied
    // Lines are counted from 1 in the script, blank ones included.
    EXPECT_EQ(s.actions[2].line, 3);
}
