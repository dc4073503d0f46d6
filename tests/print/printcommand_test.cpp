/*
 * Runs the command-line program through runCli to check its print command. The first test writes a
 * program folder with report captions and a config file in GBK, generates and recalculates a
 * 40-row document, and adds a summary to it. It then prints each sheet to PDF and looks for the
 * sheet's caption and the project line on the first page. The second test checks exit statuses: 1
 * when there is nothing to print or the input file is missing, and 2 for a missing output path or
 * an unknown sheet.
 */
#include "engine/app/programfolder.h"
#include "engine/fileformat/gbk.h"
#include "tests/cli/clirunner.h"
#include "tests/print/printfixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// ASSERT_TRUE inside a void helper returns only from this function on failure, so the calling test
// goes on running.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PrintCommand, WritesTheReportAsPdf) {
    QTemporaryDir dir;
    quantor::ProgramFolder::set(dir.path());
    // The ini files are read as GBK, so toGbk converts each literal before it is written.
    writeFile(dir.filePath(QStringLiteral("Report.ini")),
              quantor::toGbk(u"[ReportCaption]\nListCaption=明细报表\nSumCaption=汇总报表\n"));
    writeFile(dir.filePath(QStringLiteral("Quantor.Config")),
              quantor::toGbk(u"[System]\nMultiply=1\n"));
    const QString azd = dir.filePath(QStringLiteral("工程.AZD"));
    ASSERT_EQ(runCli({QStringLiteral("generate"), QStringLiteral("--rows"), QStringLiteral("40"),
                      QStringLiteral("--recalc"), QStringLiteral("-o"), azd})
                  .status,
              0);
    // The summary is written back into the same file, so the print loop finds both sheets in one
    // document.
    ASSERT_EQ(runCli({QStringLiteral("summary"), azd, QStringLiteral("--mode"), QStringLiteral("0"),
                      QStringLiteral("-o"), azd})
                  .status,
              0);

    const struct {
        const char* sheet;
        const char* title;
    } cases[] = {{"detail", "明细报表"}, {"summary", "汇总报表"}};
    // Each sheet gets its own PDF, and the title read from its first page must be the caption
    // configured for that sheet.
    for (const auto& c : cases) {
        const QString pdf = dir.filePath(QString::fromUtf8(c.sheet) + QStringLiteral(".pdf"));
        const CliResult r = runCli({QStringLiteral("print"), azd, QStringLiteral("--sheet"),
                                    QString::fromUtf8(c.sheet), QStringLiteral("-o"), pdf});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QStringList pages = pdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(c.title))) << c.sheet;
        EXPECT_TRUE(pages[0].contains(QStringLiteral("工程名称：工程")));
    }
}

TEST(PrintCommand, NothingToPrintAndBadArguments) {
    QTemporaryDir dir;
    quantor::ProgramFolder::set(dir.path());
    const QString empty = dir.filePath(QStringLiteral("空.tsv"));
    writeFile(empty, QByteArray());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // An empty input fails with status 1 and an exact stderr message, and no PDF may be left
    // behind.
    const CliResult r = runCli({QStringLiteral("print"), empty, QStringLiteral("-o"), pdf});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"禾木安装算量软件\"未发现可以打印的内容!")));
    EXPECT_FALSE(QFile::exists(pdf));

    // Leaving out -o, or naming an unknown sheet, is an argument error with status 2.
    EXPECT_EQ(runCli({QStringLiteral("print"), empty}).status, 2);
    EXPECT_EQ(runCli({QStringLiteral("print"), empty, QStringLiteral("--sheet"),
                      QStringLiteral("other"), QStringLiteral("-o"), pdf})
                  .status,
              2);
    // A missing input file gives status 1, like the empty file, not the argument status 2.
    EXPECT_EQ(runCli({QStringLiteral("print"), dir.filePath(QStringLiteral("missing.AZD")),
                      QStringLiteral("-o"), pdf})
                  .status,
              1);
}
