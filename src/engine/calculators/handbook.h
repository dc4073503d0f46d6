#pragma once

#include "engine/calculators/handbookprices.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quantor {

// One table of the engineering handbook as the window shows it: a grid whose
// column 0 is a narrow empty column, caption rows on top (one or two, with
// merged captions as spans), data rows below, a one-line note and whether
// "计算(&S)" applies. Built on demand from the stored tables and formulas;
// values are texts as shown. Price columns hold the estimator's own figures
// (HandbookPrices): the only cells that can be edited.
struct HandbookTable {
    struct Span {
        int row, col, rows, cols;
        bool operator==(const Span&) const = default;
    };

    QString topic;
    int columnCount = 0;
    int captionRows = 1;
    QList<QStringList> cells; // every row has columnCount texts
    QList<Span> spans;
    QString note;
    bool calculable = false;
    // Columns of prices, what an empty price shows ("-" in the price lists,
    // nothing in the weight tables), and the data rows that head a part of
    // the table ("◆◆◆◆ 室外 ◆◆◆◆"), which hold no prices.
    QList<int> priceColumns;
    QString emptyPrice;
    QList<int> sectionRows;

    int rowCount() const { return int(cells.size()); }
    bool isPrice(int col, int row) const;
    // What a price is kept under: the topic, the row's name (after its
    // part's, "室外/硬聚氯乙烯管件(UPVC)") and the column's caption.
    HandbookPriceCell priceCell(int col, int row) const;
    QString text(int col, int row) const {
        return row >= 0 && row < cells.size() && col >= 0 && col < cells[row].size()
                   ? cells[row][col]
                   : QString();
    }
};

namespace handbook {

// "工程预算手册", the root of the topic tree.
QString rootTopic();
// The 21 topics in the tree's order.
QStringList topics();
// The table of a topic (exact text), its price cells as `prices` has them
// and otherwise as quoted; nothing for the root or an unknown text.
std::optional<HandbookTable> table(QStringView topic);
std::optional<HandbookTable> table(QStringView topic, const HandbookPrices& prices);

// The computed columns, for tests and the tables alike.
QString roundSteel(double d);                // kg/m, "0.000"
QString squareSteel(double d);               // kg/m, "0.000"
QString sheetWeight(double t, int decimals); // kg/m2
// Per 100 m of pipe, outer diameter D in mm, insulation thickness in mm
// ("-" for the volume at thickness 0).
QString insulationVolume(double D, double thickness);
QString paintedArea(double D, double thickness);

} // namespace handbook

} // namespace quantor
