#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quantor {

// The pages of the painting and insulation window: outer diameters of pipes
// by nominal size, an open page for seamless pipe (the estimator types the
// diameters) and the heat-emitting area of cast-iron radiators per section.
// The texts are kept as shown ("17.0" keeps its zero).
struct PaintingPage {
    enum Kind { Pipe, Radiator };

    QString caption;
    Kind kind = Pipe;
    int rowCount = 0; // including the caption row
    QStringList captions;
    QList<int> columnWidths;
    QList<QPair<QString, QString>> rows; // label, reference value
    bool valuesReadOnly = true;
};

namespace painting {

QList<PaintingPage> pages();

enum class Quantity { AreaBeforeInsulation, AreaAfterInsulation, ProtectiveLayerVolume };

// One filled row: the length in metres (pipes) or the number of sections
// (radiators), and the outer diameter in mm or the area per section.
struct Entry {
    QString amount;
    QString reference;
};

// The sum over the entries of a page, rows whose amount is empty skipped:
// pipes by the handbook's insulation formulas (m2 or m3), radiators as
// sections × area per section (m2). Nothing when an entry is not a number, is
// negative or the result is out of reach; `badRow` then holds its index.
std::optional<long double> total(PaintingPage::Kind kind, const QList<Entry>& entries,
                                 Quantity quantity, const QString& thickness,
                                 int* badRow = nullptr);

} // namespace painting

} // namespace quantor
