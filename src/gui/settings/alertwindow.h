#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace quantor {

// The main window's notice: caption "禾木提醒", a text, "升级" and a close
// button, in the lower right corner of its parent. It closes by itself
// ten seconds after it is shown and deletes itself when closed.
class AlertWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int LifeMs = 10000;

    AlertWindow(const QString& text, QWidget* parent);
    QString text() const;

signals:
    void upgradeClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_text;
    QTimer* m_life;
};

} // namespace quantor
