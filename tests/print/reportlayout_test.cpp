/*
 * Tests ReportLayout on reports built by PrintFixture. It checks that column widths add up to the
 * printable width in both orientations, and that pagination places every row exactly once and pads
 * pages with filler rows when extension is on. It checks that margins or caption heights that
 * leave no room fail with the expected message, while negative or huge values still paginate. It
 * also checks that a row taller than a page is cut to the table area, and that row backgrounds are
 * coloured only when colour printing is on. Painting tests render a page into a white image and
 * then count dark pixels or read single pixels.
 */
#include "engine/output/report/reporttexts.h"
#include "tests/print/printfixture.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

using namespace quantor;

TEST(ReportLayout, ColumnsFillThePrintableWidth) {
    for (const bool portrait : {true, false}) {
        PrintFixture f(60);
        f.input.ini.portrait = portrait;
        ASSERT_TRUE(f.build());
        ReportLayout layout(f.doc.print);
        ASSERT_TRUE(layout.paginate());
        const QSizeF paper = layout.paperSize();
        EXPECT_EQ(paper.width() < paper.height(), portrait);
        int total = 0;
        for (int c = 0; c < f.doc.print.columnCount(); ++c)
            total += f.doc.print.columnWidth(c);
        // Column widths are whole pixels, so their sum matches the floor of the margin width; e.g.
        // 718.9 must give a total of 718.
        EXPECT_EQ(total, int(std::floor(layout.marginRect().width())));
        // The margin rectangle is the paper width less the left and right margins, converted from
        // millimetres.
        EXPECT_NEAR(layout.marginRect().width(),
                    paper.width() - ReportLayout::mmToPixels(f.input.ini.left + f.input.ini.right),
                    1e-6);
    }
}

TEST(ReportLayout, PagesTakeEveryRowOnceAndStretch) {
    for (const bool extend : {true, false}) {
        PrintFixture f(200);
        f.input.ini.extendToPage = extend;
        ASSERT_TRUE(f.build());
        ReportLayout layout(f.doc.print);
        ASSERT_TRUE(layout.paginate());
        // expected runs on from the range's top row across all pages, so a skipped, repeated or
        // reordered row fails.
        int expected = f.doc.print.pageSetup().range.topRow;
        // The room for the rows listed on a page is the table height less the height of row 0.
        const double space = layout.tableArea().height() - f.doc.print.rowHeight(0);
        for (int p = 0; p < layout.pageCount(); ++p) {
            const ReportLayout::Page& page = layout.page(p);
            ASSERT_FALSE(page.rows.empty());
            // Filler rows count toward the height a page uses.
            double used = page.fillerRows * page.fillerHeight;
            for (size_t i = 0; i < page.rows.size(); ++i) {
                EXPECT_EQ(page.rows[i], expected++);
                used += page.heights[i];
            }
            EXPECT_LE(used, space + 1e-6);
            if (extend) {
                // With extension on, the gap left must be under one filler row's height; otherwise
                // another filler would have fitted.
                EXPECT_GT(used, space - page.fillerHeight - 1e-6) << p;
            }
        }
        // After the last page, expected must be one past the range's last row.
        EXPECT_EQ(expected, f.doc.print.pageSetup().range.topRow +
                                f.doc.print.pageSetup().range.rowCount);
    }
}

TEST(ReportLayout, PagesThatCannotHoldTheTitlesFail) {
    const struct {
        const char* what;
        std::function<void(ReportIni&)> set;
        QString error;
    } cases[] = {
        {"left and right margins wider than the page",
         [](ReportIni& i) { i.left = i.right = 150; }, reporttexts::TitleColumnsTooWide},
        {"a zero-width page", [](ReportIni& i) { i.left = 105, i.right = 105; },
         reporttexts::TitleColumnsTooWide},
        {"top and bottom margins higher than the page",
         [](ReportIni& i) { i.up = 200, i.down = 200; }, reporttexts::TitleRowsTooHigh},
        {"a caption row higher than the page",
         [](ReportIni& i) { i.headRowHeight = 5000; }, reporttexts::TitleRowsTooHigh},
        {"negative margins", [](ReportIni& i) { i.left = -400; }, QString()},
        {"huge negative margins", [](ReportIni& i) { i.up = i.down = -2000000000; }, QString()},
        {"absurd sizes", [](ReportIni& i) { i.contentSize = i.contentHeight = i.lineTwips = 2000000000; },
         QString()},
    };
    // Each case gets a fresh fixture, so settings from one case do not carry into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintFixture f(20);
        c.set(f.input.ini);
        ASSERT_TRUE(f.build());
        ReportLayout layout(f.doc.print);
        // paginate succeeds exactly when no error is expected, and error() must give the expected
        // text, or an empty one for the cases that paginate.
        EXPECT_EQ(layout.paginate(), c.error.isEmpty());
        EXPECT_EQ(layout.error(), c.error);
        if (!c.error.isEmpty()) {
            // A failed pagination leaves no pages behind.
            EXPECT_EQ(layout.pageCount(), 0);
        }
    }
}

