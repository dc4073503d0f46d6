/*
 * Replaces the toolkit's disabled-icon pixmap with a pale, half-transparent grey copy, and all
 * other modes pass through. install puts this proxy over the current style at most once.
 */
#include "gui/settings/disablediconstyle.h"

#include <QApplication>
#include <QImage>

namespace quantor {

DisabledIconStyle::DisabledIconStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

QPixmap DisabledIconStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                               const QStyleOption* option) const {
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    // Grey, lightened and half transparent: black lines read as a pale shadow.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Greys map into 112..255: black becomes 112, mid grey 128 becomes 112 + 18304/255 =
            // 183, and white stays 255. An alpha of 255 becomes 127.
            const int grey = 112 + qGray(line[x]) * 143 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    QPixmap out = QPixmap::fromImage(image);
    // This keeps a high-DPI pixmap at its logical size.
    out.setDevicePixelRatio(pixmap.devicePixelRatio());
    return out;
}

void DisabledIconStyle::install() {
    // Without this check, each call would stack another proxy over the last.
    if (qobject_cast<DisabledIconStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new DisabledIconStyle(QApplication::style()->name()));
}

} // namespace quantor
