/*
 * Exercises the code that readies the detail and summary sheets for printing: printedFormula swaps
 * * and / for × and ÷ outside bracketed text, reshapeDetailForPrint drops, splits and merges rows
 * as PrintOptions asks, and reshapeSummaryForPrint merges group lines. Each test fills a sheet
 * through ReportFixture or direct setText calls, reshapes it in place, then reads back texts,
 * merged ranges and styles. The reshape calls change the sheet they are given, so a second call
 * works on what the first one left.
 */
#include "engine/output/report/printoptions.h"
#include "engine/output/report/reportreshape.h"
#include "engine/sheet/sheet.h"
#include "tests/engine/output/report/reportfixture.h"

#include <gtest/gtest.h>

using namespace quantor;
using namespace quantor::detailcol;

// Nested brackets count as one bracketed stretch: in "1*[a[b*c]d*e]/2" only the * before the outer
// "[" and the / after its "]" change.
TEST(ReportReshape, PrintedFormulaConvertsSignsOutsideBrackets) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"2*3/4[a*b]", "2×3÷4[a*b]"},
        {"[x/y]*2", "[x/y]×2"},
        {"1*[a[b*c]d*e]/2", "1×[a[b*c]d*e]÷2"},
        // Read from the end: an unclosed "[" closes nothing, a lone "]" opens to the start.
        {"[3*4", "[3×4"},
        {"5*6]/7", "5*6]÷7"},
        {"", ""},
    };
    // The expected texts are built from UTF-8 because × and ÷ lie outside Latin-1.
    for (const auto& c : cases)
        EXPECT_EQ(printedFormula(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Only a remark that is exactly "#" drops its row: "#1" and " #" with a leading space both keep
// theirs, so only 甲 goes.
TEST(ReportReshape, RemarkHashAndSubOnly) {
    ReportFixture f;
    f.load(QStringLiteral("8-1\t\t甲\tm\t1\t\t\t\t\t#\n"
                          "8-2\t\t乙\tm\t2\t\t\t\t\t#1\n"
                          "∑\t按名称汇总\t丙\t\tSUB\n"
                          "8-3\t\t丁\tm\t3\t\t\t\t\t #\n"));
    Sheet& s = f.doc.detail;
    // Leaves row 0 and the four loaded rows, so the Name column lists nothing past them.
    s.setRowCount(5);
    PrintOptions o;
    reshapeDetailForPrint(s, o);
    EXPECT_EQ(ReportFixture::column(s, Name), ReportFixture::texts({"乙", "丙", "丁"}));

    // Run on the already reshaped sheet, this keeps only the SUB row, 丙.
    o.subRowsOnly = true;
    reshapeDetailForPrint(s, o);
    EXPECT_EQ(ReportFixture::column(s, Name), ReportFixture::texts({"丙"}));
}

// 31 and 32 sit on either side of the split limit; 2 and 40 lie well inside each side.
TEST(ReportReshape, SubTablesOfMoreThan31LinesAreSplit) {
    for (const int lines : {2, 31, 32, 40}) {
        SCOPED_TRACE(lines);
        ReportFixture f;
        Sheet& s = f.doc.detail;
        s.setRowCount(4);
        s.setText(Name, 1, QStringLiteral("前"));
        s.setText(Code, 2, QStringLiteral("∑"));
        s.setText(Location, 2, QStringLiteral("按名称汇总"));
        s.setText(Name, 2, QStringLiteral("本层小计"));
        s.setText(Formula, 2, ReportFixture::subTable(lines));
        s.setText(Name, 3, QStringLiteral("后"));
        reshapeDetailForPrint(s, PrintOptions());
        // A sub-table of n lines over 31 becomes n-1 rows: 40 lines give 39 rows, so the sheet has
        // 42 rows and 后 moves to row 41; up to 31 lines the row stays single.
        const int subRows = lines > 31 ? lines - 1 : 1;
        ASSERT_EQ(s.rowCount(), 3 + subRows);
        EXPECT_EQ(s.text(Name, 1), QStringLiteral("前"));
        EXPECT_EQ(s.text(Name, 2 + subRows), QStringLiteral("后"));
        if (lines <= 31) {
            EXPECT_EQ(s.text(Formula, 2), ReportFixture::subTable(lines));
            continue;
        }
        // Every split row repeats the code and name, carries one line "名称k=k", and gets "(SUB)"
        // appended to its location.
        for (int i = 0; i < subRows; ++i) {
            const int r = 2 + i;
            EXPECT_EQ(s.text(Formula, r), QStringLiteral("名称%1=%1").arg(i + 1));
            EXPECT_EQ(s.text(Location, r), QStringLiteral("按名称汇总(SUB)"));
            EXPECT_EQ(s.text(Name, r), QStringLiteral("本层小计"));
            EXPECT_EQ(s.text(Code, r), QStringLiteral("∑"));
        }
    }
}

// Both settings are run, so the reshape is shown to leave headings untouched when merging is off
// while still converting the multiply signs.
TEST(ReportReshape, HeadingsSpanTheTableUnderPrintFBSpan) {
    for (const bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        ReportFixture f;
        f.load(QStringLiteral("*\t\t给水系统\n"
                              "**\t一层\t管道安装\n"
                              "***\t\t小节\n"
                              "8-1\t\t管子\tm\t2*3\n"));
        Sheet& s = f.doc.detail;
        PrintOptions o;
        o.mergeHeadings = merge;
        o.multiplySigns = true;
        // multiplySigns is set only to show that row 4's formula is printed with × in both runs.
        reshapeDetailForPrint(s, o);
        EXPECT_EQ(s.text(Formula, 4), QStringLiteral("2×3"));
        // printedRowMark still gives the original marks after the heading texts have been moved
        // over the Code cell.
        EXPECT_EQ(printedRowMark(s, 1), QStringLiteral("*"));
        EXPECT_EQ(printedRowMark(s, 2), QStringLiteral("**"));
        if (!merge) {
            EXPECT_TRUE(s.mergedRanges().isEmpty());
            EXPECT_EQ(s.text(Code, 1), QStringLiteral("*"));
            continue;
        }
        // Ranges read as left, top, right, bottom: the "*" heading spans columns 1–10 from Code,
        // while the "**" heading starts at Location and keeps "**" in Code.
        EXPECT_EQ(s.mergedRanges(), (QList<CellRange>{{1, 1, 10, 1}, {2, 2, 10, 2}}));
        EXPECT_EQ(s.text(Code, 1), QStringLiteral("给水系统"));
        // The location and the name of a "**" heading are joined with one space into the Location
        // cell.
        EXPECT_EQ(s.text(Location, 2), QStringLiteral("一层 管道安装"));
        EXPECT_EQ(s.text(Code, 2), QStringLiteral("**"));
        EXPECT_EQ(s.effectiveStyle(Code, 1).font.styleBits, fontstyle::Bold);
        EXPECT_EQ(s.effectiveStyle(Location, 2).font.styleBits, fontstyle::Bold | fontstyle::Italic);
        EXPECT_EQ(s.text(Code, 3), QStringLiteral("***")); // subsections are not merged
    }
}

// A "*" group line in the summary gets its name moved into Code and merged across columns 1–6;
// item rows are left as they are.
TEST(ReportReshape, SummaryGroupLinesSpanSixColumns) {
    ReportFixture f;
    Sheet& s = f.doc.summary;
    s.setText(summarycol::Code, 1, QStringLiteral("*"));
    s.setText(summarycol::Name, 1, QStringLiteral("给水"));
    s.setText(summarycol::Code, 2, QStringLiteral("8-1"));
    s.setText(summarycol::Name, 2, QStringLiteral("管子"));
    reshapeSummaryForPrint(s);
    EXPECT_EQ(s.text(summarycol::Code, 1), QStringLiteral("给水"));
    EXPECT_EQ(s.mergedRanges(), (QList<CellRange>{{1, 1, 6, 1}}));
    EXPECT_EQ(s.text(summarycol::Code, 2), QStringLiteral("8-1"));
}
