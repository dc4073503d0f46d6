#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace quantor {

// The keyboard panel of the status bar: "大写" while caps lock is on,
// "数字" while num lock is on (read from the keyboard LEDs the kernel lists
// under /sys/class/leds; where there are none the two are not shown), and
// "插入" or "改写", which the Insert key switches while a cell editor has
// the focus; every cell editor opened afterwards follows the mode.
class KeyboardState : public QObject {
    Q_OBJECT
public:
    // `show` receives the panel's text whenever it changes.
    KeyboardState(std::function<void(const QString&)> show, QObject* parent,
                  const QString& ledFolder = QStringLiteral("/sys/class/leds"));

    bool overwrite() const { return m_overwrite; }
    QString text() const;
    void refresh(); // reads the LEDs again

    // Whether any LED of `folder` whose name ends in `suffix` is lit.
    static bool ledOn(const QString& folder, const QString& suffix);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_show;
    QString m_ledFolder;
    QTimer* m_poll;
    bool m_caps = false;
    bool m_num = false;
    bool m_overwrite = false;
    QString m_shown;
};

} // namespace quantor
