#include "gui/settings/keyboardstate.h"

#include "gui/sheetgrid/sheetgrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace quantor {

namespace {

// The editor of a sheet cell, when `o` is one.
QPlainTextEdit* cellEditor(QObject* o) {
    auto* edit = qobject_cast<QPlainTextEdit*>(o);
    if (!edit)
        return nullptr;
    for (QWidget* w = edit->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<SheetGrid*>(w))
            return edit;
    return nullptr;
}

} // namespace

KeyboardState::KeyboardState(std::function<void(const QString&)> show, QObject* parent,
                             const QString& ledFolder)
    : QObject(parent), m_show(std::move(show)), m_ledFolder(ledFolder), m_poll(new QTimer(this)) {
    qApp->installEventFilter(this);
    m_poll->setInterval(1000);
    connect(m_poll, &QTimer::timeout, this, &KeyboardState::refresh);
    m_poll->start();
    refresh();
}

bool KeyboardState::ledOn(const QString& folder, const QString& suffix) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (!name.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        QFile f(dir.filePath(name) + QStringLiteral("/brightness"));
        if (f.open(QIODevice::ReadOnly) && f.read(16).trimmed().toInt() > 0)
            return true;
    }
    return false;
}

QString KeyboardState::text() const {
    QStringList parts;
    if (m_caps)
        parts.append(QStringLiteral("大写"));
    if (m_num)
        parts.append(QStringLiteral("数字"));
    parts.append(m_overwrite ? QStringLiteral("改写") : QStringLiteral("插入"));
    return parts.join(u' ');
}

void KeyboardState::refresh() {
    m_caps = ledOn(m_ledFolder, QStringLiteral("::capslock"));
    m_num = ledOn(m_ledFolder, QStringLiteral("::numlock"));
    const QString t = text();
    if (t != m_shown) {
        m_shown = t;
        m_show(t);
    }
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            if (QPlainTextEdit* edit = cellEditor(watched)) {
                m_overwrite = !m_overwrite;
                edit->setOverwriteMode(m_overwrite);
                refresh();
                return true;
            }
        } else if (key->key() == Qt::Key_CapsLock || key->key() == Qt::Key_NumLock) {
            QTimer::singleShot(50, this, &KeyboardState::refresh); // after the LED follows
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (QPlainTextEdit* edit = cellEditor(watched))
            edit->setOverwriteMode(m_overwrite);
    }
    return false;
}

} // namespace quantor
