#include "gui/sheetgrid/celltext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace quantor {

namespace {

// Lays the lines out from y = 0 and answers their total height.
qreal layLines(QTextLayout& layout, qreal width, bool wrap) {
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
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

bool fitsOneLine(const QString& display, const QFontMetrics& fm, int width, bool wrap) {
    return !CellText::isMultiLine(display) && (!wrap || fm.horizontalAdvance(display) <= width);
}

} // namespace

QString CellText::displayText(const QString& stored) {
    if (!stored.contains(u'\r') && !stored.contains(u'\n'))
        return stored;
    QString t = stored;
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    t.replace(u'\r', QChar::LineSeparator);
    t.replace(u'\n', QChar::LineSeparator);
    return t;
}

bool CellText::isMultiLine(const QString& display) { return display.contains(QChar::LineSeparator); }

int CellText::height(const QString& display, const QFont& font, int width, bool wrap) {
    const QFontMetrics fm(font);
    if (display.isEmpty() || fitsOneLine(display, fm, width, wrap))
        return fm.height();
    QTextLayout layout(display, font);
    return int(std::ceil(layLines(layout, width, wrap)));
}

qreal CellText::layoutHeight(const QString& line, const QFont& font, int width) {
    QTextLayout layout(line, font);
    return layLines(layout, width, true);
}

bool CellText::fits(const QString& display, const QFont& font, const QSize& room, bool wrap) {
    const QFontMetrics fm(font);
    if (!isMultiLine(display) && fm.horizontalAdvance(display) <= room.width())
        return fm.height() <= room.height() + 2 * VerticalPadding; // rows are one line high
    if (!wrap) {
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
    if (formats.isEmpty() && fitsOneLine(display, fm, rect.width(), wrap)) {
        Qt::Alignment a = alignment;
        QString shown = display;
        if (fm.horizontalAdvance(display) > rect.width()) {
            a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
            shown = fm.elidedText(display, Qt::ElideRight, rect.width());
        }
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(rect, int(a) | Qt::TextSingleLine, shown);
        return;
    }
    QTextLayout layout(display, font);
    layout.setFormats(formats);
    const qreal textHeight = layLines(layout, rect.width(), wrap);
    qreal top = rect.top();
    if (textHeight < rect.height()) {
        if (alignment & Qt::AlignBottom)
            top = rect.bottom() + 1 - textHeight;
        else if (alignment & Qt::AlignVCenter)
            top = rect.top() + (rect.height() - textHeight) / 2;
    }
    painter.save();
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
