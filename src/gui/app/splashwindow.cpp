/*
 * A borderless, always-on-top start-up window of fixed size, centred on the primary screen, that
 * paints its own gradient, accent bar and texts. showAndWait() blocks the caller for at least
 * ShowMilliseconds while still handling events, so the window gets painted before the main
 * window's creation takes over.
 */
#include "gui/app/splashwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace quantor {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(480, 260);
    // Moves the window's centre onto the centre of the screen's available area; with no primary
    // screen it stays where Qt puts it.
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::showAndWait() {
    show();
    QElapsedTimer t;
    t.start();
    // Each pass handles pending events, including the window's first paint, until 200 ms have gone
    // by since show().
    while (t.elapsed() < ShowMilliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, ShowMilliseconds);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The gradient runs top to bottom over the full height, from y 0 to y 260.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
    g.setColorAt(1, QColor(0x0b, 0x2a, 0x4a));
    p.fillRect(rect(), g);
    p.setPen(QColor(0xff, 0xd8, 0x6b));
    // A 6 x 64 bar at x 36, y 64, left of the texts that start at x 56.
    p.fillRect(QRect(36, 64, 6, 64), QColor(0xff, 0xd8, 0x6b));
    QFont title = font();
    title.setPointSize(24);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // 56 + 420 reaches x 476, inside the 480-wide window.
    p.drawText(QRect(56, 56, 420, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("禾木安装算量软件"));
    QFont sub = font();
    sub.setPointSize(11);
    p.setFont(sub);
    p.setPen(QColor(0xcf, 0xdd, 0xee));
    p.drawText(QRect(56, 100, 420, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("给排水 · 采暖 · 通风空调 · 电气  工程量计算"));
    p.drawText(QRect(56, 210, 380, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("V2.96  正在启动……"));
}

} // namespace quantor
