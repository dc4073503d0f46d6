#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the next modal window to open; exec() runs its own event
// loop, so the window is looked for from a timer. Gives up after a generous
// thirty seconds, so that a loaded machine does not leave a dialog open.
inline void onNextModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(30000);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (w)
            act(w);
    });
    timer->start();
}
