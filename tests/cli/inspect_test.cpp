/*
 * Runs the command-line tool's trace and diff commands through runCli on the sample document and
 * checks exact text, JSON and exit statuses. Trace reports, for one row, the rows it reads and the
 * rows that read it, each with a depth, plus any reference cycle. Diff compares two documents by
 * item totals and by rows. Tests that need altered documents first run edit into a temporary
 * folder and then inspect the result. The helper listed cuts one list out of trace's plain-text
 * output so its rows can be compared apart from the surrounding lines.
 */
#include "tests/cli/clirunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor::cli;

namespace {

// The path is built at compile time from QUANTOR_SOURCE_DIR. Every row number, code and quantity
// asserted below belongs to this file, so changing the sample changes the expectations.
const QString Sample = QStringLiteral(QUANTOR_SOURCE_DIR "/examples/给排水工程示例.AZD");

// The rows of one list of a trace ("reads …:" up to the next heading).
QStringList listed(const QString& out, const QString& heading) {
    QStringList rows;
    const QStringList lines = out.split(u'\n');
    qsizetype i = 0;
    // Takes the first line that starts with the heading. If no line matches, i reaches the end and
    // the result is empty. Neither heading ("reads", "read by") is a prefix of the other, so they
    // cannot be confused.
    while (i < lines.size() && !lines[i].startsWith(heading))
        ++i;
    // A list is the run of lines right after the heading that begin with a digit, and the first
    // empty or non-digit line ends it. The isEmpty check keeps lines[i][0] from indexing an empty
    // line.
    for (++i; i < lines.size() && !lines[i].isEmpty() && lines[i][0].isDigit(); ++i)
        rows.append(lines[i].section(u'\t', 0, 1)); // row and depth
    return rows;
}

} // namespace

TEST(CliTrace, SubRowAndVariableRowOfTheSample) {
    // The SUB row of 引入管 reads the four items of its block.
    CliResult r = runCli({QStringLiteral("trace"), Sample, QStringLiteral("--row"), QStringLiteral("3")});
    ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
    // Each entry reads "row\tdepth". All four are direct reads, so all are at depth 1.
    EXPECT_EQ(listed(r.out, QStringLiteral("reads")),
              QStringList({QStringLiteral("4\t1"), QStringLiteral("5\t1"), QStringLiteral("6\t1"),
                           QStringLiteral("7\t1")}));
    // listed gives an empty list both when the heading has no rows and when it is missing, so this
    // checks only that nothing is listed as reading row 3.
    EXPECT_EQ(listed(r.out, QStringLiteral("read by")), QStringList());
    EXPECT_TRUE(r.out.contains(QStringLiteral("cycle: none\n")));

    // YR1 on row 4 is read by the paint row, the SUB row of its block and
    // two further rows; transitively the SUB row is also reached through
    // row 7, but keeps its nearest depth.
    r = runCli({QStringLiteral("trace"), Sample, QStringLiteral("--row"), QStringLiteral("4"),
                QStringLiteral("--transitive")});
    ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
    // The first line describes the traced row itself: row number, depth 0, code, name, value and
    // variable name, separated by tabs.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("row\t4\t0\t8-91\t室外镀锌钢管 螺纹连接 公称直径 DN50\t1.57\tYR1\n")));
    EXPECT_EQ(listed(r.out, QStringLiteral("reads")), QStringList());
    EXPECT_EQ(listed(r.out, QStringLiteral("read by")),
              QStringList({QStringLiteral("3\t1"), QStringLiteral("7\t1"), QStringLiteral("143\t1"),
                           QStringLiteral("224\t1")}));

    // The paint row of the risers reads the four JL variables through SUM(JL).
    r = runCli({QStringLiteral("trace"), Sample, QStringLiteral("--row"), QStringLiteral("15"),
                QStringLiteral("--json")});
    ASSERT_EQ(r.status, ExitOk);
    // Each JSON entry of reads carries row, depth, code, name, value and variable, and row 10
    // opens the array.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"reads\": [{\"row\": 10, \"depth\": 1, \"code\": \"8-231\"")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("{\"row\": 13, \"depth\": 1, \"code\": \"8-231\", \"name\": "
                                              "\"PPR给水管 De32 热熔连接\", \"value\": \"19.9\", \"variable\": \"JL4\"}], ")));
    // With no cycle, both the cycle path and the document-wide list of cyclic rows are empty
    // arrays, and they close the object.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("\"cycle\": [], \"cyclicRows\": []}\n")));
}

