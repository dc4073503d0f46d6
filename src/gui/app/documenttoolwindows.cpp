/*
 * Keeps bindings from tool windows to document windows. Each binding is held through a QPointer,
 * so a window deleted on its own turns null and is dropped by prune before each change. bind adds
 * or moves a binding and calls its workOn when the document changes. exec wraps a modal dialog in
 * a binding that lasts only while it runs. documentGoing settles the bindings of a leaving
 * document before calling any window.
 */
#include "gui/app/documenttoolwindows.h"

#include <QDialog>

namespace quantor {

DocumentToolWindows::DocumentToolWindows(QObject* parent) : QObject(parent) {}

void DocumentToolWindows::prune() {
    m_bindings.removeIf([](const Binding& b) { return b.window.isNull(); });
}

DocumentToolWindows::Binding* DocumentToolWindows::bindingOf(const QWidget* window) {
    for (Binding& b : m_bindings)
        if (b.window == window)
            return &b;
    return nullptr;
}

void DocumentToolWindows::bind(QWidget* window, DocumentWindow* document, WhenGone whenGone,
                               WorkOn workOn) {
    prune();
    Binding* b = bindingOf(window);
    if (!b) {
        m_bindings.append({window, nullptr, whenGone, std::move(workOn)});
        b = &m_bindings.back();
    } else {
        b->whenGone = whenGone;
        // Rebinding without a workOn keeps the one given before.
        if (workOn)
            b->workOn = std::move(workOn);
    }
    if (b->document == document)
        return;
    b->document = document;
    // A copy: what the window does may bind other windows and move this entry.
    if (const WorkOn tell = b->workOn)
        tell(document);
}

DocumentWindow* DocumentToolWindows::documentOf(const QWidget* window) const {
    for (const Binding& b : m_bindings)
        if (b.window == window)
            return b.document;
    return nullptr;
}

bool DocumentToolWindows::exec(QDialog& dialog, DocumentWindow* document, WorkOn workOn) {
    bind(&dialog, document, WhenGone::Close, std::move(workOn));
    const int result = dialog.exec();
    // When the document went during exec, documentGoing removed this Close binding, so documentOf
    // gives null and the result is false even for an accepted dialog.
    const bool stillThere = documentOf(&dialog) == document;
    m_bindings.removeIf([&dialog](const Binding& b) { return b.window == &dialog; });
    return result == QDialog::Accepted && stillThere;
}

void DocumentToolWindows::documentGoing(DocumentWindow* document, DocumentWindow* next) {
    prune();
    // First settle every binding, then tell the windows: closing one runs
    // its own code, which may bind or close others.
    struct Step {
        QPointer<QWidget> window;
        WorkOn workOn;
        DocumentWindow* now; // null: let go and close
    };
    QList<Step> steps;
    for (qsizetype i = 0; i < m_bindings.size();) {
        Binding& b = m_bindings[i];
        if (b.document != document) {
            ++i;
            continue;
        }
        // A FollowActive window moves to `next`; when `next` is null, it is removed and closed
        // like a Close window.
        DocumentWindow* now = b.whenGone == WhenGone::FollowActive ? next : nullptr;
        steps.append({b.window, b.workOn, now});
        if (now) {
            b.document = now;
            ++i;
        } else {
            m_bindings.removeAt(i);
        }
    }
    for (const Step& s : steps) {
        if (s.window && s.workOn)
            s.workOn(s.now);
        if (s.window && !s.now)
            s.window->close();
    }
}

} // namespace quantor
