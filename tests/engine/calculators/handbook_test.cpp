#include "engine/calculators/handbook.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

HandbookTable topic(const char* name) {
    const std::optional<HandbookTable> t = handbook::table(u8(name));
    EXPECT_TRUE(t) << name;
    return t.value_or(HandbookTable{});
}

// The data row whose cell in `col` is `key`, or -1.
int findRow(const HandbookTable& t, int col, const QString& key) {
    for (int row = t.captionRows; row < t.rowCount(); ++row)
        if (t.text(col, row) == key)
            return row;
    return -1;
}

} // namespace

TEST(Handbook, WorkedExamples) {
    EXPECT_EQ(handbook::roundSteel(20), u8("2.468"));
    EXPECT_EQ(handbook::squareSteel(20), u8("3.140"));
    EXPECT_EQ(handbook::sheetWeight(0.5, 3), u8("3.925"));
    EXPECT_EQ(handbook::paintedArea(57, 0), u8("17.91"));
    EXPECT_EQ(handbook::insulationVolume(57, 0), u8("-"));
    EXPECT_EQ(handbook::insulationVolume(57, 20), u8("0.50"));
    EXPECT_EQ(handbook::paintedArea(57, 20), u8("33.68"));

    // The same figures as the tables show them.
    const HandbookTable steel = topic("圆钢、方钢");
    const int d20 = findRow(steel, 1, u8("20"));
    EXPECT_EQ(steel.text(2, d20), u8("2.468"));
    EXPECT_EQ(steel.text(3, d20), u8("3.140"));
    const HandbookTable sheet = topic("薄钢板");
    EXPECT_EQ(sheet.text(2, findRow(sheet, 1, u8("0.5"))), u8("3.925"));
    const HandbookTable seamless = topic("无缝钢管绝热刷油");
    const int d57 = findRow(seamless, 1, u8("57"));
    EXPECT_EQ(seamless.text(2, d57), u8("-"));
    EXPECT_EQ(seamless.text(3, d57), u8("17.91"));
    EXPECT_EQ(seamless.text(4, d57), u8("0.50"));
    EXPECT_EQ(seamless.text(5, d57), u8("33.68"));
    EXPECT_EQ(seamless.text(2, 0), u8("厚0mm"));
    EXPECT_EQ(seamless.text(20, 0), u8("厚100mm"));
    EXPECT_EQ(seamless.text(21, 1), u8("S面积"));
}

