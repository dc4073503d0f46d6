#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

namespace quantor {

// Whether Caps Lock and Num Lock are on.
struct LockKeys {
    bool caps = false;
    bool num = false;
    bool operator==(const LockKeys&) const = default;
};

// Reads the lock keys; none when the system cannot tell.
using LockKeyReader = std::function<std::optional<LockKeys>()>;

// The keyboard panel of the status bar: "大写" while Caps Lock is on,
// "数字" while Num Lock is on, then "插入" or "改写", the program's own
// insert mode, which the Insert key switches while a sheet or its cell
// editor has the focus; every cell editor follows the mode. The lock keys
// are read from the X server's keyboard extension, or where there is none
// from the keyboard LEDs the kernel lists under /sys/class/leds; when
// neither tells, the two are not shown. They are read again after a lock
// key typed into the program, when the program becomes active, and every
// second (for a lock key typed into another program).
class KeyboardState : public QObject {
    Q_OBJECT
public:
    // `show` receives the panel's text whenever it changes.
    KeyboardState(std::function<void(const QString&)> show, QObject* parent);

    static QString panelText(std::optional<LockKeys> locks, bool overwrite);
    // The X server's indicators when the program runs on X11, else the LEDs.
    static LockKeyReader systemLockKeys();
    // The lock LEDs of `folder` (as /sys/class/leds): each key is on when any
    // of its LEDs is lit; none when the folder lists no lock LED.
    static std::optional<LockKeys> ledLockKeys(const QString& folder);

    bool overwrite() const { return m_overwrite; }
    QString text() const { return panelText(m_locks, m_overwrite); }
    void refresh(); // reads the lock keys again
    // Where the lock keys are read (tests stand in for the system); reads them.
    void setLockKeyReader(LockKeyReader read);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText();

    std::function<void(const QString&)> m_show;
    LockKeyReader m_readLocks;
    QTimer* m_poll;
    std::optional<LockKeys> m_locks;
    bool m_overwrite = false;
    QString m_shown;
};

} // namespace quantor
