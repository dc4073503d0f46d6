/*
 * Checks that ReportBuilder::build fills the print sheet from the detail or summary sheet: the
 * texts, the printed range, the title, the header and footer items and the fonts. Overview fields
 * fill the footers, and ScriptedMessages records any message shown. buildReverseLookup then prints
 * the reverse-lookup sheet while keeping the page setup of the report built before it.
 */
#include "engine/app/scriptedmessages.h"
#include "engine/output/report/reportbuilder.h"
#include "engine/output/report/reporttexts.h"
#include "tests/engine/output/report/reportfixture.h"

#include <gtest/gtest.h>

using namespace quantor;
using namespace quantor::detailcol;

namespace {

// Collects only the item captions, so the band checks ignore styles.
QStringList captions(const QList<PageBandItem>& items) {
    QStringList out;
    for (const PageBandItem& i : items)
        out.push_back(i.caption);
    return out;
}

} // namespace

// Lines fill columns 1 to 10 from row 1. Row 1 is a "*" row whose name must land in the code
// column, and row 3 has "#" in column 10 and is left out. multiplySigns turns * and / into × and
// ÷, but not inside the brackets.
TEST(ReportBuilder, DetailReportThroughTheStream) {
    ReportFixture f;
    f.load(QStringLiteral("*\t\t给水系统\n"
                          "8-1\t厨房\t管子\tm\t2*3/4[a*b]\t\t1.5\t1.5\n"
                          "8-2\t\t不印\tm\t1\t\t\t\t\t#\n"));
    // Fields are split on '|': the first is the project name, the eighth the preparer and the
    // tenth the date; the preparer's leading space is kept in the footer.
    f.doc.overviewRecord = QStringLiteral("综合楼|甲方|||||| 张三||2026-12-01");
    ReportBuilder::Input in;
    in.overviewRecord = f.doc.overviewRecord;
    in.options.multiplySigns = true;
    // contentSize sets the sheet font to 12 points, while the formula column's header cell stays
    // at 9; headRowHeight gives row 0 its 30.
    in.ini.contentSize = 12;
    in.ini.headRowHeight = 30;
    ScriptedMessages messages;
    ASSERT_TRUE(ReportBuilder::build(f.doc.detail, f.doc.print, in, messages));
    EXPECT_TRUE(messages.shown.isEmpty());

    const Sheet& s = f.doc.print;
    const PageSetup& page = s.pageSetup();
    EXPECT_EQ(page.range.topRow, 1);
    EXPECT_EQ(page.range.rowCount, 2); // trailing empty rows are not printed
    EXPECT_EQ(page.range.topTitleRowCount, 1);
    EXPECT_EQ(page.range.leftTitleColCount, 1);
    EXPECT_EQ(s.text(Formula, 2), QStringLiteral("2×3÷4[a*b]"));
    EXPECT_EQ(s.text(Code, 1), QStringLiteral("给水系统"));
    EXPECT_EQ(s.caption(Formula), QStringLiteral("计算公式"));
    ASSERT_EQ(page.titles.size(), 1);
    EXPECT_EQ(page.titles[0].caption, QStringLiteral("工程量计算表"));
    EXPECT_EQ(page.titles[0].font.name, QStringLiteral("黑体"));
    EXPECT_EQ(captions(page.headers), ReportFixture::texts({"工程名称：综合楼", "第&[Page]页 共&[Pages]页"}));
    EXPECT_EQ(captions(page.footers), ReportFixture::texts({"编制人： 张三", "编制日期:2026-12-01"}));
    EXPECT_EQ(page.footers[0].style.font, FontSpec::fromPoints(QStringLiteral("宋体"), 12));
    EXPECT_EQ(s.font(), FontSpec::fromPoints(QStringLiteral("宋体"), 12));
    EXPECT_EQ(s.effectiveStyle(Formula, 0).font, FontSpec::fromPoints(QStringLiteral("宋体"), 9));
    EXPECT_EQ(s.rowHeight(0), 30);
    EXPECT_TRUE(page.portrait);
    EXPECT_EQ(page.margins.top, 10);
    // The document's own sheet is untouched.
    EXPECT_EQ(f.doc.detail.text(Formula, 2), QStringLiteral("2*3/4[a*b]"));
    EXPECT_EQ(f.doc.detail.text(Name, 3), QStringLiteral("不印"));
}

