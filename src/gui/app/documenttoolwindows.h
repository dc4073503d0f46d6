#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

namespace quantor {

class DocumentWindow;

// The one place that ties a window working on a document (the notes, the
// diagnosis, the batch rename, the data filter, the project item list, a
// modal dialog such as the Excel import or a print preview) to that
// document window's life. A bound window reaches its document only through
// what its `workOn` function gives it; when the document window goes, the
// window is given null (it lets go of everything of that document) and is
// then closed, or handed the next document when it follows the active one.
// A window is never left holding a document that is gone.
//
// Owned by the main window's tool commands; the main window reports a
// document window going at the start of its destruction, while its
// document is still whole. Windows closed or deleted by themselves simply
// drop out.
class DocumentToolWindows : public QObject {
    Q_OBJECT
public:
    enum class WhenGone {
        Close,        // the window is about that document only
        FollowActive, // the window serves whichever document is active
    };
    // Tells the window the document it works on from now on; null: none.
    using WorkOn = std::function<void(DocumentWindow*)>;

    explicit DocumentToolWindows(QObject* parent = nullptr);

    // Ties `window` to `document`; `workOn(document)` is called unless the
    // window already worked on it. Binding a bound window again moves it.
    void bind(QWidget* window, DocumentWindow* document, WhenGone whenGone, WorkOn workOn = {});
    // The document a window works on; null for a window not bound (or whose
    // document went).
    DocumentWindow* documentOf(const QWidget* window) const;
    // The bound window of type W working on `document`, if any.
    template <class W> W* find(const DocumentWindow* document) const {
        for (const Binding& b : m_bindings)
            if (b.document == document)
                if (auto* w = qobject_cast<W*>(b.window.data()))
                    return w;
        return nullptr;
    }

    // Runs a modal dialog opened for `document`, bound to it while it runs:
    // the dialog is closed when the document goes meanwhile. True when the
    // dialog was accepted and its document is still there, so the caller
    // may act on it.
    bool exec(QDialog& dialog, DocumentWindow* document, WorkOn workOn = {});

    // `document` is going; `next` is the document that will be active
    // after it, null when none is left (or the program is closing).
    void documentGoing(DocumentWindow* document, DocumentWindow* next);

private:
    struct Binding {
        QPointer<QWidget> window;
        DocumentWindow* document = nullptr; // cleared before it goes
        WhenGone whenGone = WhenGone::Close;
        WorkOn workOn;
    };
    Binding* bindingOf(const QWidget* window);
    void prune();

    QList<Binding> m_bindings;
};

} // namespace quantor
