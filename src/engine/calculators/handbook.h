#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quantor {

// One table of the engineering handbook as the window shows it: a grid whose
// column 0 is a narrow empty column, caption rows on top (one or two, with
// merged captions as spans), data rows below, a one-line note and whether
// "计算(&S)" applies. Built on demand from the stored tables and formulas;
// values are texts as shown.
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

    int rowCount() const { return int(cells.size()); }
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
// The table of a topic (exact text); nothing for the root or an unknown text.
std::optional<HandbookTable> table(QStringView topic);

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