TEST(Handbook, TellingRowsOfTheStoredTables) {
    const struct {
        const char* topic;
        int keyCol;
        const char* key;
        std::vector<const char*> cells; // from column keyCol + 1
    } cases[] = {
        {"等边角钢", 2, "20×20×3", {"0.889"}},
        {"等边角钢", 2, "40×40×4", {"2.422"}},
        {"等边角钢", 2, "50×50×5", {"3.770"}},
        {"等边角钢", 2, "63×63×6", {"5.721"}},
        {"等边角钢", 2, "200×200×24", {"71.168"}},
        {"不等边角钢", 2, "32×20×3", {"1.171"}},
        {"不等边角钢", 2, "125×80×10", {"15.474"}},
        {"不等边角钢", 2, "200×125×18", {"43.588"}},
        {"槽钢", 2, "50×37×4.5", {"5.44"}},
        {"槽钢", 2, "100×48×5.3", {"10.00"}},
        {"槽钢", 2, "400×104×14.5", {"71.47"}},
        {"工字钢", 2, "100×68×4.5", {"11.2"}},
        {"工字钢", 2, "200×100×7.0", {"27.90"}},
        {"工字钢", 2, "630×180×17.0", {"141.00"}},
        {"常用水煤气钢管", 1, "15", {"1/2", "21.25", "2.75", "1.25", "3.25", "1.44"}},
        {"常用水煤气钢管", 1, "50", {"2", "60.00", "3.50", "4.88", "4.50", "6.16"}},
        {"镀锌钢管", 1, "DN15", {"1.33"}},
        {"镀锌钢管", 1, "DN50", {"5.17"}},
        {"镀锌钢管", 1, "DN100", {"11.50"}},
        {"镀锌钢管", 1, "DN200", {"33.41"}},
        {"焊接钢管", 1, "DN15", {"1.25"}},
        {"焊接钢管", 1, "DN50", {"4.88"}},
        {"焊接钢管", 1, "DN100", {"10.85"}},
        {"焊接钢管", 1, "DN200", {"31.52"}},
        {"无缝钢管", 1, "Φ20×2", {"0.888"}},
        {"无缝钢管", 1, "Φ57×3.5", {"4.62"}},
        {"无缝钢管", 1, "Φ108×4", {"10.26"}},
        {"无缝钢管", 1, "Φ426×10", {"102.59"}},
        {"钢塑复合管", 1, "DN15", {"1.3699"}},
        {"钢塑复合管", 1, "DN100", {"11.8451"}},
        {"钢塑复合管", 1, "DN200", {"34.4123"}},
        {"常用型钢", 1, "镀锌薄钢板  δ=0.5", {"Kg/m2", "4.200"}},
        {"常用型钢", 1, "扁钢   -40×4", {"Kg/m", "1.26"}},
        {"常用材料密度", 1, "钢    材", {"7.85"}},
        {"常用材料密度", 1, "纯铜(紫铜)", {"8.9"}},
        {"常用材料密度", 1, "工业纯铝", {"2.71"}},
        {"常用材料密度", 1, "聚氯乙烯", {"1.35-1.40"}},
        {"常用材料密度", 1, "玻镁", {"1.90"}},
        {"室内外镀锌钢管管件", 1, "DN15", {"0.62", "0.72"}},
        {"室内外镀锌钢管管件", 1, "DN150", {"57.23", "59.91"}},
        {"铸铁排水管管件", 1, "DN50", {"5.67", "13.56"}},
        {"铸铁排水管管件", 1, "DN200", {"71.56", "144.98"}},
        {"塑料管件信息价", 1, "硬聚氯乙烯管件(UPVC)", {"0.45", "0.78", "0.90"}},
        {"材料重量公式", 1, "圆  钢", {"Gm＝0.00617×D2"}},
        {"材料重量公式", 1, "槽　钢a型", {"Gma=0.00785×δ×[h + 3.26(b-δ)]"}},
        {"材料重量公式", 1, "玻镁风管", {"Gm2=1.9×δ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " " + c.key);
        const HandbookTable t = topic(c.topic);
        const int row = findRow(t, c.keyCol, u8(c.key));
        ASSERT_GE(row, 0);
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(t.text(c.keyCol + 1 + int(i), row), u8(c.cells[i]));
    }
    const HandbookTable plastic = topic("塑料管件信息价");
    EXPECT_EQ(plastic.text(11, findRow(plastic, 1, u8("硬聚氯乙烯管件(UPVC)"))), u8("46.73"));
    EXPECT_EQ(topic("材料重量公式").text(3, 1).split(u'\n').size(), 7);
}

TEST(Handbook, EveryTopicHasACompleteTable) {
    const QStringList topics = handbook::topics();
    ASSERT_EQ(topics.size(), 21);
    EXPECT_FALSE(handbook::table(handbook::rootTopic()));
    EXPECT_FALSE(handbook::table(u8("圆钢")));
    for (const QString& name : topics) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<HandbookTable> t = handbook::table(name);
        ASSERT_TRUE(t);
        EXPECT_GT(t->rowCount(), t->captionRows);
        for (const QStringList& row : t->cells)
            EXPECT_EQ(row.size(), t->columnCount);
        for (int row = 0; row < t->rowCount(); ++row)
            EXPECT_TRUE(t->text(0, row).isEmpty()); // the narrow leading column
        // The key column of every data row is filled: no gaps.
        for (int row = t->captionRows; row < t->rowCount(); ++row)
            EXPECT_FALSE(t->text(1, row).isEmpty()) << row;
        const bool calculable =
            name == u8("薄钢板") || name == u8("中厚钢板") || name == u8("常用型钢");
        EXPECT_EQ(t->calculable, calculable);
    }
}

TEST(Handbook, StoredAndComputedSizesRise) {
    // Sizes, then weights, rise down each table (per section for the angles,
    // whose rows group by section and rise in thickness within it).
    const struct {
        const char* topic;
        int sizeCol;
        int rows;
    } cases[] = {
        {"圆钢、方钢", 1, 79},       {"薄钢板", 1, 30},           {"中厚钢板", 1, 58},
        {"无缝钢管绝热刷油", 1, 18}, {"焊接钢管绝热刷油", 2, 11}, {"常用水煤气钢管", 1, 14},
        {"镀锌钢管", 2, 12},         {"焊接钢管", 2, 12},         {"钢塑复合管", 2, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        const HandbookTable t = topic(c.topic);
        EXPECT_EQ(t.rowCount() - t.captionRows, c.rows);
        for (int row = t.captionRows + 1; row < t.rowCount(); ++row) {
            const double before = t.text(c.sizeCol, row - 1).toDouble();
            const double now = t.text(c.sizeCol, row).toDouble();
            EXPECT_LT(before, now) << row;
        }
    }
    const HandbookTable seamlessRows = topic("无缝钢管");
    EXPECT_EQ(seamlessRows.rowCount() - 1, 54);
    // The seamless list rises by outer diameter and, per diameter, by wall.
    const HandbookTable seamless = topic("无缝钢管");
    double lastD = 0, lastT = 0;
    for (int row = 1; row < seamless.rowCount(); ++row) {
        const QStringList dt = seamless.text(1, row).mid(1).split(u8("×"));
        ASSERT_EQ(dt.size(), 2);
        const double D = dt[0].toDouble(), T = dt[1].toDouble();
        EXPECT_TRUE(D > lastD || (D == lastD && T > lastT)) << row;
        lastD = D;
        lastT = T;
    }
    // Sections rise by their sizes, and within one size by thickness (weight).
    const struct {
        const char* topic;
        int rows;
        const char* first;
    } sections[] = {{"等边角钢", 82, "20×20×3"},
                    {"不等边角钢", 65, "25×16×3"},
                    {"槽钢", 30, "50×37×4.5"},
                    {"工字钢", 34, "100×68×4.5"}};
    for (const auto& c : sections) {
        SCOPED_TRACE(c.topic);
        const HandbookTable t = topic(c.topic);
        EXPECT_EQ(t.rowCount() - 1, c.rows);
        EXPECT_EQ(t.text(2, 1), u8(c.first));
        auto size = [&](int row) {
            const QStringList d = t.text(2, row).split(u8("×"));
            return std::make_pair(d.value(0).toDouble(), d.value(1).toDouble());
        };
        for (int row = 2; row < t.rowCount(); ++row) {
            EXPECT_LE(size(row - 1), size(row)) << row;
            if (size(row - 1) == size(row)) {
                EXPECT_LT(t.text(3, row - 1).toDouble(), t.text(3, row).toDouble()) << row;
            }
        }
    }
}
