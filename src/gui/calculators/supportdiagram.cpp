/*
 * Draws a schematic pipe support scaled to the widget: a hatched ceiling, steel hung from it, a
 * circular pipe marked D, and a dashed measure marked h from the ceiling to the pipe centre.
 * setArm changes which steel is drawn and repaints only when the form actually changes. All
 * colours come from the widget's palette.
 */
#include "gui/calculators/supportdiagram.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

SupportDiagram::SupportDiagram(QWidget* parent) : QWidget(parent) {
    setObjectName(u"supportDiagram"_s);
    // The minimum size equals the size hint, 150 by 110.
    setMinimumSize(sizeHint());
}

void SupportDiagram::setArm(brackets::ArmForm arm) {
    if (m_arm == arm)
        return;
    m_arm = arm;
    update();
}

void SupportDiagram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Example at 150 by 110: r spans 8 to 142 across and 8 to 102 down, giving ceiling 16, pipeY
    // about 69.1, radius about 15 and cx 75.
    const QRectF r = QRectF(rect()).adjusted(8, 8, -8, -8);
    const double ceiling = r.top() + 8;
    const double pipeY = r.top() + r.height() * 0.65;
    const double radius = r.height() * 0.16;
    const double cx = r.center().x();

    // Ceiling with its hatching.
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.drawLine(QPointF(r.left(), ceiling), QPointF(r.right(), ceiling));
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    for (double x = r.left(); x < r.right(); x += 8)
        p.drawLine(QPointF(x, ceiling), QPointF(x + 6, ceiling - 6));

    // The steel: hangers from the ceiling and the bar under the pipe.
    p.setPen(QPen(palette().color(QPalette::WindowText), 3));
    const double bar = pipeY + radius + 2;
    // Double puts a post 12 pixels outside each side of the pipe, joined by a bar under it; any
    // other form draws one post on the left, with the bar running to just past the pipe.
    if (m_arm == brackets::ArmForm::Double) {
        const double left = cx - radius - 12, right = cx + radius + 12;
        p.drawLine(QPointF(left, ceiling), QPointF(left, bar));
        p.drawLine(QPointF(right, ceiling), QPointF(right, bar));
        p.drawLine(QPointF(left - 6, bar), QPointF(right + 6, bar));
    } else {
        const double post = cx - radius - 12;
        p.drawLine(QPointF(post, ceiling), QPointF(post, bar));
        p.drawLine(QPointF(post, bar), QPointF(cx + radius + 4, bar));
    }

    // The pipe and the measures.
    p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
    p.setBrush(palette().color(QPalette::Button));
    p.drawEllipse(QPointF(cx, pipeY), radius, radius);
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(cx - radius, pipeY - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
               u"D"_s);
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    const double measure = r.right() - 10;
    p.drawLine(QPointF(measure, ceiling), QPointF(measure, pipeY));
    p.drawLine(QPointF(cx + radius, pipeY), QPointF(measure + 4, pipeY));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QPointF(measure + 2, (ceiling + pipeY) / 2 + 4), u"h"_s);
}

} // namespace quantor
