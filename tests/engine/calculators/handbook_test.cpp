/*
 * Tests the built-in handbook of steel and pipe reference tables. Each table is looked up by its
 * whole topic name through handbook::table and read through text(col, row). The first captionRows
 * rows hold captions, and column 0 is always empty. The tests cover the worked weight, area and
 * volume functions, each topic's size, captions, key range and note, chosen stored rows, computed
 * columns checked against their formulas, sizes rising down each table, and which cells are
 * prices. They also check that user prices replace the quoted ones.
 */
#include "engine/calculators/handbook.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quantor;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// A missing topic fails the test without stopping it and yields an empty table, so the later reads
// still run; findRow on that table returns -1.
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

QStringList texts(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* s : list)
        out << u8(s);
    return out;
}

// A weight as the tables print it: rounded half up to as many decimals as `shown` has.
QString likeShown(double value, const QString& shown) {
    const int decimals = shown.contains(u'.') ? int(shown.size() - shown.indexOf(u'.') - 1) : 0;
    return QString::number(std::round(value * std::pow(10, decimals) + 1e-9) / std::pow(10, decimals),
                           'f', decimals);
}

// "Φ57×3.5", "50×37×4.5": the numbers of a size.
QList<double> sizes(QString text) {
    QList<double> out;
    for (const QString& part : text.remove(u8("Φ")).split(u8("×")))
        out << part.toDouble();
    return out;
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
    // Column 1 holds the size key, and columns 2 and 3 the round and square weights.
    const int d20 = findRow(steel, 1, u8("20"));
    EXPECT_EQ(steel.text(2, d20), u8("2.468"));
    EXPECT_EQ(steel.text(3, d20), u8("3.140"));
    const HandbookTable sheet = topic("薄钢板");
    EXPECT_EQ(sheet.text(2, findRow(sheet, 1, u8("0.5"))), u8("3.925"));
    const HandbookTable seamless = topic("无缝钢管绝热刷油");
    // Columns 2 and 3 are the volume and area at thickness 0, and columns 4 and 5 the same at 20
    // mm.
    const int d57 = findRow(seamless, 1, u8("57"));
    EXPECT_EQ(seamless.text(2, d57), u8("-"));
    EXPECT_EQ(seamless.text(3, d57), u8("17.91"));
    EXPECT_EQ(seamless.text(4, d57), u8("0.50"));
    EXPECT_EQ(seamless.text(5, d57), u8("33.68"));
}

