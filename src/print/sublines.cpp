/*
 * Sets a SUB row's formula lines one under another, recording each line's top and height so its
 * units can stand level with them. A row is taken as a SUB table only when the unit has a break
 * and the formula has exactly as many breaks.
 */
#include "print/sublines.h"

#include "print/linebreaks.h"

#include <QFontMetricsF>

#include <algorithm>

namespace quantor {

StackedLines stackLines(const QFont& font, const QStringList& lines, double width, bool wraps) {
    const QFontMetricsF fm(font);
    StackedLines s;
    for (const QString& line : lines) {
        double h = fm.height();
        if (wraps && !line.isEmpty() && fm.horizontalAdvance(line) > width)
            h = fm.height() * qreal(wrappedLines(line, std::max(width, 1.0), font).size());
        s.tops.push_back(s.total);
        s.heights.push_back(h);
        s.total += h;
    }
    return s;
}

bool isSubTable(const QString& formula, const QString& unit) {
    return formula.startsWith(QStringLiteral("SUB")) && unit.contains(u'\n') &&
           formula.count(u'\n') == unit.count(u'\n');
}

} // namespace quantor