// Only the name: a single empty footer. A preparer with a blank date gives an empty second item.
// Dates are rewritten as year-month-day, while "2026/13/2", with its month 13, is kept exactly as
// stored.
TEST(ReportBuilder, FooterItemsFollowTheOverviewFields) {
    const struct {
        const char* record;
        std::initializer_list<const char*> footers;
    } cases[] = {
        {"工程", {""}},
        {"工程|||||||李四||  ", {"编制人：李四", ""}},
        {"工程|||||||||2026", {"编制日期:2026"}},
        // Dates stored by other systems' short formats read in one Chinese form.
        {"工程|||||||||14 Dec 2026", {"编制日期:2026-12-14"}},
        {"工程|||||||||2026/1/2", {"编制日期:2026-01-02"}},
        {"工程|||||||||2026年1月2日", {"编制日期:2026-01-02"}},
        {"工程|||||||||2026/13/2", {"编制日期:2026/13/2"}},
    };
    for (const auto& c : cases) {
        ReportFixture f;
        f.load(QStringLiteral("8-1\t\t管子\n"));
        ReportBuilder::Input in;
        in.overviewRecord = QString::fromUtf8(c.record);
        ScriptedMessages messages;
        ASSERT_TRUE(ReportBuilder::build(f.doc.detail, f.doc.print, in, messages));
        EXPECT_EQ(captions(f.doc.print.pageSetup().footers), ReportFixture::texts(c.footers)) << c.record;
    }
}

// Each case must make build return false and show NothingToPrint exactly once.
TEST(ReportBuilder, NothingToPrint) {
    const struct {
        const char* rows;
        bool subOnly;
    } cases[] = {
        {"", false},                               // a new, empty document
        {"8-1\t\t管子\tm\t1\n", true},             // PrintSUB without any "∑" row
        {"8-1\t\t管子\tm\t1\t\t\t\t\t#\n", false}, // every row marked "#"
    };
    for (const auto& c : cases) {
        ReportFixture f;
        f.load(QString::fromUtf8(c.rows));
        ReportBuilder::Input in;
        in.options.subRowsOnly = c.subOnly;
        ScriptedMessages messages;
        EXPECT_FALSE(ReportBuilder::build(f.doc.detail, f.doc.print, in, messages)) << c.rows;
        EXPECT_EQ(messages.texts(), QStringList{reporttexts::NothingToPrint});
    }
}

// For a summary, sumCaption becomes the title and the "*" row's name moves into the code column,
// while "管子*2" keeps its * although multiplySigns is on.
TEST(ReportBuilder, SummaryAndReverseLookupReports) {
    ReportFixture f;
    Sheet& sum = f.doc.summary;
    sum.setText(summarycol::Code, 1, QStringLiteral("*"));
    sum.setText(summarycol::Name, 1, QStringLiteral("给水"));
    sum.setText(summarycol::Name, 2, QStringLiteral("管子*2"));
    ReportBuilder::Input in;
    in.source = ReportSource::Summary;
    in.options.multiplySigns = true;
    in.ini.sumCaption = QStringLiteral("汇总表甲");
    ScriptedMessages messages;
    ASSERT_TRUE(ReportBuilder::build(sum, f.doc.print, in, messages));
    EXPECT_EQ(f.doc.print.pageSetup().titles[0].caption, QStringLiteral("汇总表甲"));
    EXPECT_EQ(f.doc.print.text(summarycol::Code, 1), QStringLiteral("给水"));
    EXPECT_EQ(f.doc.print.text(summarycol::Name, 2), QStringLiteral("管子*2"));

    // The reverse-lookup print keeps the header and footer of the last report.
    Sheet& rev = f.doc.reverseLookup;
    rev.setRowCount(3);
    rev.setText(Name, 1, QStringLiteral("反查行"));
    ReportIni ini;
    ini.listCaption = QStringLiteral("不用");
    // listCaption is not used here: the title and both headers stay from the summary build, and
    // three rows give one printed row after the header row.
    ReportBuilder::buildReverseLookup(rev, f.doc.print, ini);
    const PageSetup& page = f.doc.print.pageSetup();
    EXPECT_EQ(page.titles[0].caption, QStringLiteral("工程量计算表"));
    EXPECT_EQ(page.headers.size(), 2);
    EXPECT_EQ(page.range.rowCount, 1);
    EXPECT_EQ(f.doc.print.text(Name, 1), QStringLiteral("反查行"));
}
