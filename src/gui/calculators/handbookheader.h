#pragma once

#include <QHeaderView>
#include <QList>
#include <QStringList>

namespace quantor {

struct HandbookTable;

// The caption rows of a handbook table drawn as the horizontal header of
// the table's own view: one or two rows, a caption spanning the columns it
// heads. Being the view's header, it moves with the view's columns at
// every width and scroll position; a spanned caption is drawn over the
// sections it covers, slice by slice.
class HandbookHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit HandbookHeader(QWidget* parent = nullptr);

    void setCaptions(const HandbookTable& table);
    int captionRows() const { return int(m_captions.size()); }

    // The caption cell at a point of the header's viewport: its text and its
    // first column, or nothing between captions. Drawing uses the same.
    struct Cell {
        int row = -1, col = -1, rows = 1, cols = 1;
        QString text;
    };
    Cell cellAt(int row, int logicalColumn) const;
    Cell cellAtPoint(const QPoint& at) const;
    // Where a caption cell is drawn, in the viewport's coordinates.
    QRect cellRect(const Cell& cell) const;
    // The width the caption of a cell needs, its padding included.
    int captionWidth(const Cell& cell) const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    int rowHeight(int row) const;
    int rowTop(int row) const;

    QList<QStringList> m_captions; // [row][column]
    QList<Cell> m_spans;
};

} // namespace quantor
