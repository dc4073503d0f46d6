/*
 * Renders a report layout to PDF and reads the PDF back as text, one string per page, to check
 * that what the layout holds reaches the file. Each test builds a PrintFixture, paginates a
 * ReportLayout over its print sheet and passes the layout to writeReportPdf. An empty return from
 * writeReportPdf means success, and any other return is an error message. Read-back text is
 * compared with its whitespace removed, or by regular expression where a break inside a number
 * would matter.
 */
#include "engine/document/columns.h"
#include "engine/output/report/reporttexts.h"
#include "print/reportpdf.h"
#include "tests/print/printfixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace quantor;

namespace {

// Text read back from a PDF has spaces and line breaks wherever the page placed them. Dropping all
// whitespace lets a check match a phrase however it was laid out.
QString squeezed(QString s) {
    s.remove(QRegularExpression(QStringLiteral("\\s+")));
    return s;
}

} // namespace

TEST(ReportPdf, PdfReadsBackPageByPage) {
    PrintFixture f(150);
    // Without extending the last page to full height, 150 rows still fill at least three pages,
    // which the page-numbering check below needs.
    f.input.ini.extendToPage = false;
    ASSERT_TRUE(f.build());
    ReportLayout layout(f.doc.print);
    ASSERT_TRUE(layout.paginate()) << layout.error().toStdString();
    ASSERT_GE(layout.pageCount(), 3);

    QTemporaryDir dir;
    // A non-ASCII file name checks that the writer accepts such a path.
    const QString path = dir.filePath(QStringLiteral("报表.pdf"));
    ASSERT_EQ(writeReportPdf(layout, path), QString());
    const QStringList pages = pdfPages(path);
    // Each layout page must come back as exactly one PDF page, so that pages[i] can be checked
    // against layout.page(i).
    ASSERT_EQ(pages.size(), layout.pageCount());
    const QString count = QString::number(layout.pageCount());
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QString text = squeezed(pages[i]);
        EXPECT_TRUE(text.contains(QStringLiteral("工程量计算表")));
        EXPECT_TRUE(text.contains(QStringLiteral("工程名称：综合楼给排水")));
        // Page numbers count from one, so the first of three pages must read 第1页共3页.
        EXPECT_TRUE(text.contains(QStringLiteral("第%1页共%2页").arg(i + 1).arg(count)));
        EXPECT_TRUE(text.contains(QStringLiteral("编制人：王工")));
        EXPECT_TRUE(text.contains(QStringLiteral("编制日期:2026-12-13")));
        // The caption row on every page.
        EXPECT_TRUE(text.contains(QStringLiteral("序号定额编号计算部位项目名称单位计算公式倍数小计工程量变量备注")))
            << pages[i].left(400).toStdString();
        // Each row on its page: its number and its unit and quota code.
        for (int row : layout.page(i).rows) {
            const QString code = f.doc.print.text(detailcol::Code, row);
            // Only rows whose code holds a dash are checked. With whitespace gone, the row's
            // sequence number and its code must sit side by side, so row 12 with code 8-88 reads
            // 128-88.
            if (code.contains(u'-')) {
                EXPECT_TRUE(text.contains(QString::number(row) + code)) << row;
            }
        }
    }
}

TEST(ReportPdf, UnknownFontsStillPrint) {
    PrintFixture f(10);
    f.input.ini.contentFont = QStringLiteral("没有这种字体");
    f.input.ini.captionFont = QStringLiteral("NoSuchFont");
    // Two unknown font names and an oversized content size must still produce a PDF whose first
    // page holds the caption.
    f.input.ini.contentSize = 100000;
    f.input.ini.listCaption = QStringLiteral("标题甲");
    ASSERT_TRUE(f.build());
    ReportLayout layout(f.doc.print);
    ASSERT_TRUE(layout.paginate());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_EQ(writeReportPdf(layout, path), QString());
    const QStringList pages = pdfPages(path);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(squeezed(pages[0]).contains(QStringLiteral("标题甲")));
}

TEST(ReportPdf, AnUnwritableFileIsAMessage) {
    PrintFixture f(5);
    ASSERT_TRUE(f.build());
    ReportLayout layout(f.doc.print);
    ASSERT_TRUE(layout.paginate());
    // A path under a folder that does not exist cannot be written, and the writer must return a
    // message instead of the empty success string.
    EXPECT_FALSE(writeReportPdf(layout, QStringLiteral("/nonexistent/dir/a.pdf")).isEmpty());
}

// A formula wrapped in its column breaks between its terms: read back, every
// number is whole (a break after "3." would read as two numbers).
TEST(ReportPdf, WrappedFormulasKeepTheirNumbersWhole) {
    PrintFixture f(0);
    const QString term = QStringLiteral("3.14*0.025*SUM(Z)*0.3");
    // Four copies of the term joined by '*' hold each of 3.14, 0.025 and 0.3 four times. With
    // three rows, that makes the twelve matches expected below.
    const QString formula = QStringList(4, term).join(u'*');
    for (int r = 1; r <= 3; ++r) {
        f.doc.detail.setText(detailcol::Name, r, QStringLiteral("管道%1").arg(r));
        f.doc.detail.setText(detailcol::Formula, r, formula);
    }
    ASSERT_TRUE(f.build());
    ReportLayout layout(f.doc.print);
    ASSERT_TRUE(layout.paginate());
    const int row = layout.page(0).rows.front();
    ASSERT_EQ(f.doc.print.text(detailcol::Formula, row), formula);
    // A row more than twice the default height has wrapped onto at least three lines, so the
    // formula really does break inside its cell.
    EXPECT_GT(f.doc.print.rowHeight(row), 2 * f.doc.print.defaultRowHeight()); // it wraps

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.pdf"));
    ASSERT_EQ(writeReportPdf(layout, path), QString());
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    // The text keeps its whitespace here, because the line breaks are what keep the wrapped pieces
    // apart.
    const QString text = pages[0];
    for (const char* number : {"3.14", "0.025", "0.3"}) {
        // The lookbehind rejects a digit or dot before the number, and the lookahead rejects a
        // digit after it. So 3.14 split into 3. and 14 no longer matches, and 0.3 does not match
        // inside 10.3.
        const QRegularExpression whole(QStringLiteral("(?<![\\d.])%1(?![\\d])")
                                           .arg(QRegularExpression::escape(QString::fromLatin1(number))));
        EXPECT_EQ(text.count(whole), 3 * 4) << number << "\n" << text.toStdString();
    }
}
