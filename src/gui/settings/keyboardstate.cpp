/*
 * Keeps the status bar's keyboard panel text current. An application-wide event filter watches the
 * lock keys, the Insert key and focus changes, while a one-second timer and the app becoming
 * active read the lock keys again through a reader that can be replaced. Every change ends in
 * showText, which passes text to the `show` callback only when it differs from the last text
 * shown. The insert mode is this object's own flag, pushed into each sheet cell editor when it
 * gains focus and when Insert is pressed inside one.
 */
#include "gui/settings/keyboardstate.h"

#include "gui/settings/x11lockkeys.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace quantor {

namespace {

// The sheet `o` belongs to: the grid itself or a widget of its cell editor.
SheetGrid* sheetOf(QObject* o) {
    // Walks up the parent chain, so a cell editor nested at any depth inside a SheetGrid still
    // counts as part of it; a non-widget gives null at once.
    for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
        if (auto* grid = qobject_cast<SheetGrid*>(w))
            return grid;
    return nullptr;
}

// The editor of a sheet cell, when `o` is one.
QPlainTextEdit* cellEditor(QObject* o) {
    auto* edit = qobject_cast<QPlainTextEdit*>(o);
    return edit && sheetOf(edit) ? edit : nullptr;
}

} // namespace

KeyboardState::KeyboardState(std::function<void(const QString&)> show, QObject* parent)
    : QObject(parent), m_show(std::move(show)), m_readLocks(systemLockKeys()),
      m_poll(new QTimer(this)) {
    // Filtering the whole application sees lock keys and Insert whatever widget has the focus,
    // without each sheet passing them on.
    qApp->installEventFilter(this);
    m_poll->setInterval(1000);
    connect(m_poll, &QTimer::timeout, this, &KeyboardState::refresh);
    m_poll->start();
    // Reads once at construction so the panel has text before the first tick.
    refresh();
}

QString KeyboardState::panelText(std::optional<LockKeys> locks, bool overwrite) {
    QStringList parts;
    if (locks && locks->caps)
        parts.append(QStringLiteral("大写"));
    if (locks && locks->num)
        parts.append(QStringLiteral("数字"));
    parts.append(overwrite ? QStringLiteral("改写") : QStringLiteral("插入"));
    return parts.join(u' ');
}

LockKeyReader KeyboardState::systemLockKeys() {
    return [] {
        if (std::optional<LockKeys> x11 = x11LockKeys())
            return x11;
        return ledLockKeys(QStringLiteral("/sys/class/leds"));
    };
}

std::optional<LockKeys> KeyboardState::ledLockKeys(const QString& folder) {
    const QDir dir(folder);
    std::optional<LockKeys> out;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const bool caps = name.endsWith(u"::capslock", Qt::CaseInsensitive);
        if (!caps && !name.endsWith(u"::numlock", Qt::CaseInsensitive))
            continue;
        // Finding any lock LED makes the answer present even when all are dark, so the panel then
        // shows both keys as off rather than hiding them.
        if (!out)
            out = LockKeys{};
        QFile f(dir.filePath(name) + QStringLiteral("/brightness"));
        // A file that cannot be opened or holds no positive number reads as unlit; OR-ing keeps a
        // key on once any of its LEDs is lit, so a capslock LED at "1" and another at "0" still
        // give caps on.
        const bool lit = f.open(QIODevice::ReadOnly) && f.read(16).trimmed().toInt() > 0;
        (caps ? out->caps : out->num) |= lit;
    }
    return out;
}

void KeyboardState::setLockKeyReader(LockKeyReader read) {
    m_readLocks = std::move(read);
    refresh();
}

void KeyboardState::refresh() {
    m_locks = m_readLocks();
    showText();
}

void KeyboardState::showText() {
    const QString t = text();
    // Comparing with m_shown keeps repeated refreshes, such as the timer's, from calling `show`
    // with unchanged text.
    if (t != m_shown) {
        m_shown = t;
        m_show(t);
    }
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!watched->isWidgetType())
            break; // the same key comes to the widget with the focus next
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter sees a key event for each widget it is delivered to, so a lock key may
        // refresh more than once; showText absorbs the repeats.
        if (key->key() == Qt::Key_CapsLock || key->key() == Qt::Key_NumLock) {
            refresh();
            QTimer::singleShot(100, this, &KeyboardState::refresh); // LEDs follow a little later
        } else if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Insert &&
                   key->modifiers() == Qt::NoModifier && sheetOf(watched)) {
            m_overwrite = !m_overwrite;
            if (QPlainTextEdit* edit = cellEditor(watched))
                edit->setOverwriteMode(m_overwrite);
            showText();
            // Returning true consumes the press, so no widget further along receives this Insert.
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // An editor focused after a toggle takes up the current mode here, which is how every
        // editor follows the one flag.
        if (QPlainTextEdit* edit = cellEditor(watched))
            edit->setOverwriteMode(m_overwrite);
        break;
    case QEvent::ApplicationStateChange:
        if (watched == qApp)
            refresh();
        break;
    default: break;
    }
    return false;
}

} // namespace quantor
