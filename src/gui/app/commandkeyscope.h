#pragma once

#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QWidget;

namespace quantor {

// The one rule for the keys of the main window's commands: they answer
// only to keys typed into the main window, its document windows, its menus
// and drop-downs, and its toolbars (floating or not). A command key typed
// into any other window (a calculator, 主材库维护, the find dialog) goes to
// that window's own widget as an ordinary key press instead: F1 in a
// calculator's box or F2 in a library's tree never reaches the sheet. Qt's
// own contexts cannot say this: a window-wide key still fires from a tool
// window whose parent is the main window. Owned by the main window.
class CommandKeyScope : public QObject {
    Q_OBJECT
public:
    // Watches every key of the application for `main`, whose commands are
    // `actions`.
    CommandKeyScope(QWidget& main, QList<QAction*> actions);

    // Whether a key typed into `target` may run a command of `main`.
    static bool reaches(const QWidget* target, const QWidget* main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isCommandKey(const QKeyEvent& key) const;

    QWidget& m_main;
    QList<QAction*> m_actions;
};

} // namespace quantor
