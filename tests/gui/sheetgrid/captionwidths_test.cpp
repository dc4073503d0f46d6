/*
 * Tests fitColumnsToCaptions, which widens each visible column whose caption, in the sheet's font,
 * is cut off. It returns how many columns it widened. It never narrows a column and leaves hidden
 * columns alone, so a second call, or a call after a smaller font, returns 0.
 */
#include "gui/sheetgrid/captionwidths.h"

#include "engine/document/columns.h"
#include "engine/document/sheetsetup.h"
#include "engine/sheet/sheet.h"
#include "engine/sheet/shownstyle.h"
#include "gui/sheetgrid/celltext.h"
#include "gui/sheetgrid/sheetfonts.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// Whether the caption of `col` shows whole in its column.
bool captionFits(const Sheet& sheet, int col) {
    SheetFonts fonts;
    const QFontMetrics fm(fonts.font(sheet, shownStyle(sheet, col, 0)));
    // A caption fits when its advance is no more than the column width, less the padding on both
    // sides and one more pixel.
    return fm.horizontalAdvance(sheet.text(col, 0)) <= sheet.columnWidth(col) - 2 * CellText::HorizontalPadding - 1;
}

} // namespace

TEST(CaptionWidths, ALargerFontWidensOnlyTheColumnsItCuts) {
    Sheet sheet;
    setupDetailSheet(sheet, 5);
    sheet.setFont(FontSpec::fromPoints(QStringLiteral("宋体"), 10));
    EXPECT_EQ(fitColumnsToCaptions(sheet), 0); // the default font fits every caption
    sheet.setColumnHidden(detailcol::Variable, true);
    // This width is kept for later, to show that a column already wide enough for its caption is
    // not touched.
    const int formula = sheet.columnWidth(detailcol::Formula);

    sheet.setFont(FontSpec::fromPoints(QStringLiteral("仿宋"), 16));
    ASSERT_FALSE(captionFits(sheet, detailcol::Code));
    EXPECT_GT(fitColumnsToCaptions(sheet), 0);
    for (int col = 0; col < sheet.columnCount(); ++col)
        EXPECT_TRUE(col == detailcol::Variable || captionFits(sheet, col)) << col;
    EXPECT_EQ(sheet.columnWidth(detailcol::Formula), formula); // wide enough already
    EXPECT_EQ(sheet.columnWidth(detailcol::Variable), 40);     // hidden: left alone
    EXPECT_TRUE(sheet.isColumnHidden(detailcol::Variable));
    // Once every caption fits, a second pass changes nothing.
    EXPECT_EQ(fitColumnsToCaptions(sheet), 0);

    // A smaller font again narrows nothing.
    const int code = sheet.columnWidth(detailcol::Code);
    sheet.setFont(FontSpec::fromPoints(QStringLiteral("宋体"), 9));
    EXPECT_EQ(fitColumnsToCaptions(sheet), 0);
    EXPECT_EQ(sheet.columnWidth(detailcol::Code), code);
}
