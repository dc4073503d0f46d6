/*
 * Text helpers for the calculation: trimming by code point, splitting a cell into lines, and
 * reading a divisor from a unit's leading digits.
 */
#include "engine/calc/sheettext.h"

namespace quantor {

QStringView trimmedView(QStringView text) {
    qsizetype b = 0, e = text.size();
    // Every code point up to the space, control characters included, counts as blank.
    while (b < e && text[b].unicode() <= u' ')
        ++b;
    while (e > b && text[e - 1].unicode() <= u' ')
        --e;
    return text.mid(b, e - b);
}

QStringList cellLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A trailing line break adds no empty last line: "a\n" gives ["a"], and "a\n\nb" gives ["a",
    // "", "b"].
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

int unitDivisor(QStringView unit) {
    // "100" is tested first because "100m" also starts with "10".
    if (unit.startsWith(u"100"))
        return 100;
    if (unit.startsWith(u"10"))
        return 10;
    return 1;
}

} // namespace quantor
