/*
 * Checks the five painting reference pages (captions, row counts, first and last rows, column
 * layout) and painting::total. That function sums an area or a protective-layer volume over
 * entered rows. Pipe rows hold a length and an outer diameter; radiator rows hold a count and an
 * area per piece. The total is an optional that is empty on any bad entry. An out-parameter gives
 * the offending row, or -1 when the fault belongs to no single row.
 */
#include "engine/calculators/paintingtables.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quantor;
using painting::Quantity;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

TEST(PaintingTables, PagesAsQuoted) {
    const QList<PaintingPage> pages = painting::pages();
    ASSERT_EQ(pages.size(), 5);
    const struct {
        const char* caption;
        int rowCount;
        const char* first;
        const char* firstValue;
        const char* last;
        const char* lastValue;
    } cases[] = {
        {"焊接钢管", 13, "DN10", "17.0", "DN150", "165.0"},
        {"无缝钢管", 11, "1", "", "10", ""},
        {"给水铸铁管", 15, "DN50", "68", "DN700", "733"},
        {"排水铸铁管", 7, "DN50", "60", "DN200", "214"},
        {"铸铁散热片", 11, "TZY2-6-5(8)(柱翼700)", "0.412", "TC0.28/5-4(6)长翼型(小60型)", "0.8"},
    };
    for (int i = 0; i < 5; ++i) {
        const auto& c = cases[i];
        const PaintingPage& p = pages[i];
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(p.caption, u8(c.caption));
        EXPECT_EQ(p.rowCount, c.rowCount);
        // rowCount includes the caption row, so there is one fewer data row.
        ASSERT_EQ(p.rows.size(), c.rowCount - 1); // every row below the captions filled
        EXPECT_EQ(p.rows.front(), qMakePair(u8(c.first), u8(c.firstValue)));
        EXPECT_EQ(p.rows.back(), qMakePair(u8(c.last), u8(c.lastValue)));
        // On pipe pages whose values are fixed, the value column must rise strictly from row to
        // row.
        if (p.kind == PaintingPage::Pipe && p.valuesReadOnly) {
            for (qsizetype r = 1; r < p.rows.size(); ++r) {
                EXPECT_LT(p.rows[r - 1].second.toDouble(), p.rows[r].second.toDouble());
            }
        }
    }
    // The seamless page has an empty fourth caption and editable values, which is why its first
    // and last values above are empty.
    EXPECT_EQ(pages[1].captions,
              QStringList({u8("序号"), u8("长度(m)"), u8("外径(mm)"), QString()}));
    EXPECT_FALSE(pages[1].valuesReadOnly);
    EXPECT_EQ(pages[4].captions, QStringList({u8("型号"), u8("片数"), u8("散热面积(m2/片)")}));
    EXPECT_EQ(pages[4].columnWidths, QList<int>({200, 100, 100}));
    EXPECT_EQ(pages[0].rows[4], qMakePair(u8("DN32"), u8("42.3")));
}

TEST(PaintingTables, Totals) {
    const double pi = 3.14159265358979323846;
    // Lengths are in metres and diameters in millimetres. The middle entry has no length and drops
    // out of every total.
    const QList<painting::Entry> pipes = {
        {u8("100"), u8("57")}, {QString(), u8("76")}, {u8("10"), u8("108")}};
    // The expected values trace the formula: the bare area is pi times the diameter in metres
    // times the length, summed over rows. An insulation of 20 mm adds 0.0502 m (2.51 times the
    // thickness) to the diameter. The volume uses 0.02066 m (1.033 times the thickness) both as
    // the added diameter and as the layer depth. The bare area ignores the thickness text, so
    // "abc" still gives a total.
    const struct {
        const char* what;
        Quantity quantity;
        const char* thickness;
        double expected;
    } cases[] = {
        {"bare", Quantity::AreaBeforeInsulation, "abc", pi * (0.057 * 100 + 0.108 * 10)},
        {"after 20 mm", Quantity::AreaAfterInsulation, "20",
         pi * ((0.057 + 0.0502) * 100 + (0.108 + 0.0502) * 10)},
        {"after 0 mm is the bare area", Quantity::AreaAfterInsulation, "0",
         pi * (0.057 * 100 + 0.108 * 10)},
        {"volume 20 mm", Quantity::ProtectiveLayerVolume, "20",
         pi * 0.02066 * ((0.057 + 0.02066) * 100 + (0.108 + 0.02066) * 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto v = painting::total(PaintingPage::Pipe, pipes, c.quantity, u8(c.thickness));
        ASSERT_TRUE(v);
        EXPECT_NEAR(double(*v), c.expected, 1e-9);
    }
    // 57 mm, 100 m, 20 mm: the handbook's 0.50 m3 and 33.68 m2.
    EXPECT_NEAR(double(*painting::total(PaintingPage::Pipe, {{u8("100"), u8("57")}},
                                        Quantity::ProtectiveLayerVolume, u8("20"))),
                0.504, 5e-4);
    // For radiators each entry is a count times an area per piece, and the thickness text is
    // ignored: 10 × 0.412 + 5 × 0.2 = 5.12.
    const auto radiators =
        painting::total(PaintingPage::Radiator, {{u8("10"), u8("0.412")}, {u8("5"), u8("0.2")}},
                        Quantity::AreaAfterInsulation, u8("x"));
    ASSERT_TRUE(radiators);
    EXPECT_NEAR(double(*radiators), 5.12, 1e-12);
}

// bad starts at 99, so a call that never writes it would fail. Row faults report their index. A
// bad or negative thickness, or the absurdly large total, reports -1.
TEST(PaintingTables, BadEntriesGiveNoTotal) {
    const struct {
        const char* what;
        QList<painting::Entry> entries;
        const char* thickness;
        int badRow;
    } cases[] = {
        {"text length", {{u8("12"), u8("57")}, {u8("十米"), u8("76")}}, "20", 1},
        {"negative length", {{u8("-12"), u8("57")}}, "20", 0},
        {"absurd length", {{u8("1e308"), u8("57")}, {u8("1e308"), u8("57")}}, "20", -1},
        {"seamless row without its diameter", {{u8("12"), QString()}}, "20", 0},
        {"thickness not a number", {{u8("12"), u8("57")}}, "厚", -1},
        {"negative thickness", {{u8("12"), u8("57")}}, "-20", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int bad = 99;
        EXPECT_FALSE(painting::total(PaintingPage::Pipe, c.entries, Quantity::AreaAfterInsulation,
                                     u8(c.thickness), &bad));
        EXPECT_EQ(bad, c.badRow);
    }
}
