/*
 * Checks the conversion between rows of cells and tab-separated text in both directions. Cells are
 * joined by tabs and every row ends with CRLF. A cell holding a quote, tab or line break is
 * wrapped in quotes with its own quotes doubled. Reading accepts text written by other programs as
 * well.
 */
#include "engine/editing/tabseparated.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(TabSeparated, WritesSpreadsheetText) {
    const QList<QStringList> rows = {
        {QStringLiteral("镀锌钢管"), QStringLiteral("m"), QStringLiteral("3.5*2")},
        {QStringLiteral("a\r\nb"), QString(), QStringLiteral("say \"x\"")},
        {QStringLiteral("tab\there"), QStringLiteral("1"), QString()},
    };
    // The first row needs no quoting. "a\r\nb" is quoted and its CRLF is stored as a bare LF. "say
    // "x"" is quoted with each inner quote doubled. The last row also ends with CRLF.
    EXPECT_EQ(toTabSeparated(rows),
              QStringLiteral("镀锌钢管\tm\t3.5*2\r\n"
                             "\"a\nb\"\t\t\"say \"\"x\"\"\"\r\n"
                             "\"tab\there\"\t1\t\r\n"));
}

TEST(TabSeparated, ReadsBackWhatItWrites) {
    const QList<QStringList> rows = {
        {QStringLiteral("a\r\nb"), QString(), QStringLiteral("say \"x\"")},
        {QStringLiteral("tab\there"), QStringLiteral("[备注]"), QString()},
        {QString(), QString(), QString()},
    };
    // The reader turns the LF inside a quoted cell back into CRLF, so line breaks, tabs, quotes
    // and a row of three empty cells all come back unchanged.
    EXPECT_EQ(fromTabSeparated(toTabSeparated(rows)), rows);
}

TEST(TabSeparated, ReadsOtherProgramsText) {
    // LF line ends, a last row without an end, a quoted cell with LF inside.
    EXPECT_EQ(fromTabSeparated(QStringLiteral("1\t2\n\"x\ny\"\t3")),
              (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("2")},
                                  {QStringLiteral("x\r\ny"), QStringLiteral("3")}}));
    // Text with no tab and no line end is one row of one cell.
    EXPECT_EQ(fromTabSeparated(QStringLiteral("one")), (QList<QStringList>{{QStringLiteral("one")}}));
    // Empty text yields no rows at all, not one row holding an empty cell.
    EXPECT_TRUE(fromTabSeparated(QString()).isEmpty());
    // A quote inside an unquoted cell is an ordinary character.
    EXPECT_EQ(fromTabSeparated(QStringLiteral("5\"\t6\r\n")),
              (QList<QStringList>{{QStringLiteral("5\""), QStringLiteral("6")}}));
    // An unclosed quote runs to the end.
    EXPECT_EQ(fromTabSeparated(QStringLiteral("\"a\tb")),
              (QList<QStringList>{{QStringLiteral("a\tb")}}));
}
