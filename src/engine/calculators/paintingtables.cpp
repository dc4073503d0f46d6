/*
 * Defines the pages of the painting and insulation calculator and the sum over a page's typed
 * entries. pages builds five pages. Three pipe pages pair a size with a fixed outer diameter, the
 * seamless page leaves the diameter to be typed, and the radiator page pairs a model with its area
 * per piece. total takes a page's entries with the chosen quantity and insulation thickness. It
 * returns the summed quantity, or nothing with the failing row reported through badRow.
 */
#include "engine/calculators/paintingtables.h"

#include "engine/sheet/numberformat.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace quantor::painting {

namespace {

// The pairing stops at the shorter list, so an extra label or value is dropped.
QList<QPair<QString, QString>> pairs(const QStringList& labels, const QStringList& values) {
    QList<QPair<QString, QString>> out;
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i)
        out.push_back({labels[i], values[i]});
    return out;
}

// Every page built here has a rowCount one larger than its number of listed rows.
PaintingPage pipePage(const QString& caption, int rowCount, const QStringList& sizes,
                      const QStringList& outer) {
    PaintingPage p;
    p.caption = caption;
    p.rowCount = rowCount;
    p.captions = {u"管径"_s, u"长度(m)"_s, u"外径(mm)"_s};
    p.columnWidths = {60, 100, 100};
    p.rows = pairs(sizes, outer);
    return p;
}

} // namespace

QList<PaintingPage> pages() {
    QList<PaintingPage> out;
    out.push_back(pipePage(u"焊接钢管"_s, 13,
                           {u"DN10"_s, u"DN15"_s, u"DN20"_s, u"DN25"_s, u"DN32"_s, u"DN40"_s,
                            u"DN50"_s, u"DN70"_s, u"DN80"_s, u"DN100"_s, u"DN125"_s, u"DN150"_s},
                           {u"17.0"_s, u"21.3"_s, u"26.8"_s, u"33.5"_s, u"42.3"_s, u"48.0"_s,
                            u"60.0"_s, u"75.0"_s, u"88.5"_s, u"114.0"_s, u"140.0"_s, u"165.0"_s}));

    // Seamless pipe comes in too many wall sizes for a fixed list: the
    // estimator types each outer diameter beside its length.
    PaintingPage seamless;
    seamless.caption = u"无缝钢管"_s;
    seamless.rowCount = 11;
    seamless.captions = {u"序号"_s, u"长度(m)"_s, u"外径(mm)"_s, QString()};
    seamless.columnWidths = {40, 100, 100};
    // Rows 1 to 10 carry an empty diameter, and valuesReadOnly below lets it be typed.
    for (int i = 1; i <= 10; ++i)
        seamless.rows.push_back({QString::number(i), QString()});
    seamless.valuesReadOnly = false;
    out.push_back(seamless);

    out.push_back(pipePage(
        u"给水铸铁管"_s, 15,
        {u"DN50"_s, u"DN70"_s, u"DN100"_s, u"DN125"_s, u"DN150"_s, u"DN200"_s, u"DN250"_s,
         u"DN300"_s, u"DN350"_s, u"DN400"_s, u"DN450"_s, u"DN500"_s, u"DN600"_s, u"DN700"_s},
        {u"68"_s, u"93"_s, u"118"_s, u"143"_s, u"169"_s, u"220"_s, u"271.6"_s, u"322.8"_s, u"374"_s,
         u"425.6"_s, u"476.8"_s, u"528"_s, u"630.8"_s, u"733"_s}));
    out.push_back(pipePage(u"排水铸铁管"_s, 7,
                           {u"DN50"_s, u"DN70"_s, u"DN100"_s, u"DN125"_s, u"DN150"_s, u"DN200"_s},
                           {u"60"_s, u"85"_s, u"110"_s, u"137"_s, u"162"_s, u"214"_s}));

    PaintingPage radiators;
    radiators.caption = u"铸铁散热片"_s;
    // Radiator entries hold a piece count against an area per piece, so total multiplies the two
    // instead of using pipe formulas.
    radiators.kind = PaintingPage::Radiator;
    radiators.rowCount = 11;
    radiators.captions = {u"型号"_s, u"片数"_s, u"散热面积(m2/片)"_s};
    radiators.columnWidths = {200, 100, 100};
    radiators.rows =
        pairs({u"TZY2-6-5(8)(柱翼700)"_s, u"TZY2-5-5(8)(柱翼600)"_s, u"TZY2-3-5(8)(柱翼800)"_s,
               u"四柱813型"_s, u"TZ4-6-5(8)(四柱760)"_s, u"TZ4-5-5(8)(四柱660)"_s,
               u"TZ4-3-5(8)(四柱660)"_s, u"YZ2-5-5(8)(M132型)"_s, u"TC0.28/5-4(6)长翼型(大60型)"_s,
               u"TC0.28/5-4(6)长翼型(小60型)"_s},
              {u"0.412"_s, u"0.337"_s, u"0.18"_s, u"0.28"_s, u"0.235"_s, u"0.2"_s, u"0.13"_s,
               u"0.24"_s, u"1.17"_s, u"0.8"_s});
    out.push_back(radiators);
    return out;
}

