/*
 * Draws one page of a layout scaled into the widget; setPage and setMarginsShown store a value and
 * schedule a repaint, and paintEvent reads the layout afresh on each paint.
 */
#include "gui/output/reportpageview.h"

#include "print/reportlayout.h"

#include <QPainter>

#include <algorithm>

namespace quantor {

ReportPageView::ReportPageView(const ReportLayout* layout, QWidget* parent)
    : QWidget(parent), m_layout(layout) {
    setMinimumSize(200, 280);
}

void ReportPageView::setPage(int page) {
    m_page = page;
    update();
}

void ReportPageView::setMarginsShown(bool shown) {
    m_margins = shown;
    update();
}

void ReportPageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!m_layout || m_layout->pageCount() == 0)
        return;
    const QSizeF paper = m_layout->paperSize();
    // This keeps a 10-pixel border on each side, and the smaller ratio keeps the whole page
    // visible: a 400×600 widget and a 210×297 paper give min(380/210, 580/297) ≈ 1.81. A widget
    // narrower than 20 pixels gives a negative scale.
    const double scale = std::min((width() - 20) / paper.width(), (height() - 20) / paper.height());
    if (scale <= 0)
        return;
    const QSizeF shown = paper * scale;
    p.translate((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    p.fillRect(QRectF(QPointF(0, 0), shown), Qt::white);
    p.scale(scale, scale);
    m_layout->paintPage(p, m_page);
    if (m_margins) {
        const QRectF m = m_layout->marginRect();
        // Width 0 is a cosmetic pen, so the lines stay one device pixel wide at any scale.
        p.setPen(QPen(Qt::blue, 0, Qt::DashLine));
        p.drawLine(QLineF(m.left(), 0, m.left(), paper.height()));
        p.drawLine(QLineF(m.right(), 0, m.right(), paper.height()));
        p.drawLine(QLineF(0, m.top(), paper.width(), m.top()));
        p.drawLine(QLineF(0, m.bottom(), paper.width(), m.bottom()));
    }
}

} // namespace quantor
