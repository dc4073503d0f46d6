#include "engine/document/columns.h"
#include "engine/document/sheetsetup.h"
#include "engine/sheet/sheet.h"
#include "engine/sheet/shownstyle.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(ShownStyle, ABackgroundKeepsTheColumnsAlignmentAndWrapping) {
    Sheet sheet;
    setupDetailSheet(sheet, 5);
    sheet.setBackground(detailcol::Variable, 2, colours::Yellow);
    sheet.setBackground(detailcol::Formula, 2, colours::Window);
    const CellStyle variable = shownStyle(sheet, detailcol::Variable, 2);
    EXPECT_EQ(variable.background, colours::Yellow);
    EXPECT_EQ(variable.hAlign, HAlign::Center);
    const CellStyle formula = shownStyle(sheet, detailcol::Formula, 2);
    EXPECT_EQ(formula.background, colours::Window);
    EXPECT_TRUE(formula.wraps());
    // Cells without an own style show their column's, as effectiveStyle has it.
    EXPECT_EQ(shownStyle(sheet, detailcol::Formula, 3), sheet.effectiveStyle(detailcol::Formula, 3));
}

TEST(ShownStyle, AnOwnStyleOverridesWhatItsMaskNames) {
    Sheet sheet;
    setupDetailSheet(sheet, 5);
    CellStyle own;
    own.hAlign = HAlign::Right;
    own.font = FontSpec::fromPoints(QStringLiteral("黑体"), 12);
    own.setMask = setmask::Alignment; // the font was not set on purpose
    sheet.setCellStyle(detailcol::Name, 2, own);
    const CellStyle shown = shownStyle(sheet, detailcol::Name, 2);
    EXPECT_EQ(shown.hAlign, HAlign::Right);
    EXPECT_FALSE(shown.wraps()); // wrapping belongs to the alignment part
    EXPECT_FALSE(shown.font.isSet());

    // An own style without a mask counts whole.
    own.setMask = 0;
    sheet.setCellStyle(detailcol::Name, 3, own);
    EXPECT_EQ(shownStyle(sheet, detailcol::Name, 3).font.name, QStringLiteral("黑体"));
}