// Every topic as the handbook sizes it: rows and columns with the caption
// rows, the captions from column 1, the first and last keys and the note.
TEST(Handbook, EveryTopicHasItsSizeCaptionsAndRange) {
    const QString insulationNote =
        u8("钢管V体积公式=100×π×(D+δ+δ×3.3%)×(δ+δ×3.3%) 其中D:管外径δ:保温厚度 "
           "S公式=100×π×(D + 2δ+ 2δ×5% + 2d1 + 3d2)其中：2d1=0.0032m  3d2=0.005m");
    const QString pipeNote = u8("公式=0.02466×厚度mm×(外径mm - 厚度mm)");
    const struct {
        const char* topic;
        int rows, cols, keyCol;
        // The captions are compared from column 1 on, because column 0 is the narrow empty column.
        QStringList captions; // row 0 from column 1
        const char* first;
        const char* last;
        QString note;
    } cases[] = {
        {"圆钢、方钢", 80, 5, 1, texts({"规格(mm)", "圆钢(Kg/m)", "方钢(Kg/m)", "备注"}), "3", "320",
         u8("圆钢每M2重量=0.00617×直径×直径    方钢每M2重量=0.00785×边宽×边宽")},
        {"等边角钢", 67, 5, 2, texts({"型号", "边宽(b)-边宽(b)-边厚(d)", "Kg/m", "备注"}), "20×20×3",
         "200×200×24", u8("等边角钢重量=0.00785×厚度mm×(2×宽度mm-厚度mm)")},
        {"不等边角钢", 48, 4, 2, texts({"型号", "长边宽(b)-短边宽(b)-边厚(d)", "Kg/m"}), "25×16×3",
         "200×125×18", QString()},
        {"槽钢", 31, 4, 1, texts({"型号", "高度(h)-腿宽(b)-腰厚(d)", "Kg/m"}), "5", "40c",
         u8("公式=0.00785×厚度mm×[高度mm + 3.26(宽度mm-厚度mm)].text")},
        {"工字钢", 35, 4, 1, texts({"型号", "高度(h)-腿宽(b)-腰厚(d)", "Kg/m"}), "10", "63c", QString()},
        {"薄钢板", 31, 5, 1, texts({"厚度", "Kg/m2", "市场价(元/kg)", "单价(元/m)"}), "0.2", "4.0",
         u8("公式=7.85×厚度mm")},
        {"中厚钢板", 59, 6, 1, texts({"厚度", "Kg/m2", "市场价(元/kg)", "单价(元/m)", "备注"}), "4.5",
         "160", u8("公式=7.85×厚度mm")},
        {"常用水煤气钢管", 16, 8, 1,
         texts({"公称口径", "", "外径\n(mm)", "普通管", "", "加厚管", ""}), "6", "150", QString()},
        {"镀锌钢管", 13, 6, 1, texts({"管径", "理论重量(Kg/m)", "市场价(元/kg)", "单价(元/m)", "备注"}),
         "DN15", "DN200", QString()},
        {"焊接钢管", 13, 6, 1, texts({"管径", "理论重量(Kg/m)", "市场价(元/kg)", "单价(元/m)", "备注"}),
         "DN15", "DN200", pipeNote},
        {"无缝钢管", 55, 5, 1, texts({"规格", "理论重量(Kg/m)", "市场价(元/kg)", "单价(元/m)"}), "Φ20×2",
         "Φ426×10", pipeNote},
        {"钢塑复合管", 13, 6, 1, texts({"管径", "理论重量(Kg/m)", "市场价(元/kg)", "单价(元/m)", "备注"}),
         "DN15", "DN200", u8("钢塑复合管每米重量相对于镀锌钢管增加 3%")},
        {"常用型钢", 14, 6, 1,
         texts({"材料名称", "单位", "理论重量(Kg/m)", "市场价(元/Kg)", "单价(元/m)"}),
         "镀锌薄钢板  δ=0.5", "扁钢   -50×5", QString()},
        {"无缝钢管绝热刷油", 20, 22, 1, {}, "20", "426", insulationNote},
        {"焊接钢管绝热刷油", 13, 23, 1, {}, "DN15", "DN150", insulationNote},
        {"材料重量公式", 18, 4, 1, texts({"材料名称", "计算公式", "备注"}), "圆  钢", "玻镁风管", QString()},
        {"常用材料密度", 51, 4, 1, texts({"材料名称", "密度(g/cm3)", "备注"}), "钢    材", "柴油",
         QString()},
        {"室内外镀锌钢管管件", 12, 5, 1, texts({"管径", "室外管件单价(元)", "室内管件单价(元)", "备注"}),
         "DN15", "DN150", u8("室内外镀锌钢管管件价格")},
        {"室内外焊接钢管管件", 12, 5, 1, texts({"管径", "室外管件单价(元)", "室内管件单价(元)", "备注"}),
         "DN15", "DN150", u8("室内外焊接钢管管件价格")},
        {"铸铁排水管管件", 6, 4, 1,
         texts({"管径", "室内排水铸铁管件单价(元)", "柔性抗震铸铁管件单价(元)"}), "DN50", "DN200",
         u8("铸铁排水管管件价格")},
        {"塑料管件信息价", 13, 13, 1,
         texts({"管材名称", "DN15", "DN20", "DN25", "DN30", "DN40", "DN50", "DN70", "DN80", "DN100",
                "DN125", "DN150"}),
         "◆◆◆◆ 室外 ◆◆◆◆", "交联聚乙烯管件(PE-X)", u8("塑料管件信息价－单位：元/个")},
    };
    // The topic list must match the cases one for one and in order, which is the tree's order.
    const QStringList topics = handbook::topics();
    ASSERT_EQ(topics.size(), int(std::size(cases)));
    // Lookup is by whole name: the root topic and the partial name 圆钢 give no table.
    EXPECT_FALSE(handbook::table(handbook::rootTopic()));
    EXPECT_FALSE(handbook::table(u8("圆钢")));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.topic);
        EXPECT_EQ(topics[int(i)], u8(c.topic)); // the tree's order
        const HandbookTable t = topic(c.topic);
        EXPECT_EQ(t.rowCount(), c.rows);
        EXPECT_EQ(t.columnCount, c.cols);
        // Every row must have exactly columnCount cells, so that text can index any column of any
        // row.
        for (const QStringList& row : t.cells)
            ASSERT_EQ(row.size(), t.columnCount);
        // The insulation topics pass no captions here; their generated group captions are checked
        // in ComputedColumnsFollowTheirFormulas.
        if (!c.captions.isEmpty()) {
            EXPECT_EQ(t.cells[0].mid(1), c.captions);
        }
        EXPECT_EQ(t.text(c.keyCol, t.captionRows), u8(c.first));
        EXPECT_EQ(t.text(c.keyCol, t.rowCount() - 1), u8(c.last));
        EXPECT_EQ(t.note, c.note);
        for (int row = 0; row < t.rowCount(); ++row)
            EXPECT_TRUE(t.text(0, row).isEmpty()); // the narrow leading column
        for (int row = t.captionRows; row < t.rowCount(); ++row)
            EXPECT_FALSE(t.text(1, row).isEmpty()) << row; // every data row has its key
        // Only the two steel plate topics and 常用型钢 are expected to be calculable.
        const bool calculable = c.topic == std::string("薄钢板") || c.topic == std::string("中厚钢板") ||
                                c.topic == std::string("常用型钢");
        EXPECT_EQ(t.calculable, calculable);
    }
    // The two caption rows of the water-gas pipes, and their spans.
    const HandbookTable gas = topic("常用水煤气钢管");
    // Span reads as row, column, row span, column span, as the insulation group captions show
    // later. The outer diameter caption at column 3 spans both caption rows, and the caption at
    // column 6 spans the wall thickness and weight columns beneath it.
    EXPECT_EQ(gas.captionRows, 2);
    EXPECT_EQ(gas.cells[1].mid(1),
              texts({"mm", "\"(英寸)", "", "壁厚(mm)", "Kg/m", "壁厚(mm)", "Kg/m"}));
    EXPECT_TRUE(gas.spans.contains(HandbookTable::Span{0, 3, 2, 1}));
    EXPECT_TRUE(gas.spans.contains(HandbookTable::Span{0, 6, 1, 2}));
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
        {"常用水煤气钢管", 1, "50", {"2", "60", "3.50", "4.88", "4.50", "6.16"}},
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
        {"塑料管件信息价", 1, "硬聚氯乙烯管件(UPVC)", {"0.45", "0.78", "0.90", "", "", "", "", "", "", "", "46.73"}},
        {"材料重量公式", 1, "圆  钢", {"Gm＝0.00617×D2"}},
        {"材料重量公式", 1, "槽　钢a型", {"Gma=0.00785×δ×[h + 3.26(b-δ)]"}},
        {"材料重量公式", 1, "玻镁风管", {"Gm2=1.9×δ"}},
    };
    // Each case finds its row by key, then reads the cells that follow the key column in order.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " " + c.key);
        const HandbookTable t = topic(c.topic);
        const int row = findRow(t, c.keyCol, u8(c.key));
        ASSERT_GE(row, 0);
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(t.text(c.keyCol + 1 + int(i), row), u8(c.cells[i]));
    }
    // The remark cell of the first formula row holds seven lines separated by newlines.
    EXPECT_EQ(topic("材料重量公式").text(3, 1).split(u'\n').size(), 7);
    // Each stored section once.
    for (const char* name : {"等边角钢", "不等边角钢", "槽钢", "工字钢", "无缝钢管", "常用材料密度"}) {
        const HandbookTable t = topic(name);
        // Tables whose column 2 caption names "(b)" (the angle, channel and I-beam tables) are
        // keyed by the size in column 2; the others by column 1. Each has one caption row, so the
        // keys start at row 1.
        const int keyCol = t.text(2, 0).contains(u8("(b)")) ? 2 : 1;
        QStringList keys;
        for (int row = 1; row < t.rowCount(); ++row)
            keys << t.text(keyCol, row);
        keys.removeDuplicates();
        EXPECT_EQ(keys.size(), t.rowCount() - 1) << name;
    }
}

