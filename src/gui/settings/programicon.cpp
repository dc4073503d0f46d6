/*
 * Paints the program's icon in code at any square size and gathers several sizes into one QIcon.
 * All geometry is in fractions of the size, so each pixmap is drawn afresh rather than scaled from
 * one image.
 */
#include "gui/settings/programicon.h"

#include <QPainter>
#include <QPainterPath>

namespace quantor {

// A blue tile with a ruler-like white bar and the character 算.
QImage programIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.18, s * 0.18);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(0x3b, 0x82, 0xd6));
    g.setColorAt(1, QColor(0x1c, 0x4e, 0x96));
    p.fillPath(tile, g);
    p.fillRect(QRectF(s * 0.16, s * 0.74, s * 0.68, s * 0.08), QColor(0xff, 0xd2, 0x4a));
    // Five ticks at 0.16, 0.32, 0.48, 0.64 and 0.80 of the width stand on top of the bar, whose
    // top edge lies at 0.74.
    for (int i = 0; i <= 4; ++i)
        p.fillRect(QRectF(s * (0.16 + i * 0.16), s * 0.68, s * 0.03, s * 0.06),
                   QColor(0xff, 0xd2, 0x4a));
    QFont f;
    f.setPixelSize(int(s * 0.5));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, s * 0.06, s, s * 0.62), Qt::AlignCenter, QStringLiteral("算"));
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

} // namespace quantor
