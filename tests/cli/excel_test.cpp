/*
 * Tests the export and import commands with both .xls and .xlsx. A document is exported, and the
 * workbook is read back with WorkbookReader. Then chosen worksheet rows are imported into another
 * document, mapping field titles to column letters with --map. Bad import arguments must fail with
 * their message and write no output, and an export into a missing folder must fail.
 */
#include "tests/cli/clirunner.h"

#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/output/excel/workbookreader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// Turns a UTF-8 literal into a QString.
QString q(const char* s) { return QString::fromUtf8(s); }

// Export a document, import its detail worksheet into another one, both
// as .xls and as .xlsx.
TEST(ExcelCommands, ExportThenImport) {
    QTemporaryDir dir;
    Document doc;
    doc.setUpNew(QStringLiteral("源.AZD"));
    doc.detail.setText(1, 1, q("01-002"));
    doc.detail.setText(3, 1, q("镀锌钢管"));
    doc.detail.setText(5, 1, q("2*3"));
    doc.detail.setText(2, 2, q("二层"));
    doc.detail.setText(5, 2, q("4.5"));
    const QString source = dir.filePath(QStringLiteral("源.AZD"));
    ASSERT_TRUE(DocumentFile::save(doc, source).ok());

    Document target;
    target.setUpNew(QStringLiteral("目标.AZD"));
    target.detail.setText(3, 1, q("已有"));
    const QString targetPath = dir.filePath(QStringLiteral("目标.AZD"));
    ASSERT_TRUE(DocumentFile::save(target, targetPath).ok());

    for (const char* ext : {".xls", ".xlsx"}) {
        const QString book = dir.filePath(QStringLiteral("book") + QString::fromUtf8(ext));
        const CliResult e = runCli({QStringLiteral("export"), source, book});
        ASSERT_EQ(e.status, 0) << e.err.toStdString();
        // Sheet 0 of the workbook; its cell at (1, 0) carries 工程名称： and the source's base name.
        const WorkbookRead read = WorkbookReader::read(book, 0);
        ASSERT_TRUE(read.result.ok);
        EXPECT_EQ(read.table.text(1, 0), q("工程名称：源"));

        const QString out = dir.filePath(QStringLiteral("out.AZD"));
        // --rows 4-5 takes the two worksheet rows holding the source's detail rows. They land
        // after the target's existing row, so only rows 2 and 3 gain text.
        const CliResult i = runCli({QStringLiteral("import"), targetPath, book, QStringLiteral("--map"),
                                    q("定额编号=B"), QStringLiteral("--map"), q("计算部位=C"), QStringLiteral("--map"),
                                    q("项目名称=D"), QStringLiteral("--map"), q("计算公式=F"), QStringLiteral("--rows"),
                                    QStringLiteral("4-5"), QStringLiteral("-o"), out});
        ASSERT_EQ(i.status, 0) << i.err.toStdString();
        Document back;
        ASSERT_TRUE(DocumentFile::load(back, out).ok());
        EXPECT_EQ(back.detail.text(3, 1), q("已有")) << ext;
        EXPECT_EQ(back.detail.text(1, 2), q("01-002")) << ext;
        // The result is recomputed from the imported formula: 2*3 gives 6.
        EXPECT_EQ(back.detail.text(7, 2), q("6")) << ext;
        EXPECT_EQ(back.detail.text(2, 3), q("二层")) << ext;
        EXPECT_EQ(back.detail.text(7, 3), q("4.5")) << ext;
        EXPECT_EQ(back.detail.text(5, 4), QString()) << ext;
    }
}

// --numbers writes the results as numbers; our own import reads them back as
// the texts they were.
TEST(ExcelCommands, ExportResultsAsNumbers) {
    QTemporaryDir dir;
    Document doc;
    doc.setUpNew(QStringLiteral("源.AZD"));
    doc.detail.setText(3, 1, q("镀锌钢管"));
    doc.detail.setText(5, 1, q("2*3.25"));
    // The results must exist before saving, since export writes what the document holds.
    CalcEngine(doc).fullRecalculation();
    const QString source = dir.filePath(QStringLiteral("源.AZD"));
    ASSERT_TRUE(DocumentFile::save(doc, source).ok());
    for (const char* ext : {".xls", ".xlsx"}) {
        const QString book = dir.filePath(QStringLiteral("n") + QString::fromUtf8(ext));
        const CliResult e = runCli({QStringLiteral("export"), source, book, QStringLiteral("--numbers")});
        ASSERT_EQ(e.status, 0) << e.err.toStdString();
        const WorkbookRead read = WorkbookReader::read(book, 0);
        ASSERT_TRUE(read.result.ok) << read.result.message.toStdString();
        // 2*3.25 gives 6.5, written as a number and read back as that text; the formula stays a
        // text.
        EXPECT_EQ(read.table.text(3, 7), q("6.5")) << ext;
        EXPECT_EQ(read.table.text(3, 5), q("2*3.25")) << ext;
    }
}

TEST(ExcelCommands, ProblemsAreReported) {
    QTemporaryDir dir;
    Document doc;
    doc.setUpNew(QStringLiteral("a.AZD"));
    const QString file = dir.filePath(QStringLiteral("a.AZD"));
    ASSERT_TRUE(DocumentFile::save(doc, file).ok());
    const QString book = dir.filePath(QStringLiteral("b.xls"));
    ASSERT_EQ(runCli({QStringLiteral("export"), file, book}).status, 0);
    const QString out = dir.filePath(QStringLiteral("out.AZD"));
    struct Case {
        QStringList args;
        const char* err; // a part of what is printed
    };
    // The cases are no --map at all, a field title that is not known, a third worksheet that does
    // not exist, a missing workbook, and --rows without a dash.
    const Case cases[] = {
        {{book, QStringLiteral("-o"), out}, "没有对应列的标题字段符号"},
        {{book, QStringLiteral("--map"), q("名称=C"), QStringLiteral("-o"), out}, "--map needs FIELD=LETTER"},
        {{book, QStringLiteral("--map"), q("项目名称=C"), QStringLiteral("--sheet"), QStringLiteral("3"),
          QStringLiteral("-o"), out},
         "没有第 3 个工作表"},
        {{dir.filePath(QStringLiteral("none.xls")), QStringLiteral("--map"), q("项目名称=C"), QStringLiteral("-o"), out},
         "无法打开文件"},
        {{book, QStringLiteral("--map"), q("项目名称=C"), QStringLiteral("--rows"), QStringLiteral("3"),
          QStringLiteral("-o"), out},
         "--rows needs FROM-TO"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(QStringList{QStringLiteral("import"), file} + c.args);
        EXPECT_NE(r.status, 0) << c.err;
        EXPECT_TRUE(r.err.contains(q(c.err))) << r.err.toStdString();
        // No failure may leave the output document behind.
        EXPECT_FALSE(QFile::exists(out)) << c.err;
    }
    // Exporting into a missing folder fails with the message 无法写入文件.
    const CliResult bad = runCli({QStringLiteral("export"), file, dir.filePath(QStringLiteral("no/dir/x.xls"))});
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.err.contains(q("无法写入文件"))) << bad.err.toStdString();
}

} // namespace
