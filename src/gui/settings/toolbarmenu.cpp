/*
 * Replaces Qt's context menu over the main window's bars with one built on each right click, and
 * lets each toolbar's buttons be taken off and put back. The constructor snapshots every toolbar's
 * actions into m_original; that list is both what the button submenu offers and the order buttons
 * return in. The menu's check items and reset item all end in setButtonShown, which reports each
 * real change through `changed`. hiddenButtons and hideButtons carry the same state as captions,
 * so it can be saved and applied again without firing `changed`.
 */
#include "gui/settings/toolbarmenu.h"

#include "engine/app/messages.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidgetAction>

#include <utility>

namespace quantor {

namespace {

// Prefers the icon text, then the text, then the widget's tooltip or object name, with a
// placeholder when all are empty; ampersands are removed so mnemonic markers do not show. The
// caption is also the key hideButtons matches on, so buttons with equal captions are hidden
// together.
QString buttonCaption(QToolBar* bar, QAction* a) {
    QString text = a->iconText().isEmpty() ? a->text() : a->iconText();
    if (text.isEmpty())
        if (QWidget* w = bar->widgetForAction(a))
            text = w->toolTip().isEmpty() ? w->objectName() : w->toolTip();
    return text.isEmpty() ? QStringLiteral("（控件）") : text.remove(u'&');
}

} // namespace

ToolbarMenu::ToolbarMenu(QMainWindow& window, QList<QToolBar*> toolbars,
                         QList<QAction*> visibility, Messages& messages)
    : QObject(&window), m_window(window), m_toolbars(std::move(toolbars)),
      m_visibility(std::move(visibility)), m_messages(messages) {
    // Only the actions on each bar at this moment are ever offered or restored, and in this order.
    for (QToolBar* bar : m_toolbars)
        m_original.insert(bar, bar->actions());
    // With CustomContextMenu the window emits customContextMenuRequested instead of showing Qt's
    // default menu.
    m_window.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_window, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Only over the bars, as Qt's own menu.
        QWidget* w = m_window.childAt(pos);
        // Walks up from the widget under the pointer; a click anywhere outside a toolbar or the
        // menu bar gets no menu.
        while (w && !qobject_cast<QToolBar*>(w) && !qobject_cast<QMenuBar*>(w))
            w = w->parentWidget();
        if (!w)
            return;
        QMenu* menu = menuAt(m_window.mapToGlobal(pos));
        // menuAt leaves deletion to its caller, so the menu deletes itself once closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_window.mapToGlobal(pos));
    });
}

QMenu* ToolbarMenu::menuAt(const QPoint& globalPos) {
    auto* menu = new QMenu(&m_window);
    for (QAction* a : m_visibility)
        menu->addAction(a);
    QToolBar* bar = nullptr;
    for (QWidget* w = m_window.childAt(m_window.mapFromGlobal(globalPos)); w && !bar;
         w = w->parentWidget())
        bar = qobject_cast<QToolBar*>(w);
    // Over the menu bar, or over a toolbar that was not handed to the constructor, only the
    // visibility items are offered.
    if (!bar || !m_original.contains(bar))
        return menu;
    menu->addSeparator();
    QMenu* buttons = menu->addMenu(QStringLiteral("添加或删除按钮(&A)"));
    const QList<QAction*> present = bar->actions();
    // Iterating the snapshot, not the bar, keeps buttons already taken off in the list, shown
    // unchecked.
    for (QAction* a : m_original.value(bar)) {
        if (a->isSeparator())
            continue;
        QAction* item = buttons->addAction(buttonCaption(bar, a));
        item->setCheckable(true);
        item->setChecked(present.contains(a));
        // toggled fires for both checking and unchecking, so one handler covers showing and
        // hiding.
        connect(item, &QAction::toggled, this,
                [this, bar, a](bool on) { setButtonShown(bar, a, on); });
    }
    buttons->addSeparator();
    QAction* resetItem = buttons->addAction(QStringLiteral("重新设置工具栏(&R)"));
    connect(resetItem, &QAction::triggered, this, [this, bar] {
        if (m_messages.question(QStringLiteral("你确认要重新设置\"%1\"工具栏吗?")
                                    .arg(bar->windowTitle())) == Messages::Yes)
            reset(bar);
    });
    return menu;
}

void ToolbarMenu::setButtonShown(QToolBar* bar, QAction* button, bool shown) {
    const QList<QAction*> present = bar->actions();
    // A request that matches the bar's state does nothing, so `changed` fires only on a real
    // change.
    if (present.contains(button) == shown)
        return;
    if (!shown) {
        bar->removeAction(button);
        if (changed)
            changed(bar);
        return;
    }
    // Before the first button that follows it in the first order and is still there.
    const QList<QAction*>& original = m_original.value(bar);
    QAction* before = nullptr;
    // Example: first order A B C D with only A and D present; showing B skips C, stops at D and
    // inserts B before it, giving A B D. With no later button present, `before` stays null and the
    // button is appended.
    for (qsizetype i = original.indexOf(button) + 1; i < original.size() && !before; ++i)
        if (present.contains(original[i]))
            before = original[i];
    bar->insertAction(before, button);
    if (QWidget* w = bar->widgetForAction(button))
        w->show();
    if (changed)
        changed(bar);
}

void ToolbarMenu::reset(QToolBar* bar) {
    // Buttons already on the bar are skipped by setButtonShown, so `changed` fires once per button
    // brought back.
    for (QAction* a : m_original.value(bar))
        setButtonShown(bar, a, true);
}

QStringList ToolbarMenu::hiddenButtons(QToolBar* bar) const {
    QStringList out;
    const QList<QAction*> present = bar->actions();
    // Captions come in the snapshot's order; separators are never listed.
    for (QAction* a : m_original.value(bar))
        if (!a->isSeparator() && !present.contains(a))
            out.append(buttonCaption(bar, a));
    return out;
}

void ToolbarMenu::hideButtons(QToolBar* bar, const QStringList& captions) {
    // `changed` is muted while saved captions are applied, so the listener that stored them is not
    // told again; it is put back afterwards.
    const auto keep = std::exchange(changed, nullptr);
    for (QAction* a : m_original.value(bar))
        if (!a->isSeparator() && captions.contains(buttonCaption(bar, a)))
            setButtonShown(bar, a, false);
    changed = keep;
}

} // namespace quantor
