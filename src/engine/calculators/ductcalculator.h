#pragma once

#include "engine/calculators/calculatorrows.h"

#include <QList>
#include <QString>

namespace quantor {

// The duct calculator's inputs, as typed (texts are converted by the
// calculation: a size that is not a number counts as 0).
struct RectangularDuct {
    QString material = QStringLiteral("镀锌钢板");
    QString sideA, sideB;                     // mm
    QString lengthFormula;                    // m, may carry [remarks]
    QString thickness = QStringLiteral("20"); // insulation, mm
    bool perimeterInName = true;
    bool painting = false;
    bool insulation = false;
};

struct RoundDuct {
    QString material = QStringLiteral("镀锌钢板");
    QString diameter; // mm
    QString lengthFormula;
    QString thickness = QStringLiteral("20");
    bool painting = false;
    bool insulation = false;
};

// The rows a duct makes (area, then painting and insulation when asked),
// or the message that says why there are none.
struct DuctRows {
    QList<CalculatorRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Pure calculations: they neither write nor show anything.
DuctRows ductRows(const RectangularDuct& duct);
DuctRows ductRows(const RoundDuct& duct);

} // namespace quantor
