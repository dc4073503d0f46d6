#include "gui/app/commandkeyscope.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QToolBar>

#include <utility>

namespace quantor {

CommandKeyScope::CommandKeyScope(QWidget& main, QList<QAction*> actions)
    : QObject(&main), m_main(main), m_actions(std::move(actions)) {
    qApp->installEventFilter(this);
}

bool CommandKeyScope::reaches(const QWidget* target, const QWidget* main) {
    const QWidget* w = target ? target->window() : nullptr;
    // Menus, drop-down lists and floating toolbars are windows of their own
    // that belong to the window they were opened from.
    while (w && w != main && w->parentWidget() &&
           (w->windowType() == Qt::Popup || qobject_cast<const QToolBar*>(w) ||
            qobject_cast<const QDockWidget*>(w)))
        w = w->parentWidget()->window();
    return w && w == main;
}

bool CommandKeyScope::isCommandKey(const QKeyEvent& key) const {
    Qt::KeyboardModifiers mods = key.modifiers();
    mods.setFlag(Qt::KeypadModifier, false); // F-keys and digits match from the keypad too
    const QKeySequence typed(key.keyCombination());
    const QKeySequence plain(QKeyCombination(mods, Qt::Key(key.key())));
    for (const QAction* a : m_actions)
        for (const QKeySequence& s : a->shortcuts())
            if (s == typed || s == plain)
                return true;
    return false;
}

bool CommandKeyScope::eventFilter(QObject* watched, QEvent* event) {
    // Before a key runs a shortcut, Qt offers it to the widget with the focus
    // as a ShortcutOverride: accepting it there makes it an ordinary key.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (reaches(static_cast<QWidget*>(watched), &m_main) || !isCommandKey(*key))
        return false;
    key->accept();
    return true;
}

} // namespace quantor
