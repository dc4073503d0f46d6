/*
 * Turns typed run lengths into kilograms of support steel. Each page method reads its texts
 * through typedNumber, counts supports with horizontalSupports or verticalSupports, and multiplies
 * that count by the steel length of one support and by a weight per metre from the bracket tables.
 * m_angle and m_rod outlive each call. A page that finds no table entry for its choice therefore
 * reuses the weights the previous calculation left. weightText formats a finished total.
 */
#include "engine/calculators/bracketcalculator.h"

#include "engine/calculators/calculatornumbers.h"
#include "engine/sheet/numberformat.h"

#include <cmath>

namespace quantor {

using brackets::ArmForm;

// D/2000 is half the outer diameter in metres. Example: a double arm at D = 57 and h = 0.6 gives
// (0.6285 × 2 + 0.2) + (0.057 + 0.1) = 1.614 m. A single arm at D = 45 and h = 0.6 gives 0.6 +
// 0.0225 + 0.06 = 0.6825 m.
long double BracketCalculator::supportLength(ArmForm arm, long double D, long double h) {
    if (arm == ArmForm::Double)
        return ((h + D / 2000) * 2 + 0.2L) + (D / 1000 + 0.1L);
    return h + D / 2000 + 0.05L + 0.01L;
}

// The negated comparisons also turn a NaN into 0. A run of length 0 still counts one support.
// Example: 10 m at a spacing of 4.5 gives floor(3.22) = 3.
long double BracketCalculator::horizontalSupports(long double length, long double spacing) {
    if (!(length >= 0) || !(spacing > 0))
        return 0;
    return std::floor(length / spacing + 1);
}

// Two supports per whole storey, so a run shorter than one storey counts none. Example: 7 m at a
// storey height of 3 gives 2 × 2 = 4.
long double BracketCalculator::verticalSupports(long double length, long double storeyHeight) {
    if (!(length >= 0) || !(storeyHeight > 0))
        return 0;
    return 2 * std::floor(length / storeyHeight);
}

QString BracketCalculator::weightText(long double kg) {
    // Beyond a million tonnes the figure is a typing mistake, not a weight.
    if (!std::isfinite(kg) || std::fabs(kg) > 1e9L)
        return QStringLiteral("数值过大");
    return formatNumber(kg, NumberPattern(3));
}

long double BracketCalculator::pipeRun(const PipeRun& run) {
    // An empty steel keeps the weight the last calculation left.
    if (!run.steel.isEmpty())
        m_angle = brackets::kgPerMetre(run.steel);
    // The steel is set before the diameter is checked, so an unknown diameter still changes
    // m_angle while returning 0.
    const brackets::PipeSize* pipe = brackets::pipeSize(run.diameter);
    if (!pipe)
        return 0;
    const long double h = typedNumber(run.ceilingDistance, 0.6L);
    const long double n = horizontalSupports(typedNumber(run.length, 0), pipe->spacing);
    // The arm form comes from the run, not from the pipe table. Example: DN40 over 10 m with a
    // double arm, h = 0.6 and 角钢∠40×4 gives 3 × 1.59 × 2.422 ≈ 11.553 kg.
    return n * supportLength(run.arm, pipe->outerDiameter, h) * m_angle;
}

long double BracketCalculator::pipeSet(const QList<Lengths>& rows, const QString& ceilingDistance,
                                       const QString& storeyHeight) {
    const long double h = typedNumber(ceilingDistance, 0.6L);
    const long double H = typedNumber(storeyHeight, 0);
    long double total = 0;
    const auto pipes = brackets::pipeSizes();
    for (size_t i = 0; i < pipes.size(); ++i) {
        const brackets::PipeSize& pipe = pipes[i];
        // m_angle is set for every table pipe, even past the last given row. After the loop it
        // therefore holds the weight of the last pipe in the table.
        m_angle = brackets::kgPerMetre(pipe.angleSteel);
        if (qsizetype(i) >= rows.size())
            continue;
        const long double each = supportLength(pipe.arm, pipe.outerDiameter, h) * m_angle;
        const Lengths& r = rows[qsizetype(i)];
        // An empty text adds nothing. A text that is not a number reads as 0, which still counts
        // one horizontal support.
        if (!r.horizontal.isEmpty())
            total += horizontalSupports(typedNumber(r.horizontal, 0), pipe.spacing) * each;
        if (!r.vertical.isEmpty())
            total += verticalSupports(typedNumber(r.vertical, 0), H) * each;
    }
    return total;
}

long double BracketCalculator::trays(const QList<TrayRow>& rows, const QString& ceilingDistance,
                                     TraySupport type) {
    const long double h =
        typedNumber(ceilingDistance, type == TraySupport::RodHanger ? 0.6L : 0.1L);
    constexpr long double Spacing = 2; // trays are supported every 2 m both ways
    long double total = 0;
    for (const TrayRow& r : rows) {
        const long double B = typedNumber(r.width, 100);
        // Only whole widths below a million are looked up, so int(B) cannot overflow. Any other
        // width, or one absent from the table, keeps the previous weights but still uses B in the
        // formulas.
        if (B == std::floor(B) && std::fabs(B) < 1e6L) {
            if (const brackets::TraySize* tray = brackets::traySize(int(B))) {
                m_angle = brackets::kgPerMetre(tray->angleSteel);
                m_rod = brackets::kgPerMetre(tray->rod);
            }
        }
        const long double width = B / 1000;
        if (type == TraySupport::RodHanger) {
            if (!r.horizontal.isEmpty())
                total += ((width + 0.1L + 0.1L) * m_angle + (h + 0.05L) * 2 * m_rod) *
                         horizontalSupports(typedNumber(r.horizontal, 0), Spacing);
        } else {
            if (!r.horizontal.isEmpty())
                total += (width + 0.1L + ((h + 0.05L) * 2 + 0.2L)) * m_angle *
                         horizontalSupports(typedNumber(r.horizontal, 0), Spacing);
            // Vertical tray runs are counted like horizontal ones, one support every 2 m plus one;
            // the storey height plays no part.
            if (!r.vertical.isEmpty())
                total += (width + 0.1L + 0.2L + 0.2L) * m_angle *
                         horizontalSupports(typedNumber(r.vertical, 0), Spacing);
        }
    }
    return total;
}

} // namespace quantor
