/*
 * Builds an always-on-top tool window with wrapped text and two buttons. Showing it places it near
 * its parent's lower right corner and starts a single-shot timer whose timeout closes it, and
 * closing it by any path deletes it.
 */
#include "gui/settings/alertwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace quantor {

AlertWindow::AlertWindow(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_text(new QLabel(text, this)),
      m_life(new QTimer(this)) {
    setWindowTitle(QStringLiteral("禾木提醒"));
    setObjectName(QStringLiteral("alert"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    // The text is plain, so any markup in the message is shown as written.
    m_text->setTextFormat(Qt::PlainText);
    auto* upgrade = new QPushButton(QStringLiteral("升级"), this);
    upgrade->setObjectName(QStringLiteral("upgrade"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(upgrade, &QPushButton::clicked, this, [this] {
        emit upgradeClicked();
        // The signal is emitted before the close that deletes the window.
        this->close();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(upgrade);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    setFixedWidth(320);
    m_life->setSingleShot(true);
    m_life->setInterval(LifeMs);
    connect(m_life, &QTimer::timeout, this, &QWidget::close);
}

QString AlertWindow::text() const { return m_text->text(); }

void AlertWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sizing comes first so that height() counts the wrapped lines. With a parent whose geometry
    // ends at x 1279 and y 799 and a 320×100 window, it moves to (943, 651).
    adjustSize();
    if (QWidget* p = parentWidget()) {
        const QRect r = p->geometry();
        move(r.right() - width() - 16, r.bottom() - height() - 48);
    }
    // The timer restarts on every show, so the time counts from the latest one.
    m_life->start();
}

} // namespace quantor
