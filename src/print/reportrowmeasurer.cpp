/*
 * Measures how tall a printed row must be. rowHeight walks the row's visible, non-empty cells and
 * widens each cell over the columns its merge reaches. It then asks textHeight for that text's
 * height in the report font and keeps the tallest, starting from the sheet's default height. The
 * merge index is built lazily and reused until the sheet changes, or its merged-range list's data
 * pointer or size changes.
 */
#include "print/reportrowmeasurer.h"

#include "engine/sheet/shownstyle.h"
#include "print/linebreaks.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace quantor {

// Only texts with a carriage return are copied. CRLF is replaced before lone CR, so "a\r\nb"
// becomes "a\nb" and not two breaks.
QString printedText(const QString& text) {
    if (!text.contains(u'\r'))
        return text;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

const MergeIndex& ReportRowMeasurer::merges(const Sheet& sheet) const {
    const QList<CellRange>& list = sheet.mergedRanges();
    if (!m_merges || m_mergesSheet != &sheet || m_mergesData != list.constData() ||
        m_mergesSize != list.size()) {
        m_merges = std::make_unique<MergeIndex>(sheet);
        m_mergesSheet = &sheet;
        m_mergesData = list.constData();
        m_mergesSize = list.size();
    }
    return *m_merges;
}

int ReportRowMeasurer::textHeight(const ReportFont& font, const QString& text, int width,
                                  bool wraps) const {
    const QFontMetricsF& fm = font.metrics;
    const QString t = printedText(text);
    qreal h = 0;
    // One line that fits, or never wraps, is one font height. Unwrapped text gets one height per
    // break plus one, so two breaks make three lines. Wrapped text counts the lines of
    // wrappedLines, at a width of at least 1.
    if (!t.contains(u'\n') && (!wraps || font.width(t) <= width)) {
        h = fm.height();
    } else if (!wraps) {
        h = fm.height() * qreal(t.count(u'\n') + 1);
    } else {
        h = fm.height() * qreal(wrappedLines(t, std::max(width, 1), font.font).size());
    }
    // Rounded up, then padded above and below: 13.2 becomes 14 + 2 = 16.
    return int(std::ceil(h)) + 2 * VerticalPadding;
}

int ReportRowMeasurer::rowHeight(const Sheet& sheet, int row) const {
    int needed = sheet.defaultRowHeight();
    // Fixed rows are measured from column 0; other rows skip the fixed columns.
    const int firstCol = row < sheet.fixedRows() ? 0 : sheet.fixedColumns();
    const MergeIndex& index = merges(sheet);
    for (int col = firstCol; col < sheet.columnCount(); ++col) {
        const QString& text = sheet.text(col, row);
        if (text.isEmpty() || sheet.isColumnHidden(col))
            continue;
        int width = sheet.columnWidth(col);
        if (!index.isEmpty()) {
            const int end = index.end(col, row);
            // A negative end skips the cell entirely; otherwise each visible column up to end adds
            // its width.
            if (end < 0)
                continue;
            for (int c = col + 1; c <= end; ++c)
                width += sheet.isColumnHidden(c) ? 0 : sheet.columnWidth(c);
        }
        if (width <= 0)
            continue;
        const CellStyle style = shownStyle(sheet, col, row);
        const ReportFont& font = m_fonts.entry(sheet, style.font);
        // The text's width leaves out HorizontalPadding on both sides.
        needed = std::max(needed, textHeight(font, text, width - 2 * HorizontalPadding,
                                             style.wraps()));
    }
    return needed;
}

} // namespace quantor
