/*
 * Builds the budget handbook's reference tables when asked. table() checks the topic against
 * topics(), and build() hands it to a builder. The builder sets caption rows and fills data rows,
 * either from stored text or from weights computed here. It also records merged captions, a note,
 * and the columns that hold prices. The overload taking HandbookPrices then replaces each price
 * cell with the user's value, found by the cell's topic, row name and column caption from
 * priceCell. Computed figures go through fixedDecimals. Each call builds a fresh table.
 */
#include "engine/calculators/handbook.h"

#include "engine/calculators/calculatornumbers.h"
#include "engine/calculators/handbookdata.h"
#include "engine/calculators/handbookprices.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace quantor {
namespace handbook {

namespace {

// Multiplied by a circumference or area in metres, this gives the figure for 100 m of pipe.
constexpr double HundredPi = 314.1592653589; // π × 100 m of pipe

// Ten thicknesses, each taking a V and an S column in the insulation tables. Together with the
// empty column and the size column, that is the 22 columns of the seamless table.
const QList<double> InsulationThicknesses = {0, 20, 30, 40, 50, 60, 70, 80, 90, 100};

QString insulationNote() {
    return u"钢管V体积公式=100×π×(D+δ+δ×3.3%)×(δ+δ×3.3%) 其中D:管外径δ:保温厚度 "
           u"S公式=100×π×(D + 2δ+ 2δ×5% + 2d1 + 3d2)其中：2d1=0.0032m  3d2=0.005m"_s;
}

// A table with one caption row: column 0 empty, captions from column 1.
HandbookTable simpleTable(const QString& topic, const QStringList& captions,
                          const QString& note = {}) {
    HandbookTable t;
    t.topic = topic;
    // Column 0 stays empty, so captions start at 1 and the count is one more than the captions.
    t.columnCount = int(captions.size()) + 1;
    t.cells.push_back(QStringList{QString()} + captions);
    t.note = note;
    return t;
}

// Example: in a five-column table, {"a", "b"} becomes {"", "a", "b", "", ""}. Extra cells beyond
// columnCount are cut.
void addRow(HandbookTable& t, QStringList cells) {
    cells.prepend(QString());
    while (cells.size() < t.columnCount)
        cells.push_back(QString());
    cells.resize(t.columnCount);
    t.cells.push_back(cells);
}

// Stored rows: one a line, cells separated by "|".
void addStored(HandbookTable& t, const QString& data) {
    // SkipEmptyParts drops blank lines only; a line holding just "|" still makes a row of empty
    // cells.
    for (const QString& line : data.split(u'\n', Qt::SkipEmptyParts))
        addRow(t, line.split(u'|'));
}

// Ascending sizes in mm: every whole size from 3 to 38, then the listed ones, then steps of 10
// within 140–220 and 240–300, then 320. That is 79 sizes.
QList<double> roundSteelSizes() {
    QList<double> d;
    for (int i = 3; i <= 38; ++i)
        d.push_back(i);
    d += {40, 42, 45, 48, 50, 52, 55,  56,  58,  60,  63,  65,  68,
          70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125, 130};
    for (int i = 140; i <= 220; i += 10)
        d.push_back(i);
    for (int i = 240; i <= 300; i += 10)
        d.push_back(i);
    d.push_back(320);
    return d;
}

const QStringList ThinSheets = {u"0.2"_s, u"0.25"_s, u"0.3"_s, u"0.35"_s, u"0.4"_s,  u"0.45"_s,
                                u"0.5"_s, u"0.55"_s, u"0.6"_s, u"0.7"_s,  u"0.75"_s, u"0.8"_s,
                                u"0.9"_s, u"1.0"_s,  u"1.1"_s, u"1.2"_s,  u"1.3"_s,  u"1.4"_s,
                                u"1.5"_s, u"1.6"_s,  u"1.8"_s, u"2.0"_s,  u"2.2"_s,  u"2.5"_s,
                                u"2.8"_s, u"3.0"_s,  u"3.2"_s, u"3.5"_s,  u"3.8"_s,  u"4.0"_s};

const QList<double> Plates = {4.5, 5,  5.5, 6,  7,  8,  9,   10,  11,  12,  13,  14,  15, 16, 17,
                              18,  19, 20,  21, 22, 23, 24,  25,  26,  27,  28,  29,  30, 32, 34,
                              36,  38, 40,  42, 44, 46, 48,  50,  52,  54,  55,  56,  58, 60, 65,
                              70,  75, 80,  85, 90, 95, 100, 110, 120, 130, 140, 150, 160};

const QStringList PipeSizes12 = {u"DN15"_s,  u"DN20"_s,  u"DN25"_s,  u"DN32"_s,
                                 u"DN40"_s,  u"DN50"_s,  u"DN65"_s,  u"DN80"_s,
                                 u"DN100"_s, u"DN125"_s, u"DN150"_s, u"DN200"_s};

// Fifteen significant digits with trailing zeros dropped: 4.5 shows "4.5" and 20 shows "20".
QString number(double v) {
    return QString::number(v, 'g', 15);
}

// The two caption rows of the insulation tables from column `first`.
void insulationCaptions(HandbookTable& t, int first) {
    // Thickness i takes columns first + 2i and first + 2i + 1. Example: with first = 2, 20 mm
    // takes 4 and 5. Its caption spans both columns, over V and S in the second caption row.
    for (int i = 0; i < InsulationThicknesses.size(); ++i) {
        const int col = first + 2 * i;
        t.cells[0][col] = u"厚"_s + number(InsulationThicknesses[i]) + u"mm"_s;
        t.cells[1][col] = u"V体积"_s;
        t.cells[1][col + 1] = u"S面积"_s;
        t.spans.push_back({0, col, 1, 2});
    }
}

// The row must already have first + 20 cells, since every thickness writes two of them.
void insulationValues(QStringList& row, int first, double D) {
    for (int i = 0; i < InsulationThicknesses.size(); ++i) {
        row[first + 2 * i] = insulationVolume(D, InsulationThicknesses[i]);
        row[first + 2 * i + 1] = paintedArea(D, InsulationThicknesses[i]);
    }
}

HandbookTable seamlessInsulation(const QString& topic) {
    HandbookTable t;
    t.topic = topic;
    t.columnCount = 22;
    t.captionRows = 2;
    // Both caption rows are made at full width so the captions can be written by index.
    t.cells = {QStringList(22), QStringList(22)};
    t.cells[0][1] = u"管径(mm)"_s;
    t.spans.push_back({0, 1, 2, 1});
    insulationCaptions(t, 2);
    for (double D :
         {20, 25, 32, 38, 45, 57, 60, 76, 89, 108, 133, 159, 219, 245, 273, 325, 377, 426}) {
        QStringList row(22);
        row[1] = number(D);
        insulationValues(row, 2, D);
        t.cells.push_back(row);
    }
    t.note = insulationNote();
    return t;
}

HandbookTable weldedInsulation(const QString& topic) {
    HandbookTable t;
    t.topic = topic;
    t.columnCount = 23;
    t.captionRows = 2;
    t.cells = {QStringList(23), QStringList(23)};
    t.cells[0][1] = u"直径(mm)"_s;
    t.cells[0][2] = u"管径(mm)"_s;
    t.spans += {{0, 1, 2, 1}, {0, 2, 2, 1}};
    insulationCaptions(t, 3);
    const struct {
        const char16_t* size;
        const char16_t* outer;
    } pipes[] = {{u"DN15", u"21.3"},   {u"DN20", u"26.8"},  {u"DN25", u"33.5"},
                 {u"DN32", u"42.3"},   {u"DN40", u"48.0"},  {u"DN50", u"60.0"},
                 {u"DN70", u"75.5"},   {u"DN80", u"88.5"},  {u"DN100", u"114.0"},
                 {u"DN125", u"140.0"}, {u"DN150", u"165.0"}};
    for (const auto& p : pipes) {
        QStringList row(23);
        row[1] = QString::fromUtf16(p.size);
        row[2] = QString::fromUtf16(p.outer);
        // The figures come from the outer diameter read back from its text, so DN15 uses 21.3.
        insulationValues(row, 3, row[2].toDouble());
        t.cells.push_back(row);
    }
    t.note = insulationNote();
    return t;
}

HandbookTable gasPipeTable(const QString& topic) {
    HandbookTable t;
    t.topic = topic;
    t.columnCount = 8;
    t.captionRows = 2;
    t.cells = {QStringList{QString(), u"公称口径"_s, QString(), u"外径\n(mm)"_s, u"普通管"_s,
                           QString(), u"加厚管"_s, QString()},
               QStringList{QString(), u"mm"_s, u"\"(英寸)"_s, QString(), u"壁厚(mm)"_s, u"Kg/m"_s,
                           u"壁厚(mm)"_s, u"Kg/m"_s}};
    // Spans join 公称口径 over its mm and inch columns, 外径 over both caption rows, and each
    // wall-thickness group over its two columns.
    t.spans += {{0, 1, 1, 2}, {0, 3, 2, 1}, {0, 4, 1, 2}, {0, 6, 1, 2}};
    addStored(t, handbookdata::gasPipes());
    return t;
}

HandbookTable pipeWeights(const QString& topic, const QString& data, const QString& note = {}) {
    HandbookTable t = simpleTable(
        topic, {u"管径"_s, u"理论重量(Kg/m)"_s, u"市场价(元/kg)"_s, u"单价(元/m)"_s, u"备注"_s},
        note);
    addStored(t, data);
    // Columns 3 and 4 are the market price and unit price captions, since column 0 is empty.
    t.priceColumns = {3, 4};
    return t;
}

// A price list: its prices are all the user's, "-" where there is none.
HandbookTable priceList(const QString& topic, const QStringList& captions, const QString& note,
                        const QString& data) {
    HandbookTable t = simpleTable(topic, captions, note);
    addStored(t, data);
    // Every caption column from 2 onward except 备注 holds prices; column 1 is the name. Example:
    // the fittings captions give columns 2 and 3.
    for (int col = 2; col <= int(captions.size()); ++col)
        if (captions[col - 1] != u"备注"_s)
            t.priceColumns.push_back(col);
    t.emptyPrice = u"-"_s;
    // Rows whose name begins with ◆ are section headings. isPrice leaves them out, and priceCell
    // uses them as a prefix for the rows below.
    for (int row = t.captionRows; row < t.rowCount(); ++row)
        if (t.text(1, row).startsWith(u'◆'))
            t.sectionRows.push_back(row);
    return t;
}

HandbookTable fittings(const QString& topic, const QString& data) {
    return priceList(topic, {u"管径"_s, u"室外管件单价(元)"_s, u"室内管件单价(元)"_s, u"备注"_s},
                     topic + u"价格"_s, data);
}

// Matches the topic text exactly. An unknown one gives a default table, but table() calls this
// only for names in topics(), so each name there needs a branch here.
HandbookTable build(const QString& topic) {
    if (topic == u"圆钢、方钢"_s) {
        HandbookTable t =
            simpleTable(topic, {u"规格(mm)"_s, u"圆钢(Kg/m)"_s, u"方钢(Kg/m)"_s, u"备注"_s},
                        u"圆钢每M2重量=0.00617×直径×直径    方钢每M2重量=0.00785×边宽×边宽"_s);
        for (double d : roundSteelSizes())
            addRow(t, {number(d), roundSteel(d), squareSteel(d)});
        return t;
    }
    if (topic == u"等边角钢"_s) {
        HandbookTable t =
            simpleTable(topic, {u"型号"_s, u"边宽(b)-边宽(b)-边厚(d)"_s, u"Kg/m"_s, u"备注"_s},
                        u"等边角钢重量=0.00785×厚度mm×(2×宽度mm-厚度mm)"_s);
        addStored(t, handbookdata::equalAngles());
        return t;
    }
    if (topic == u"不等边角钢"_s) {
        HandbookTable t =
            simpleTable(topic, {u"型号"_s, u"长边宽(b)-短边宽(b)-边厚(d)"_s, u"Kg/m"_s});
        addStored(t, handbookdata::unequalAngles());
        return t;
    }
    if (topic == u"槽钢"_s) {
        HandbookTable t = simpleTable(topic, {u"型号"_s, u"高度(h)-腿宽(b)-腰厚(d)"_s, u"Kg/m"_s},
                                      u"公式=0.00785×厚度mm×[高度mm + 3.26(宽度mm-厚度mm)].text"_s);
        addStored(t, handbookdata::channels());
        return t;
    }
    if (topic == u"工字钢"_s) {
        HandbookTable t = simpleTable(topic, {u"型号"_s, u"高度(h)-腿宽(b)-腰厚(d)"_s, u"Kg/m"_s});
        addStored(t, handbookdata::ibeams());
        return t;
    }
    if (topic == u"薄钢板"_s) {
        HandbookTable t =
            simpleTable(topic, {u"厚度"_s, u"Kg/m2"_s, u"市场价(元/kg)"_s, u"单价(元/m)"_s},
                        u"公式=7.85×厚度mm"_s);
        for (const QString& s : ThinSheets)
            addRow(t, {s, sheetWeight(s.toDouble(), 3)});
        t.priceColumns = {3, 4};
        t.calculable = true;
        return t;
    }
    if (topic == u"中厚钢板"_s) {
        HandbookTable t = simpleTable(
            topic, {u"厚度"_s, u"Kg/m2"_s, u"市场价(元/kg)"_s, u"单价(元/m)"_s, u"备注"_s},
            u"公式=7.85×厚度mm"_s);
        for (double s : Plates)
            addRow(t, {number(s), sheetWeight(s, 2)});
        t.priceColumns = {3, 4};
        t.calculable = true;
        return t;
    }
    if (topic == u"常用水煤气钢管"_s)
        return gasPipeTable(topic);
    if (topic == u"镀锌钢管"_s)
        return pipeWeights(topic, handbookdata::galvanisedPipes());
    if (topic == u"焊接钢管"_s)
        return pipeWeights(topic, handbookdata::weldedPipes(),
                           u"公式=0.02466×厚度mm×(外径mm - 厚度mm)"_s);
    if (topic == u"无缝钢管"_s) {
        HandbookTable t = simpleTable(
            topic, {u"规格"_s, u"理论重量(Kg/m)"_s, u"市场价(元/kg)"_s, u"单价(元/m)"_s},
            u"公式=0.02466×厚度mm×(外径mm - 厚度mm)"_s);
        addStored(t, handbookdata::seamlessPipes());
        t.priceColumns = {3, 4};
        return t;
    }
    if (topic == u"钢塑复合管"_s)
        return pipeWeights(topic, handbookdata::steelPlasticPipes(),
                           u"钢塑复合管每米重量相对于镀锌钢管增加 3%"_s);
    if (topic == u"常用型钢"_s) {
        HandbookTable t = simpleTable(topic, {u"材料名称"_s, u"单位"_s, u"理论重量(Kg/m)"_s,
                                              u"市场价(元/Kg)"_s, u"单价(元/m)"_s});
        addStored(t, handbookdata::commonSections());
        t.priceColumns = {4, 5};
        t.calculable = true;
        return t;
    }
    if (topic == u"无缝钢管绝热刷油"_s)
        return seamlessInsulation(topic);
    if (topic == u"焊接钢管绝热刷油"_s)
        return weldedInsulation(topic);
    if (topic == u"材料重量公式"_s) {
        HandbookTable t = simpleTable(topic, {u"材料名称"_s, u"计算公式"_s, u"备注"_s});
        addStored(t, handbookdata::materialFormulas());
        // With one caption row, cells[1] is the first data row and column 3 is 备注. The stored data
        // must give at least one row.
        t.cells[1][3] =
            u"D2为直径的平方\nGm为每米重量(kg/m)\nGm2为每平米重量(kg/m2)\nD为直径或管外径(mm)\n"
            u"b为宽度(mm)\nh为高度(mm)\nδ为厚度(mm)"_s;
        return t;
    }
    if (topic == u"常用材料密度"_s) {
        HandbookTable t = simpleTable(topic, {u"材料名称"_s, u"密度(g/cm3)"_s, u"备注"_s});
        addStored(t, handbookdata::densities());
        return t;
    }
    if (topic == u"室内外镀锌钢管管件"_s)
        return fittings(topic, handbookdata::galvanisedFittings());
    if (topic == u"室内外焊接钢管管件"_s)
        return fittings(topic, handbookdata::weldedFittings());
    if (topic == u"铸铁排水管管件"_s)
        return priceList(topic,
                         {u"管径"_s, u"室内排水铸铁管件单价(元)"_s, u"柔性抗震铸铁管件单价(元)"_s},
                         u"铸铁排水管管件价格"_s, handbookdata::castIronFittings());
    if (topic == u"塑料管件信息价"_s)
        // The last size is DN150: a second "DN125" would leave its prices without a size.
        return priceList(topic,
                         {u"管材名称"_s, u"DN15"_s, u"DN20"_s, u"DN25"_s, u"DN30"_s, u"DN40"_s,
                          u"DN50"_s, u"DN70"_s, u"DN80"_s, u"DN100"_s, u"DN125"_s, u"DN150"_s},
                         u"塑料管件信息价－单位：元/个"_s, handbookdata::plasticFittings());
    // Reached only for a topic with no branch above.
    return {};
}

} // namespace

QString rootTopic() {
    return u"工程预算手册"_s;
}

// Twenty-one topics, in the order they are listed; each has a branch in build().
QStringList topics() {
    return {u"圆钢、方钢"_s,
            u"等边角钢"_s,
            u"不等边角钢"_s,
            u"槽钢"_s,
            u"工字钢"_s,
            u"薄钢板"_s,
            u"中厚钢板"_s,
            u"常用水煤气钢管"_s,
            u"镀锌钢管"_s,
            u"焊接钢管"_s,
            u"无缝钢管"_s,
            u"钢塑复合管"_s,
            u"常用型钢"_s,
            u"无缝钢管绝热刷油"_s,
            u"焊接钢管绝热刷油"_s,
            u"材料重量公式"_s,
            u"常用材料密度"_s,
            u"室内外镀锌钢管管件"_s,
            u"室内外焊接钢管管件"_s,
            u"铸铁排水管管件"_s,
            u"塑料管件信息价"_s};
}

// The check is an exact, whole-text match against topics().
std::optional<HandbookTable> table(QStringView topic) {
    const QString t = topic.toString();
    if (!topics().contains(t))
        return std::nullopt;
    return build(t);
}

std::optional<HandbookTable> table(QStringView topic, const HandbookPrices& prices) {
    std::optional<HandbookTable> t = table(topic);
    if (!t)
        return t;
    // Only cells isPrice accepts are replaced. A price the user has not set leaves the handbook's
    // own value or emptyPrice.
    for (int row = t->captionRows; row < t->rowCount(); ++row)
        for (int col : std::as_const(t->priceColumns))
            if (t->isPrice(col, row))
                if (const std::optional<QString> own = prices.find(t->priceCell(col, row)))
                    t->cells[row][col] = *own;
    return t;
}

// Example: d = 10 gives 0.00617 × 100 = "0.617".
QString roundSteel(double d) {
    return fixedDecimals(0.00617L * d * d, 3);
}
// Example: d = 10 gives 0.00785 × 100 = "0.785".
QString squareSteel(double d) {
    return fixedDecimals(0.00785L * d * d, 3);
}
QString sheetWeight(double t, int decimals) {
    return fixedDecimals(7.85L * t, decimals);
}

QString insulationVolume(double D, double thickness) {
    // With no insulation there is no volume, so the cell shows "-".
    if (thickness == 0)
        return u"-"_s;
    const long double d = D / 1000.0L, s = thickness / 1000.0L;
    // Example: D = 57 and δ = 20 give 314.159 × 0.07766 × 0.02066 ≈ 0.504, shown as "0.50".
    return fixedDecimals(HundredPi * (d + s + 0.033L * s) * (s + 0.033L * s), 2);
}

QString paintedArea(double D, double thickness) {
    const long double d = D / 1000.0L, s = thickness / 1000.0L;
    if (thickness == 0)
        return fixedDecimals(HundredPi * d, 2);
    // 0.1 × s is 2δ × 5%; 0.0032 and 0.005 are the 2d1 and 3d2 of the note. Example: D = 57 and δ
    // = 20 give 314.159 × 0.1072 ≈ "33.68".
    return fixedDecimals(HundredPi * (d + 2 * s + 0.1L * s + 0.0032L + 0.005L), 2);
}

} // namespace handbook

bool HandbookTable::isPrice(int col, int row) const {
    // Caption rows, rows past the end, columns outside priceColumns and section headings are all
    // refused.
    return row >= captionRows && row < rowCount() && priceColumns.contains(col) &&
           !sectionRows.contains(row);
}

HandbookPriceCell HandbookTable::priceCell(int col, int row) const {
    QString part;
    // sectionRows are in ascending order, so the last heading above the row wins. Example: a
    // heading "◆X" above a row named Y gives the name "X/Y".
    for (int r : sectionRows)
        if (r < row)
            part = text(1, r).remove(u'◆').trimmed() + u'/';
    // The column is named by its lowest caption. When that cell is empty, as under a caption
    // spanning both rows, the top caption is used.
    const QString below = text(col, captionRows - 1);
    return {topic, part + text(1, row), below.isEmpty() ? text(col, 0) : below};
}

} // namespace quantor