// The columns the handbook derives from a formula hold what the formula
// gives, row by row, under the caption of their own size.
TEST(Handbook, ComputedColumnsFollowTheirFormulas) {
    // Pipes: 0.02466 × wall × (outer diameter − wall).
    const HandbookTable seamless = topic("无缝钢管");
    // Example: Φ57×3.5 gives 0.02466 × 3.5 × 53.5 = 4.6176, shown as "4.62".
    for (int row = 1; row < seamless.rowCount(); ++row) {
        const QList<double> dt = sizes(seamless.text(1, row));
        const QString shown = seamless.text(2, row);
        EXPECT_EQ(shown, likeShown(0.02466 * dt[1] * (dt[0] - dt[1]), shown)) << row;
    }
    // The water-gas pipe weights as the standard prints them: the formula's
    // within a hundredth (its 4.58 for the thick DN40 pipe is 4.585 by formula).
    const HandbookTable gas = topic("常用水煤气钢管");
    const HandbookTable welded = topic("焊接钢管");
    const HandbookTable galvanised = topic("镀锌钢管");
    const HandbookTable steelPlastic = topic("钢塑复合管");
    // There are two caption rows, so the data starts at row 2. Column 3 is the outer diameter, and
    // columns 4 and 6 are walls with their weights beside them. Example DN15: 0.02466 × 2.75 ×
    // 18.5 = 1.2546 against 1.25.
    for (int row = 2; row < gas.rowCount(); ++row) {
        const double D = gas.text(3, row).toDouble();
        for (int col : {4, 6}) {
            const double t = gas.text(col, row).toDouble();
            EXPECT_NEAR(gas.text(col + 1, row).toDouble(), 0.02466 * t * (D - t), 0.0101) << row;
        }
        // The welded pipes are the ordinary water-gas pipes.
        const int w = findRow(welded, 1, u8("DN") + gas.text(1, row));
        // findRow returns -1 for the water-gas sizes that have no DN row in the welded table, so
        // only shared sizes are compared.
        if (w > 0) {
            EXPECT_EQ(welded.text(2, w), gas.text(5, row)) << row;
        }
    }
    // DN200 lies beyond the water-gas table, so its weight is checked straight from the formula:
    // 31.51548, shown as "31.52".
    EXPECT_EQ(welded.text(2, welded.rowCount() - 1), likeShown(0.02466 * 6 * (219 - 6), u8("0.00")));
    for (int row = 1; row < welded.rowCount(); ++row) {
        // The three tables must list the same keys on the same rows, or the ratio checks below
        // would compare different pipes. Example DN15: 1.25 × 1.06 = 1.325 against 1.33, and 1.33
        // × 1.03 = 1.3699 exactly.
        ASSERT_EQ(galvanised.text(1, row), welded.text(1, row));
        // Galvanising adds 6 %, the steel-plastic lining 3 % more.
        EXPECT_NEAR(galvanised.text(2, row).toDouble(), welded.text(2, row).toDouble() * 1.06, 0.005);
        EXPECT_NEAR(steelPlastic.text(2, row).toDouble(), galvanised.text(2, row).toDouble() * 1.03,
                    0.00011);
    }
    // Galvanised sheet 7.85 × δ + 0.275, flat bar 0.00785 × b × δ.
    const HandbookTable sections = topic("常用型钢");
    for (int row = 1; row < sections.rowCount(); ++row) {
        // Column 3 holds the weight (column 2 is the unit). Sheet δ=0.5 gives 7.85 × 0.5 + 0.275 =
        // 4.2, shown as "4.200"; flat bar 40×4 gives 1.256, shown as "1.26".
        const QString name = sections.text(1, row), shown = sections.text(3, row);
        if (name.contains(u8("δ="))) {
            const double d = name.section(u8("δ="), 1).toDouble();
            EXPECT_EQ(shown, likeShown(7.85 * d + 0.275, shown)) << row;
        } else {
            const QList<double> bd = sizes(name.section(u'-', 1));
            EXPECT_EQ(shown, likeShown(0.00785 * bd[0] * bd[1], shown)) << row;
        }
    }
    // Angles weigh a little more than the note's formula, which leaves out
    // the fillets: 0.5 % to 3 % for every standard section.
    for (const char* name : {"等边角钢", "不等边角钢"}) {
        const HandbookTable t = topic(name);
        for (int row = 1; row < t.rowCount(); ++row) {
            const QList<double> s = sizes(t.text(2, row));
            // Example 40×40×4: 0.00785 × 4 × 76 = 2.3864, and 2.422 / 2.3864 = 1.015.
            const double formula = 0.00785 * s[2] * (s[0] + s[1] - s[2]);
            const double ratio = t.text(3, row).toDouble() / formula;
            EXPECT_TRUE(ratio > 1.0 && ratio < 1.03) << name << " " << row << " " << ratio;
        }
    }
    // Channels and I-beams: the rough formulas of 材料重量公式 within 15 %.
    const struct {
        const char* topic;
        double a, b, c;
    } rough[] = {{"槽钢", 3.26, 2.44, 2.24}, {"工字钢", 3.34, 2.65, 2.26}};
    for (const auto& r : rough) {
        const HandbookTable t = topic(r.topic);
        for (int row = 1; row < t.rowCount(); ++row) {
            const QString model = t.text(1, row);
            // The coefficient is picked by the model's last letter, c, b or anything else. Example
            // model 5, 50×37×4.5: 0.035325 × (50 + 3.26 × 32.5) = 5.509, against 5.44, a ratio of
            // 0.987.
            const double k = model.endsWith(u'c') ? r.c : model.endsWith(u'b') ? r.b : r.a;
            const QList<double> s = sizes(t.text(2, row));
            const double formula = 0.00785 * s[2] * (s[0] + k * (s[1] - s[2]));
            EXPECT_NEAR(t.text(3, row).toDouble() / formula, 1.0, 0.15) << r.topic << " " << row;
        }
    }
    // Insulation: each thickness group's caption over that thickness's values.
    const double hundredPi = 314.1592653589;
    for (const char* name : {"无缝钢管绝热刷油", "焊接钢管绝热刷油"}) {
        const HandbookTable t = topic(name);
        // Column first − 1 holds the outer diameter in mm: column 1 in the 22-column table and
        // column 2 in the 23-column one.
        const int first = t.columnCount - 20; // the ten groups are the last twenty columns
        for (int g = 0; g < 10; ++g) {
            const int col = first + 2 * g;
            // Group 0 is bare pipe, then 20, 30 … 100 mm, so there is no 10 mm group.
            const double delta = 10.0 * (g == 0 ? 0 : g + 1);
            EXPECT_EQ(t.text(col, 0), u8("厚%1mm").arg(delta)) << name;
            EXPECT_TRUE(t.spans.contains(HandbookTable::Span{0, col, 1, 2})) << name << col;
            EXPECT_EQ(t.text(col, 1), u8("V体积"));
            EXPECT_EQ(t.text(col + 1, 1), u8("S面积"));
            for (int row = 2; row < t.rowCount(); ++row) {
                const double D = t.text(first - 1, row).toDouble() / 1000, d = delta / 1000;
                const double V = hundredPi * (D + d + 0.033 * d) * (d + 0.033 * d);
                // The added 0.0082 is the note's 2d1 + 3d2 = 0.0032 + 0.005; 0.1 × d is 2δ × 5%.
                const double S = g == 0 ? hundredPi * D : hundredPi * (D + 2 * d + 0.1 * d + 0.0082);
                EXPECT_EQ(t.text(col, row), g == 0 ? u8("-") : likeShown(V, u8("0.00"))) << name << row;
                EXPECT_EQ(t.text(col + 1, row), likeShown(S, u8("0.00"))) << name << row;
            }
        }
    }
    // The quoted row of the issue: 426 mm at 90 and at 100 mm.
    const HandbookTable insulated = topic("无缝钢管绝热刷油");
    const int d426 = findRow(insulated, 1, u8("426"));
    // Group 8 starts at column 18 (90 mm) and group 9 at column 20 (100 mm); the 426 row must show
    // different values for the two.
    EXPECT_EQ(insulated.text(18, 0), u8("厚90mm"));
    EXPECT_EQ(insulated.text(20, 0), u8("厚100mm"));
    EXPECT_NE(insulated.text(20, d426), insulated.text(18, d426));
}

