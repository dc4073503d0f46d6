#pragma once

#include "engine/calculators/brackettables.h"

#include <QList>
#include <QString>

namespace quantor {

// The bracket calculator's arithmetic, one object per calculator window.
// Inputs are the texts as typed; a text that is not a number falls back
// (distance to the ceiling 0.6, lengths and storey height 0, tray width 100).
// The weights per metre in use belong to the whole calculator: each page sets
// them from its own choice, and one that sets nothing (no steel chosen, a tray
// width outside the table) uses what the last calculation left. Results in kg.
// Negative lengths count no supports, a storey height of 0 or less counts no
// vertical supports. Nothing here fails; weightText() shows an absurd
// (infinite) result as a notice instead of a number.
class BracketCalculator {
public:
    enum class TraySupport { RodHanger, AngleSteel };

    struct PipeRun {
        QString diameter = QStringLiteral("DN40");
        QString steel; // empty: none chosen
        QString length;
        QString ceilingDistance = QStringLiteral("0.6");
        brackets::ArmForm arm = brackets::ArmForm::Double;
    };
    struct Lengths {
        QString horizontal, vertical;
    };
    struct TrayRow {
        QString width;
        QString horizontal, vertical;
    };

    // Page "管道支架": one pipe run.
    long double pipeRun(const PipeRun& run);
    // Page "管道支架II": rows in the order of the pipe table (missing rows are
    // empty).
    long double pipeSet(const QList<Lengths>& rows, const QString& ceilingDistance,
                        const QString& storeyHeight);
    // Page "桥架支架".
    long double trays(const QList<TrayRow>& rows, const QString& ceilingDistance, TraySupport type);

    long double weightPerMetre() const { return m_angle; }

    // The steel length of one support in metres, for outer diameter D (mm)
    // hung h metres below the ceiling.
    static long double supportLength(brackets::ArmForm arm, long double D, long double h);
    static long double horizontalSupports(long double length, long double spacing);
    static long double verticalSupports(long double length, long double storeyHeight);
    // "0.###", or a notice when the figure is out of reach.
    static QString weightText(long double kg);

private:
    long double m_angle = 0; // kg/m of the angle steel (or chosen section)
    long double m_rod = 0;   // kg/m of the threaded rod
};

} // namespace quantor
