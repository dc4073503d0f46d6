/*
 * Draws a handbook table's caption rows inside the horizontal header of its view. setCaptions
 * copies the caption texts and spans. cellAt resolves any row and column to the span covering it
 * or to the plain caption there. Every measure, from row heights and tops to section widths, and
 * every painted piece is derived from cellAt. Heights and tops are recomputed on each call rather
 * than cached, so they follow the current captions and font.
 */
#include "gui/calculators/handbookheader.h"

#include "engine/calculators/handbook.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

namespace quantor {

namespace {

constexpr int Padding = 8; // around a caption's text, as the toolkit's header leaves

int lineCount(const QString& text) {
    return int(text.count(u'\n')) + 1;
}

} // namespace

HandbookHeader::HandbookHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(16); // the narrow leading column
}

void HandbookHeader::setCaptions(const HandbookTable& table) {
    m_captions.clear();
    m_spans.clear();
    // value() yields an empty list for a row the table lacks, so such a caption row is simply
    // blank.
    for (int row = 0; row < table.captionRows; ++row)
        m_captions.push_back(table.cells.value(row));
    for (const HandbookTable::Span& s : table.spans)
        m_spans.push_back({s.row, s.col, s.rows, s.cols, table.text(s.col, s.row)});
    // updateGeometry makes the view ask for the new height, and update repaints the captions.
    updateGeometry();
    viewport()->update();
}

HandbookHeader::Cell HandbookHeader::cellAt(int row, int logicalColumn) const {
    // Spans are tried first, so any cell under a span answers with the whole span and its top-left
    // position.
    for (const Cell& s : m_spans)
        if (row >= s.row && row < s.row + s.rows && logicalColumn >= s.col &&
            logicalColumn < s.col + s.cols)
            return s;
    // Outside the caption rows the answer is the default Cell, with row -1 and no text.
    if (row < 0 || row >= captionRows())
        return {};
    return {row, logicalColumn, 1, 1, m_captions[row].value(logicalColumn)};
}

HandbookHeader::Cell HandbookHeader::cellAtPoint(const QPoint& at) const {
    const int col = logicalIndexAt(at.x());
    if (col < 0)
        return {};
    // The row is the one whose top and the next row's top enclose y; a point below the last row
    // gives nothing.
    for (int row = 0; row < captionRows(); ++row)
        if (at.y() >= rowTop(row) && at.y() < rowTop(row + 1))
            return cellAt(row, col);
    return {};
}

QRect HandbookHeader::cellRect(const Cell& cell) const {
    int width = 0;
    for (int col = cell.col; col < cell.col + cell.cols; ++col)
        width += sectionSize(col);
    // For a span over two columns of 80 and 60 pixels, the rectangle starts at the first column's
    // viewport position and is 140 wide.
    return {sectionViewportPosition(cell.col), rowTop(cell.row), width,
            rowTop(cell.row + cell.rows) - rowTop(cell.row)};
}

int HandbookHeader::captionWidth(const Cell& cell) const {
    int width = 0;
    for (const QString& line : cell.text.split(u'\n'))
        width = std::max(width, fontMetrics().horizontalAdvance(line));
    return width + 2 * Padding;
}

int HandbookHeader::rowHeight(int row) const {
    // Lines of the captions that stay in this row; one spanning rows has
    // the height of all of them.
    int lines = 1;
    // Only captions that stay in this row count. A two-line caption sets the height to 2 ×
    // lineSpacing + 8, while one spanning rows is left out.
    for (int col = 0; col < m_captions.value(row).size(); ++col) {
        const Cell c = cellAt(row, col);
        if (c.rows == 1)
            lines = std::max(lines, lineCount(c.text));
    }
    return lines * fontMetrics().lineSpacing() + Padding;
}

int HandbookHeader::rowTop(int row) const {
    int top = 0;
    for (int r = 0; r < row; ++r)
        top += rowHeight(r);
    return top;
}

QSize HandbookHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // At least one line tall, even before any captions are set.
    size.setHeight(std::max(rowTop(captionRows()), fontMetrics().lineSpacing() + Padding));
    return size;
}

QSize HandbookHeader::sectionSizeFromContents(int logicalIndex) const {
    int width = 0;
    for (int row = 0; row < captionRows(); ++row) {
        const Cell c = cellAt(row, logicalIndex);
        // Captions spanning columns are left out, so a section is only as wide as its own
        // single-column captions.
        if (c.cols == 1)
            width = std::max(width, captionWidth(c));
    }
    return {width, sizeHint().height()};
}

void HandbookHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    // Each section draws its own slice of a spanned caption: whole, at every scroll position.
    painter->setClipRect(rect, Qt::IntersectClip);
    for (int row = 0; row < captionRows();) {
        const Cell c = cellAt(row, logicalIndex);
        QStyleOptionHeader option;
        initStyleOption(&option);
        // cellRect supplies the span's full horizontal extent in viewport coordinates, shifted
        // down to this section's top.
        option.rect = cellRect(c).translated(0, rect.top());
        option.section = logicalIndex;
        option.text = c.text;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        // Jumps past the rows a span covers, so a caption spanning two rows is drawn once per
        // section.
        row = c.row + c.rows;
    }
    painter->restore();
}

} // namespace quantor
