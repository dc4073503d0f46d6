#include "tests/cli/clirunner.h"
#include "tests/gui/support/mainwindowfixture.h"
#include "tests/print/printfixture.h"
#include "tests/sourcefile.h"

#include "gui/document/documentwindow.h"

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

using namespace quantor;

namespace {

// The words of each page, sorted: the same words on the same page, however
// pdftotext orders the columns.
std::vector<QStringList> pageWords(const QString& pdf) {
    std::vector<QStringList> pages;
    for (const QString& page : pdfPages(pdf)) {
        QStringList words = page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        words.sort();
        pages.push_back(words);
    }
    return pages;
}

// The words of sorted `a` that sorted `b` lacks, counted as often as they occur.
QString missingFrom(const QStringList& a, const QStringList& b) {
    QStringList out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out.join(u' ');
}

class PrintPathsTest : public MainWindowFixture {
protected:
    // Prints the window's `page` by 输出PDF and `file` by the command line,
    // and compares them page by page.
    void expectSameReport(DocumentWindow* w, const QString& file, Page page, const QString& sheet) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QFileInfo(file).fileName(), sheet).toStdString());
        const QString fromWindow = path(QStringLiteral("window.pdf"));
        const QString fromCli = path(QStringLiteral("cli.pdf"));
        w->setCurrentPage(page);
        dialogs.files.push_back(fromWindow);
        main->action(Cmd::ExportPdf)->trigger();
        ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.front().text.toStdString();
        const CliResult r = runCli({QStringLiteral("print"), file, QStringLiteral("--sheet"), sheet,
                                    QStringLiteral("-o"), fromCli});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();

        const std::vector<QStringList> window = pageWords(fromWindow), cli = pageWords(fromCli);
        ASSERT_FALSE(window.empty());
        ASSERT_EQ(window.size(), cli.size());
        for (size_t p = 0; p < window.size(); ++p) {
            EXPECT_EQ(window[p], cli[p])
                << "page " << p + 1 << "\nonly from the window: "
                << missingFrom(window[p], cli[p]).toStdString()
                << "\nonly from the command line: " << missingFrom(cli[p], window[p]).toStdString();
            EXPECT_GT(window[p].size(), 20) << "page " << p + 1;
        }
    }
};

} // namespace

// The sample project and a generated take-off of 2,000 rows, printed by
// 输出PDF in the window and by `quantor-cli print`, read the same page by
// page: one layout, one set of fonts, one wrapping.
TEST_F(PrintPathsTest, WindowAndCommandLinePrintTheSameReport) {
    const QString sample = path(QStringLiteral("给排水工程示例.AZD"));
    ASSERT_TRUE(QFile::copy(sourceFile("examples/给排水工程示例.AZD"), sample));
    DocumentWindow* w = open(sample);
    ASSERT_TRUE(w);
    expectSameReport(w, sample, Page::Detail, QStringLiteral("detail"));
    expectSameReport(w, sample, Page::Summary, QStringLiteral("summary"));

    const QString generated = path(QStringLiteral("生成.AZD"));
    ASSERT_EQ(runCli({QStringLiteral("generate"), QStringLiteral("--rows"), QStringLiteral("2000"),
                      QStringLiteral("--recalc"), QStringLiteral("-o"), generated})
                  .status,
              0);
    w = open(generated);
    ASSERT_TRUE(w);
    expectSameReport(w, generated, Page::Detail, QStringLiteral("detail"));
}