std::optional<long double> total(PaintingPage::Kind kind, const QList<Entry>& entries,
                                 Quantity quantity, const QString& thickness, int* badRow) {
    // The handbook's insulation formulas per metre of pipe, D and δ in metres.
    const std::optional<long double> t = parseNumber(thickness);
    // Radiators and bare-pipe area ignore the thickness, even when its text does not parse.
    const bool needsThickness =
        kind == PaintingPage::Pipe && quantity != Quantity::AreaBeforeInsulation;
    // A badRow of -1 points at the thickness or the total rather than at an entry row.
    if (needsThickness && (!t || *t < 0 || *t > 10000)) {
        if (badRow)
            *badRow = -1;
        return std::nullopt;
    }
    // Millimetres become metres: 50 becomes 0.05.
    const long double s = needsThickness ? *t / 1000 : 0;
    long double sum = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // A row with no amount is skipped whatever its reference holds.
        if (entries[i].amount.trimmed().isEmpty())
            continue;
        const std::optional<long double> amount = parseNumber(entries[i].amount);
        const std::optional<long double> ref = parseNumber(entries[i].reference);
        if (!amount || !ref || *amount < 0 || *ref < 0 || !std::isfinite(*amount) ||
            !std::isfinite(*ref)) {
            if (badRow)
                *badRow = int(i);
            return std::nullopt;
        }
        if (kind == PaintingPage::Radiator) {
            sum += *amount * *ref;
            continue;
        }
        const long double D = *ref / 1000;
        constexpr long double Pi = 3.14159265358979323846L;
        switch (quantity) {
        // Outer diameter 60 mm over 10 m gives π × 0.06 × 10 ≈ 1.885 m2.
        case Quantity::AreaBeforeInsulation:
            sum += Pi * D * *amount;
            break;
        case Quantity::AreaAfterInsulation:
            // Without insulation the painted surface is the pipe's own.
            sum += (s == 0 ? Pi * D : Pi * (D + 2 * s + 0.1L * s + 0.0032L + 0.005L)) * *amount;
            break;
        case Quantity::ProtectiveLayerVolume:
            // For D 0.06 and s 0.05: π × 0.11165 × 0.05165 ≈ 0.0181 m3 per metre, so 0.181 m3 over
            // 10 m. A thickness of 0 gives 0.
            sum += Pi * (D + s + 0.033L * s) * (s + 0.033L * s) * *amount;
            break;
        }
    }
    // A sum that is not finite or above 1e15 is refused as a whole, with no row to blame.
    if (!std::isfinite(sum) || sum > 1e15L) {
        if (badRow)
            *badRow = -1;
        return std::nullopt;
    }
    return sum;
}

} // namespace quantor::painting
