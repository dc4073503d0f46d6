#include "gui/settings/x11lockkeys.h"

#include <QGuiApplication>

// After Qt: Xlib's macros (Bool, None, KeyPress …) would clash with Qt's names.
#include <X11/XKBlib.h>

namespace quantor {

std::optional<LockKeys> x11LockKeys() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    // The indicator names every keyboard map of the X server defines.
    static const Atom caps = XInternAtom(display, "Caps Lock", False);
    static const Atom num = XInternAtom(display, "Num Lock", False);
    int index = 0;
    Bool capsOn = False, numOn = False, real = False;
    if (!XkbGetNamedIndicator(display, caps, &index, &capsOn, nullptr, &real))
        return std::nullopt;
    if (!XkbGetNamedIndicator(display, num, &index, &numOn, nullptr, &real))
        numOn = False;
    return LockKeys{capsOn != False, numOn != False};
}

} // namespace quantor
