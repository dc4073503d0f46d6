/*
 * Tests writeCalculatorRows, which inserts calculator output rows into the detail sheet below the
 * current row. The inserts go through SheetHistory, so a single undo removes them all. The fixture
 * loads tab-separated sheet text; its at, sub and qty helpers read cells back after the written
 * formulas are evaluated.
 */
#include "engine/calculators/calculatorrows.h"
#include "engine/calculators/ductcalculator.h"
#include "engine/editing/sheethistory.h"

#include "tests/engine/calc/calcfixture.h"

using namespace quantor;
using namespace quantor::detailcol;

namespace {

class CalculatorRows : public CalcFixture {
protected:
    // The history wraps the fixture's detail sheet, and the writes go through it; that is what
    // makes the undo checks work.
    SheetHistory history{doc.detail};

    // The same 500×320 duct as the duct calculator's worked example: three rows, for area,
    // painting and insulation.
    QList<CalculatorRow> exampleRows() {
        RectangularDuct d;
        d.sideA = u8("500");
        d.sideB = u8("320");
        d.lengthFormula = u8("3+4.5");
        d.painting = d.insulation = true;
        return ductRows(d).rows;
    }
};

} // namespace

TEST_F(CalculatorRows, WrittenBelowTheCurrentRowEvaluatedAndUndoneAsOneStep) {
    // Current row 1 means the three rows land at 2 to 4, and the old row 2 moves down to 5.
    load("\t\t上一行\t\t2\n\t\t下一行\t\t3\n");
    doc.detail.setCurrentCell(Formula, 1);
    writeCalculatorRows(history, exampleRows());

    EXPECT_EQ(at(Name, 1), u8("上一行"));
    const struct {
        int row;
        const char* name;
        const char* unit;
        const char* subtotal;
    } rows[] = {
        {2, "镀锌钢板风管500×320 周长1640mm", "m2", "12.3"},
        {3, "镀锌钢板风管500×320 刷油面积", "m2", "12.3"},
        {4, "镀锌钢板风管500×320 保温体积", "m3", "0.258"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(at(Name, r.row), u8(r.name));
        EXPECT_EQ(at(Unit, r.row), u8(r.unit));
        EXPECT_EQ(sub(r.row), u8(r.subtotal));
        // Area and painting are both 7.5 × (0.5 + 0.32) × 2 = 12.3. The volume is (0.82 + 0.04) ×
        // 2 × 7.5 × 0.02 = 0.258.
        EXPECT_EQ(qty(r.row), u8(r.subtotal));
    }
    EXPECT_EQ(at(Name, 5), u8("下一行"));
    EXPECT_EQ(doc.detail.currentRow(), 4);
    EXPECT_EQ(history.undoCount(), 1);

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at(Name, 2), u8("下一行"));
    EXPECT_EQ(at(Formula, 2), u8("3"));
}

TEST_F(CalculatorRows, ZeroThicknessGivesAZeroVolumeAndTheCaptionRowIsKept) {
    RectangularDuct d;
    d.sideA = u8("500");
    d.sideB = u8("320");
    d.lengthFormula = u8("2");
    d.thickness = u8("0");
    d.insulation = true;
    // Row 0 holds the caption, so the rows are written from row 1 and the caption's formula cell
    // stays as it was.
    doc.detail.setCurrentCell(Formula, 0);
    writeCalculatorRows(history, ductRows(d).rows);
    EXPECT_EQ(at(Formula, 0), u8("计算公式"));
    EXPECT_EQ(sub(1), u8("3.28"));
    EXPECT_EQ(sub(2), u8("0"));
    EXPECT_EQ(doc.detail.currentRow(), 2);

    // An empty list changes nothing and records no undo step, so the count stays at 1.
    writeCalculatorRows(history, {});
    EXPECT_EQ(history.undoCount(), 1);
}
