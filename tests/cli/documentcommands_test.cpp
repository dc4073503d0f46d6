/*
 * Tests the recalc, edit, dump, summary and generate commands on tab-separated row files, and the
 * status and message each gives for bad input. Cells are addressed as COLUMN,ROW in --set, while
 * the JSON dump lists each cell as [row, column, text].
 */
#include "tests/cli/clirunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor::cli;

namespace {

// Two detail rows, with name, unit and formula in the third to fifth fields. The first row's ninth
// field, A, names its value, so 阀门's A*2 follows it: 2*3 gives A = 6, and the second row gives 12.
const char* TwoRows = "\t\t管道\tm\t2*3\t\t\t\tA\n\t\t阀门\t个\tA*2\n";

} // namespace

TEST(CliDocuments, RecalcEditAndDump) {
    QTemporaryDir dir;
    const QString in = writeTestFile(dir, "a.tsv", TwoRows);
    CliResult r = runCli({QStringLiteral("recalc"), in});
    ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
    // recalc prints a numbered line with the result 6 in both result columns.
    EXPECT_TRUE(r.out.contains(QStringLiteral("1\t\t\t管道\tm\t2*3\t\t6\t6\tA\t\n")));

    const QString out = dir.filePath(QStringLiteral("b.tsv"));
    // After 5,1=4, A is 4, so A*3 in row 2 gives 12; both rows show their results in the seventh
    // and eighth fields.
    r = runCli({QStringLiteral("edit"), in, QStringLiteral("--set"), QStringLiteral("5,1=4"),
                QStringLiteral("--set"), QStringLiteral("5,2=A*3"), QStringLiteral("-o"), out});
    ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
    EXPECT_EQ(readAll(out), QStringLiteral("\t\t管道\tm\t4\t\t4\t4\tA\n\t\t阀门\t个\tA*3\t\t12\t12\n"));

    // Without real-time calculation the second row keeps its old value.
    r = runCli({QStringLiteral("edit"), out, QStringLiteral("--realtime"), QStringLiteral("0"),
                QStringLiteral("--set"), QStringLiteral("5,1=5")});
    // With real-time calculation on, A at 5 would make this row 15.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\t12\t12\t")));

    r = runCli({QStringLiteral("dump"), out, QStringLiteral("--json")});
    ASSERT_EQ(r.status, ExitOk);
    // The dump opens with the number pattern and an overview named after b.tsv. Then comes a
    // detail sheet of 1001 rows by 11 columns, whose first cell at row 0, column 0 is 序号; data row
    // 1 holds 管道 at column 3.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("{\"pattern\": \"0.###\", \"overview\": \"b||||||||\", "
                                                "\"detail\": {\"rows\": 1001, \"cols\": 11, \"cells\": [[0, 0, \"序号\"]")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("[1, 3, \"管道\"], [1, 4, \"m\"]")));
    // The summary sheet is dumped with 101 rows by 7 columns.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"summary\": {\"rows\": 101, \"cols\": 7")));
}

TEST(CliDocuments, PatternAndSummary) {
    QTemporaryDir dir;
    // Rows marked * in the first field head the two systems, each followed by one 管道 row.
    const QString in = writeTestFile(dir, "s.tsv",
                                 "*\t\t给水系统\n\t\t管道\tm\t1.25\n*\t\t排水系统\n\t\t管道\tm\t5\n");
    // The pattern 0.# keeps one decimal, so 1.25 prints as 1.3.
    CliResult r = runCli({QStringLiteral("recalc"), in, QStringLiteral("--pattern"), QStringLiteral("0.#")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\t1.3\t1.3\t")));
    // In mode 1, summary lists the 给水系统 row and nothing with 明细.
    r = runCli({QStringLiteral("summary"), in, QStringLiteral("--mode"), QStringLiteral("1")});
    ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("1\t*\t给水系统\t\t\t\t\n")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("明细")));
}

TEST(CliDocuments, GeneratedDocumentRecalculates) {
    QTemporaryDir dir;
    const struct {
        QString shape;
        QStringList holds;
    } shapes[] = {
        {QStringLiteral("trades"), {QStringLiteral("SUB\\n"), QStringLiteral("SUJ[统筹小计]")}},
        {QStringLiteral("letters"),
         {QStringLiteral("SUB\\n"), QStringLiteral("\tSUM("), QStringLiteral(")+SUM("),
          QStringLiteral("\tSUMU(")}},
    };
    // Each shape must give exactly 300 lines, contain its own formula pieces and contain no 公式错误.
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.shape.toStdString());
        const QString out = dir.filePath(c.shape + QStringLiteral(".tsv"));
        CliResult r = runCli({QStringLiteral("generate"), QStringLiteral("--rows"),
                              QStringLiteral("300"), QStringLiteral("--shape"), c.shape,
                              QStringLiteral("--recalc"), QStringLiteral("-o"), out});
        ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
        const QString text = readAll(out);
        EXPECT_EQ(text.count(u'\n'), 300);
        for (const QString& part : c.holds)
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("公式错误")));
        // Settled: recalculating what generate wrote changes nothing.
        const QString again = dir.filePath(c.shape + QStringLiteral("-again.tsv"));
        // A second recalc must change no byte of what generate's --recalc wrote.
        r = runCli({QStringLiteral("recalc"), out, QStringLiteral("-o"), again});
        ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
        EXPECT_EQ(readAll(again), text);
    }
    // An unknown shape is a usage error whose message names the shapes allowed.
    const CliResult bad = runCli({QStringLiteral("generate"), QStringLiteral("--rows"),
                                  QStringLiteral("10"), QStringLiteral("--shape"),
                                  QStringLiteral("round"), QStringLiteral("-o"),
                                  dir.filePath(QStringLiteral("x.tsv"))});
    EXPECT_EQ(bad.status, ExitUsage);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--shape takes trades or letters")));
}

TEST(CliDocuments, BadInputIsAClearMessage) {
    QTemporaryDir dir;
    const QString in = writeTestFile(dir, "a.tsv", TwoRows);
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{QStringLiteral("dump")}, ExitUsage},
        {{QStringLiteral("dump"), dir.filePath(QStringLiteral("missing.tsv"))}, ExitFailure},
        {{QStringLiteral("dump"), dir.filePath(QStringLiteral("a.doc"))}, ExitFailure},
        {{QStringLiteral("edit"), in}, ExitUsage},
        {{QStringLiteral("edit"), in, QStringLiteral("--set"), QStringLiteral("5=1")}, ExitUsage},
        {{QStringLiteral("edit"), in, QStringLiteral("--set"), QStringLiteral("7,1=1")}, ExitUsage},
        {{QStringLiteral("edit"), in, QStringLiteral("--set"), QStringLiteral("5,5000=1")}, ExitUsage},
        {{QStringLiteral("edit"), in, QStringLiteral("--realtime"), QStringLiteral("2"),
          QStringLiteral("--set"), QStringLiteral("5,1=1")}, ExitUsage},
        {{QStringLiteral("summary"), in, QStringLiteral("--mode"), QStringLiteral("4")}, ExitUsage},
        {{QStringLiteral("recalc"), in, QStringLiteral("--pattern")}, ExitUsage},
        {{QStringLiteral("recalc"), in, QStringLiteral("-o"), dir.filePath(QStringLiteral("x/y/z.tsv"))}, ExitFailure},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}
