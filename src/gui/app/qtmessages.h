#pragma once

#include "engine/app/messages.h"

#include <QPointer>
#include <QWidget>

namespace quantor {

// The desktop program's message boxes: a modal QMessageBox per box, over the
// window the user works in when that is the parent widget (the main window)
// or one of its tool windows, else over the parent. A tool window thus keeps
// its place above the main window when its box closes. Button captions are
// the program's own Chinese ones.
class QtMessages : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    Answer show(const Box& box) override;
    // The least width of a box with `caption`, so that the caption shows whole.
    static int minimumWidth(const QString& caption);
    // The window a box opens over.
    QWidget* boxParent() const;

private:
    QPointer<QWidget> m_parent;
};

} // namespace quantor