TEST(ReportLayout, ARowTallerThanAPageIsCutNotEndless) {
    // No rows are generated, so only rows 1 to 3, set by hand, are in the report, and row 2 gets a
    // 400-line remark.
    PrintFixture f(0);
    for (int r = 1; r <= 3; ++r)
        f.doc.detail.setText(detailcol::Name, r, QStringLiteral("行%1").arg(r));
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines.push_back(QStringLiteral("第%1行").arg(i));
    f.doc.detail.setText(detailcol::Remark, 2, lines.join(u'\n'));
    ASSERT_TRUE(f.build());
    ReportLayout layout(f.doc.print);
    ASSERT_TRUE(layout.paginate());
    // Three pages, with the tall row 2 alone on page 1, between rows 1 and 3.
    ASSERT_EQ(layout.pageCount(), 3);
    EXPECT_EQ(layout.page(1).rows, std::vector<int>{2});

    QImage image(layout.paperSize().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    layout.paintPage(p, 1);
    p.end();
    // The remark's lines fill its column down to the table's end, and nothing
    // spills into the bottom margin.
    auto inked = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    const QRectF table = layout.tableArea();
    // The remark column is measured back from the table's right edge, so this assumes it is the
    // last column; the 3-pixel inset is applied on both sides.
    const int remarkLeft = int(table.right() - f.doc.print.columnWidth(detailcol::Remark) + 3);
    // A band 50 pixels high, ending 10 pixels above the table's bottom, inside the remark column.
    const QRect lowRemark(remarkLeft, int(table.bottom() - 60), int(table.right()) - 3 - remarkLeft,
                          50);
    EXPECT_GT(inked(lowRemark), 20);
    // Every pixel below the bottom of the margin rectangle must stay white.
    EXPECT_EQ(inked(QRect(0, int(layout.marginRect().bottom()) + 1, image.width(),
                          image.height() - int(layout.marginRect().bottom()) - 1)),
              0);
}

TEST(ReportLayout, BackgroundsFollowTheRowMarksUnderPrintColor) {
    for (const bool colours : {true, false}) {
        PrintFixture f(0);
        // A "*" in the code column gives row 1 the chapter mark, whose background is set to pure
        // blue below.
        f.doc.detail.setText(detailcol::Code, 1, QStringLiteral("*"));
        f.doc.detail.setText(detailcol::Name, 1, QStringLiteral("章"));
        f.input.options.printColours = colours;
        f.input.options.colours.chapter = rgbColour(0, 0, 255);
        // With extension off there are no filler rows on the page.
        f.input.ini.extendToPage = false;
        ASSERT_TRUE(f.build());
        // The options go to the layout too, since they carry printColours and the colours it
        // paints with.
        ReportLayout layout(f.doc.print, f.input.options);
        ASSERT_TRUE(layout.paginate());
        QImage image(layout.paperSize().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        layout.paintPage(p, 0);
        p.end();
        // Inside the chapter row, right of its title.
        const int y = int(layout.tableArea().top() + f.doc.print.rowHeight(0) +
                          f.doc.print.rowHeight(1) / 2.0);
        const int x = int(layout.marginRect().right() - 5);
        // Pure blue appears at that point only when colour printing is on.
        EXPECT_EQ(image.pixel(x, y) == qRgb(0, 0, 255), colours);
    }
}
