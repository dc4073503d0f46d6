#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace quantor {

class Messages;

// The context menu of the toolbar area, in place of Qt's own: one check
// item per toolbar (the actions of 视图→工具栏, so both stay in step), then
// for the toolbar under the pointer "添加或删除按钮(&A)" with one check
// item per button and "重新设置工具栏(&R)", which asks first and brings
// every button back in its first order. Which buttons are off is kept by
// whoever listens to `changed` (the settings file). Owned by the main window.
class ToolbarMenu : public QObject {
    Q_OBJECT
public:
    ToolbarMenu(QMainWindow& window, QList<QToolBar*> toolbars, QList<QAction*> visibility,
                Messages& messages);

    // The menu for a point of the main window (global coordinates); the
    // caller shows and deletes it.
    QMenu* menuAt(const QPoint& globalPos);
    void setButtonShown(QToolBar* bar, QAction* button, bool shown);
    void reset(QToolBar* bar); // without asking

    // The captions of the buttons taken off `bar`, and taking them off again.
    QStringList hiddenButtons(QToolBar* bar) const;
    void hideButtons(QToolBar* bar, const QStringList& captions);

    std::function<void(QToolBar*)> changed;

private:
    QMainWindow& m_window;
    QList<QToolBar*> m_toolbars;
    QList<QAction*> m_visibility;
    Messages& m_messages;
    QHash<QToolBar*, QList<QAction*>> m_original;
};

} // namespace quantor
