/*
 * Turns stored cell text into display text, measures it and paints it. Line ends become
 * QChar::LineSeparator; when wrapping, wrapped inserts more separators where lineStarts breaks a
 * line, so the grid breaks where the printed report does. A single line that fits goes through
 * QFontMetrics and drawText; anything else through a QTextLayout laid out by layLines. height,
 * fits and draw all choose between the two ways through fitsOneLine.
 */
#include "gui/sheetgrid/celltext.h"

#include "print/linebreaks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace quantor {

namespace {

// `display` with a line separator wherever the printed report's rule wraps
// it at `width`; `formats`, when given, follow their characters.
QString wrapped(const QString& display, const QFont& font, qreal width,
                QList<QTextLayout::FormatRange>* formats = nullptr) {
    std::vector<qsizetype> breaks; // in `display`
    qsizetype from = 0;
    for (const QString& line : display.split(QChar::LineSeparator)) {
        // lineStarts answers where each continuation line starts; a width below 1 is raised to 1.
        for (qsizetype start : lineStarts(line, std::max<qreal>(width, 1), font))
            breaks.push_back(from + start);
        // The extra 1 skips the separator that split removed, keeping offsets in `display`.
        from += line.size() + 1;
    }
    if (breaks.empty())
        return display;
    QString out = display;
    // Inserting from the last break backwards leaves the earlier offsets valid.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it)
        out.insert(*it, QChar::LineSeparator);
    if (formats) {
        auto moved = [&](qsizetype i) {
            // Each position moves right by the number of breaks at or before it. With breaks {3},
            // a range with start 2 and length 2 gets start 2, and its last character, 3, becomes
            // 4, so the length becomes 3 and also covers the inserted separator.
            return i + (std::upper_bound(breaks.begin(), breaks.end(), i) - breaks.begin());
        };
        for (QTextLayout::FormatRange& f : *formats) {
            const qsizetype end = f.start + f.length;
            f.start = int(moved(f.start));
            f.length = f.length > 0 ? int(moved(end - 1) + 1 - f.start) : 0;
        }
    }
    return out;
}

// Lays the lines out from y = 0 and answers their total height. Lines were
// broken before (see wrapped), so the layout itself never wraps.
qreal layLines(QTextLayout& layout, qreal width) {
    QTextOption option;
    // NoWrap because the breaks are already in the text; the layout must not add its own.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// A line whose whole width fits is painted as it is; any other goes through
// the line breaks (which may still find that it fits).
bool fitsOneLine(const QString& display, const QFont& font, int width, bool wrap) {
    // Without wrap, any single line takes the plain path even when too wide; draw then elides it.
    return !CellText::isMultiLine(display) &&
           (!wrap || QFontMetricsF(font).horizontalAdvance(display) <= width);
}

} // namespace

QString CellText::displayText(const QString& stored) {
    if (!stored.contains(u'\r') && !stored.contains(u'\n'))
        return stored;
    QString t = stored;
    // "\r\n" is replaced first so the pair gives one separator, not two: "a\r\nb" becomes a,
    // separator, b.
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    t.replace(u'\r', QChar::LineSeparator);
    t.replace(u'\n', QChar::LineSeparator);
    return t;
}

bool CellText::isMultiLine(const QString& display) { return display.contains(QChar::LineSeparator); }

int CellText::height(const QString& display, const QFont& font, int width, bool wrap) {
    const QFontMetrics fm(font);
    if (display.isEmpty() || fitsOneLine(display, font, width, wrap))
        return fm.height();
    // Without wrap, the only breaks are the separators displayText already put in.
    QTextLayout layout(wrap ? wrapped(display, font, width) : display, font);
    return int(std::ceil(layLines(layout, width)));
}

qreal CellText::layoutHeight(const QString& line, const QFont& font, int width) {
    QTextLayout layout(wrapped(line, font, width), font);
    return layLines(layout, width);
}

int CellText::lineCount(const QString& line, const QFont& font, int width) {
    // The first line plus one per break lineStarts finds.
    return int(lineStarts(line, std::max(width, 1), font).size()) + 1;
}

bool CellText::fits(const QString& display, const QFont& font, const QSize& room, bool wrap) {
    const QFontMetrics fm(font);
    if (!isMultiLine(display) && fm.horizontalAdvance(display) <= room.width())
        return fm.height() <= room.height() + 2 * VerticalPadding; // rows are one line high
    if (!wrap) {
        // Without wrap a line wider than the room cannot be broken, so it fails before any height
        // is measured.
        for (const QString& line : display.split(QChar::LineSeparator))
            if (fm.horizontalAdvance(line) > room.width())
                return false;
    }
    return height(display, font, room.width(), wrap) <= room.height() + 2 * VerticalPadding;
}

void CellText::draw(QPainter& painter, const QRect& rect, const QString& display, const QFont& font,
                    const QColor& colour, Qt::Alignment alignment, bool wrap,
                    const QList<QTextLayout::FormatRange>& formats) {
    if (display.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QFontMetrics fm(font);
    // Format ranges need a QTextLayout, so formatted text always takes the layout path, even a
    // single line.
    if (formats.isEmpty() && fitsOneLine(display, font, rect.width(), wrap)) {
        Qt::Alignment a = alignment;
        QString shown = display;
        if (fm.horizontalAdvance(display) > rect.width()) {
            // An elided line is left-aligned so its start shows rather than its end.
            a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
            shown = fm.elidedText(display, Qt::ElideRight, rect.width());
        }
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(rect, int(a) | Qt::TextSingleLine, shown);
        return;
    }
    QList<QTextLayout::FormatRange> shownFormats = formats;
    // The format ranges are moved with the inserted separators so they stay on their characters.
    QTextLayout layout(wrap ? wrapped(display, font, rect.width(), &shownFormats) : display, font);
    layout.setFormats(shownFormats);
    const qreal textHeight = layLines(layout, rect.width());
    qreal top = rect.top();
    // Vertical alignment applies only when the text is shorter than the cell; taller text starts
    // at the top. rect.bottom() + 1 is the cell's lower edge, since QRect's bottom is its last
    // pixel row.
    if (textHeight < rect.height()) {
        if (alignment & Qt::AlignBottom)
            top = rect.bottom() + 1 - textHeight;
        else if (alignment & Qt::AlignVCenter)
            top = rect.top() + (rect.height() - textHeight) / 2;
    }
    painter.save();
    // save and restore keep the clip and pen from reaching the caller's later painting.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(colour);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal lineTop = top + line.y();
        // Past the first line, a line that would be cut off is left out.
        if (lineTop > rect.bottom() || (i > 0 && lineTop + line.height() > rect.bottom() + 2))
            break;
        if (lineTop + line.height() < rect.top())
            continue;
        // A line wider than the cell starts at its left edge, whatever the alignment.
        const qreal spare = rect.width() - line.naturalTextWidth();
        qreal left = rect.left();
        if (spare > 0) {
            if (alignment & Qt::AlignRight)
                left += spare;
            else if (alignment & Qt::AlignHCenter)
                left += spare / 2;
        }
        line.draw(&painter, QPointF(left, top)); // the line adds its own y
    }
    painter.restore();
}

} // namespace quantor