TEST(CliTrace, PlantedCycleIsNamed) {
    QTemporaryDir dir;
    const QString cyclic = dir.filePath(QStringLiteral("c.AZD"));
    // The two --set edits give two cells formulas that each read the other's variable, so the
    // trace below names rows 10 and 11 as a cycle.
    CliResult r = runCli({QStringLiteral("edit"), Sample, QStringLiteral("--set"), QStringLiteral("5,10=JL2+1"),
                          QStringLiteral("--set"), QStringLiteral("5,11=JL1+1"), QStringLiteral("-o"), cyclic});
    ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
    r = runCli({QStringLiteral("trace"), cyclic, QStringLiteral("--row"), QStringLiteral("11")});
    ASSERT_EQ(r.status, ExitOk);
    // The status is still ExitOk, because a cycle is reported in the output and is not a failure.
    EXPECT_TRUE(r.out.contains(QStringLiteral("cycle: 10 11\ncyclic rows in the document: [10, 11]\n")));
    // Without --transitive, only the direct read of row 10 is listed.
    EXPECT_EQ(listed(r.out, QStringLiteral("reads")), QStringList({QStringLiteral("10\t1")}));
    // A row outside the cycle still hears of it.
    r = runCli({QStringLiteral("trace"), cyclic, QStringLiteral("--row"), QStringLiteral("15")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("cycle: none\ncyclic rows in the document: [10, 11]\n")));
}

TEST(CliTrace, Usage) {
    // Each of these must be a usage error: no --row, row 0, a non-number, and a row past the end
    // of the document.
    for (const QStringList& args : {QStringList{QStringLiteral("trace"), Sample},
                                    QStringList{QStringLiteral("trace"), Sample, QStringLiteral("--row"), QStringLiteral("0")},
                                    QStringList{QStringLiteral("trace"), Sample, QStringLiteral("--row"), QStringLiteral("x")},
                                    QStringList{QStringLiteral("trace"), Sample, QStringLiteral("--row"), QStringLiteral("99999")}})
        EXPECT_EQ(runCli(args).status, ExitUsage) << args.join(u' ').toStdString();
    // A trace of a missing file is ExitFailure, whereas diff with a missing second file gives
    // ExitUsage below.
    EXPECT_EQ(runCli({QStringLiteral("trace"), QStringLiteral("/nonexistent.AZD"), QStringLiteral("--row"),
                      QStringLiteral("1")})
                  .status,
              ExitFailure);
}

TEST(CliDiff, ThreeKnownEditsOfTheSample) {
    QTemporaryDir dir;
    // Bottom up, so that each line names rows of the sample: a new drain on
    // row 80, the 角阀 of 一层2户 deleted, the risers' stop valves 4 -> 6.
    const QString script = writeTestFile(dir, "edits.txt",
                                 "insert detail 80 1\n"
                                 "set detail 1 80 8-999\n"
                                 "set detail 3 80 地漏 DN50\n"
                                 "set detail 4 80 个\n"
                                 "set detail 5 80 2\n"
                                 "delete detail 26 1\n"
                                 "set detail 5 14 6\n");
    const QString edited = dir.filePath(QStringLiteral("b.AZD"));
    CliResult r = runCli({QStringLiteral("edit"), Sample, QStringLiteral("--script"), script,
                          QStringLiteral("-o"), edited});
    ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();

    // The SUB tables the calculation rewrote are results: they are no edit.
    r = runCli({QStringLiteral("diff"), Sample, edited});
    // diff exits with ExitFailure when the documents differ and ExitOk when they are equal.
    EXPECT_EQ(r.status, ExitFailure);
    // The count 31 is the sample's 30 items plus the new 8-999, and "-" marks an item absent
    // before. Row 26 is deleted, so the row inserted at 80 sits at 79 in the edited file.
    EXPECT_EQ(r.out, QStringLiteral("items: 3 of 31 changed\n"
                                    "code\tname\tunit\tbefore\tafter\tdifference\n"
                                    "8-242\t截止阀 DN32\t个\t4\t6\t2\n"
                                    "8-238\t角阀 DN15\t个\t36\t33\t-3\n"
                                    "8-999\t地漏 DN50\t个\t-\t2\t2\n"
                                    "rows: 3 differ\n"
                                    "changed\t14\t14\t8-242\t截止阀 DN32\t计算公式: 4 -> 6\n"
                                    "removed\t26\t-\t8-238\t角阀 DN15\n"
                                    "added\t-\t79\t8-999\t地漏 DN50\n"));

    // With the arguments swapped the roles reverse: the added row becomes removed, with rowBefore
    // 79 and rowAfter 0, and the formula reads 6 -> 4.
    r = runCli({QStringLiteral("diff"), edited, Sample, QStringLiteral("--json")});
    EXPECT_EQ(r.status, ExitFailure);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("{\"equal\": false, \"items\": [{\"code\": \"8-242\"")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("{\"kind\": \"removed\", \"rowBefore\": 79, \"rowAfter\": 0, ")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"columns\": [{\"column\": \"计算公式\", \"before\": \"6\", \"after\": \"4\"}]")));

    r = runCli({QStringLiteral("diff"), Sample, Sample});
    EXPECT_EQ(r.status, ExitOk);
    // A document compared with itself counts its 30 items, none changed.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("items: 0 of 30 changed\n")));
    // An unreadable second file and a missing second argument are both usage errors for diff.
    EXPECT_EQ(runCli({QStringLiteral("diff"), Sample, QStringLiteral("/nonexistent.AZD")}).status, ExitUsage);
    EXPECT_EQ(runCli({QStringLiteral("diff"), Sample}).status, ExitUsage);
}