TEST(Handbook, SizesRiseDownTheTables) {
    const struct {
        const char* topic;
        int sizeCol;
    } cases[] = {
        {"圆钢、方钢", 1}, {"薄钢板", 1},   {"中厚钢板", 1}, {"无缝钢管绝热刷油", 1}, {"焊接钢管绝热刷油", 2},
        {"常用水煤气钢管", 1}, {"镀锌钢管", 2}, {"焊接钢管", 2}, {"钢塑复合管", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        const HandbookTable t = topic(c.topic);
        // For the DN-keyed pipe tables the column compared is the weight in column 2, since "DN15"
        // reads as 0; for the others it is a numeric size.
        for (int row = t.captionRows + 1; row < t.rowCount(); ++row)
            EXPECT_LT(t.text(c.sizeCol, row - 1).toDouble(), t.text(c.sizeCol, row).toDouble()) << row;
    }
    // Seamless pipes by outer diameter and, per diameter, by wall; sections
    // by size and, within one size, by thickness (weight).
    const HandbookTable seamless = topic("无缝钢管");
    // QList<double> compares element by element, so rows rise by outer diameter first and then by
    // wall.
    for (int row = 2; row < seamless.rowCount(); ++row)
        EXPECT_LT(sizes(seamless.text(1, row - 1)), sizes(seamless.text(1, row))) << row;
    for (const char* name : {"等边角钢", "不等边角钢", "槽钢", "工字钢"}) {
        SCOPED_TRACE(name);
        const HandbookTable t = topic(name);
        for (int row = 2; row < t.rowCount(); ++row) {
            // Only the first two dimensions are compared; where they tie, the weight must rise
            // strictly, which orders the sections by thickness.
            const QList<double> before = sizes(t.text(2, row - 1)).mid(0, 2), now = sizes(t.text(2, row)).mid(0, 2);
            EXPECT_LE(before, now) << row;
            if (before == now) {
                EXPECT_LT(t.text(3, row - 1).toDouble(), t.text(3, row).toDouble()) << row;
            }
        }
    }
}

// Prices are the estimator's: which cells they are, what an empty one
// shows, what each is kept under, and the user's figures over the quoted.
TEST(Handbook, PriceCellsTakeTheEstimatorsPrices) {
    const struct {
        const char* topic;
        QList<int> columns;
        const char* empty;
    } cases[] = {
        {"薄钢板", {3, 4}, ""},          {"中厚钢板", {3, 4}, ""},         {"镀锌钢管", {3, 4}, ""},
        {"焊接钢管", {3, 4}, ""},        {"无缝钢管", {3, 4}, ""},         {"钢塑复合管", {3, 4}, ""},
        {"常用型钢", {4, 5}, ""},        {"室内外镀锌钢管管件", {2, 3}, "-"},
        {"室内外焊接钢管管件", {2, 3}, "-"}, {"铸铁排水管管件", {2, 3}, "-"},
        {"塑料管件信息价", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "-"},
        {"等边角钢", {}, ""},            {"常用材料密度", {}, ""},         {"无缝钢管绝热刷油", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        const HandbookTable t = topic(c.topic);
        EXPECT_EQ(t.priceColumns, c.columns);
        EXPECT_EQ(t.emptyPrice, u8(c.empty));
        // A cell counts as a price only in a data row, in a listed column, and not in a section
        // row whose key starts with ◆.
        for (int col = 0; col < t.columnCount; ++col)
            for (int row = 0; row < t.rowCount(); ++row)
                EXPECT_EQ(t.isPrice(col, row), row >= t.captionRows && c.columns.contains(col) &&
                                                   !t.text(1, row).startsWith(u8("◆")))
                    << col << " " << row;
    }
    const HandbookTable plastic = topic("塑料管件信息价");
    // The price key's row part is the name of the section row above, a slash, and the row's own
    // name, and the column part is the column's row 0 caption. Row 2 falls under the section at
    // row 1 (室外) and row 8 under the section at row 7 (室内).
    EXPECT_EQ(plastic.sectionRows, QList<int>({1, 7}));
    EXPECT_EQ(plastic.priceCell(3, 2),
              (HandbookPriceCell{u8("塑料管件信息价"), u8("室外/硬聚氯乙烯管件(UPVC)"), u8("DN20")}));
    EXPECT_EQ(plastic.priceCell(12, 8).row, u8("室内/硬聚氯乙烯管件(UPVC)"));
    EXPECT_EQ(plastic.priceCell(12, 8).column, u8("DN150"));
    EXPECT_EQ(topic("常用型钢").priceCell(4, 1),
              (HandbookPriceCell{u8("常用型钢"), u8("镀锌薄钢板  δ=0.5"), u8("市场价(元/Kg)")}));

    // Prices are keyed by topic, row and column. An empty value clears the quoted figure. Keys for
    // non-price cells or unknown topics are expected to have no effect on the tables.
    HandbookPrices prices;
    prices.set({u8("塑料管件信息价"), u8("室内/硬聚氯乙烯管件(UPVC)"), u8("DN15")}, u8("0.52"));
    prices.set({u8("塑料管件信息价"), u8("室外/硬聚氯乙烯管件(UPVC)"), u8("DN150")}, QString());
    prices.set({u8("镀锌钢管"), u8("DN50"), u8("市场价(元/kg)")}, u8("4.85"));
    prices.set({u8("镀锌钢管"), u8("DN50"), u8("理论重量(Kg/m)")}, u8("99")); // not a price: ignored
    prices.set({u8("已删去的表"), u8("DN50"), u8("单价")}, u8("1"));
    // Passing the prices to table lays the user's figures over the quoted ones for that topic
    // only.
    const HandbookTable own = *handbook::table(u8("塑料管件信息价"), prices);
    EXPECT_EQ(own.text(2, 8), u8("0.52"));
    EXPECT_EQ(own.text(12, 2), QString());        // the quoted 46.73 cleared
    EXPECT_EQ(own.text(2, 2), u8("0.45"));        // untouched: as quoted
    const HandbookTable pipes = *handbook::table(u8("镀锌钢管"), prices);
    const int dn50 = findRow(pipes, 1, u8("DN50"));
    // The price column takes 4.85, while the weight beside it keeps its stored 5.17 despite the 99
    // that was set for it.
    EXPECT_EQ(pipes.text(3, dn50), u8("4.85"));
    EXPECT_EQ(pipes.text(2, dn50), u8("5.17"));
}
