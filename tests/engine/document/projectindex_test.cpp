/*
 * Checks the navigation lists built from a document: the detail and summary outlines built from
 * heading and subtotal marks, and the variable list. It also checks the status texts for a cell
 * position and for a row's values. Sheets are filled by rowsfile::read from tab-separated lines,
 * with the first line landing on row 1.
 */
#include "engine/document/document.h"
#include "engine/document/projectindex.h"
#include "engine/fileformat/rowsfile.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(ProjectIndex, DetailOutline) {
    Document doc;
    // The rows are: 1 chapter, 2 section, 3 ∑, 4 unnamed chapter, 5 plain row, 6 chapter, 7 ∑, 8
    // section, 9 subsection, 10 ∑. Rows 4 and 5 give no entry, which leaves eight.
    rowsfile::read(QByteArray("*\t\t给水\n**\t一层\t管道\n∑\t\t小计\n*\t\t\n\t\t管道\n*\t\t排水\n"
                              "∑\t\t合计\n**\t\t立管\n***\t\t支管\n∑\t\t支管小计\n"),
                   doc.detail);
    const QVector<IndexEntry> e = buildDetailIndex(doc.detail);
    ASSERT_EQ(e.size(), 8);
    // type is 0 to 3 for one, two and three stars and ∑. parent is the index of an earlier entry,
    // or -1 at the top. A section entry joins location and name with a space, so row 8, which has
    // no location, starts with a space.
    const struct {
        const char* text;
        int row, type, parent;
    } expected[] = {{"给水", 1, 0, -1},   {"一层 管道", 2, 1, 0}, {"小计", 3, 3, 1},
                    {"排水", 6, 0, -1},   {"合计", 7, 3, 3},      {" 立管", 8, 1, 3},
                    {"支管", 9, 2, 3},    {"支管小计", 10, 3, 6}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(e[i].text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(e[i].row, expected[i].row) << i;
        EXPECT_EQ(e[i].type, expected[i].type) << i;
        EXPECT_EQ(e[i].parent, expected[i].parent) << i;
    }
}

TEST(ProjectIndex, SummaryOutlineVariablesAndStatusTexts) {
    Document doc;
    doc.summary.setRowCount(5);
    doc.summary.setText(1, 1, QStringLiteral("*"));
    doc.summary.setText(2, 1, QStringLiteral("给水"));
    doc.summary.setText(1, 2, QStringLiteral("**"));
    doc.summary.setText(2, 2, QStringLiteral("一层"));
    doc.summary.setText(2, 3, QStringLiteral("管道"));
    const QVector<IndexEntry> s = buildSummaryIndex(doc.summary);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[1].parent, 0);

    rowsfile::read(QByteArray("\t\t管道\t\t2\t\t\t6\tA1\n\t\t\t\t\t\t\t\t\n\t\t\t\t\t\t\t\tB\n"), doc.detail);
    // Only rows that carry a variable name enter the list: row 1 with A1 and row 3 with B. The
    // empty row 2 is skipped.
    const QVector<VariableEntry> v = buildVariableList(doc.detail);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].name, QStringLiteral("A1"));
    EXPECT_EQ(v[0].value, QStringLiteral("6"));
    EXPECT_EQ(v[0].item, QStringLiteral("管道"));
    EXPECT_EQ(v[1].row, 3);
    EXPECT_EQ(cellPositionText(12, 5), QStringLiteral("行:12  列:5"));
    // Row 1 leaves the first two labelled values blank, so only the last one shows a number.
    EXPECT_EQ(rowValuesText(doc.detail, 1), QStringLiteral("倍数: 小计: 工程量:6"));
}
