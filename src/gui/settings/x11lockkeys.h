#pragma once

#include "gui/settings/keyboardstate.h"

#include <optional>

namespace quantor {

// Caps Lock and Num Lock as the indicators of the X server's keyboard
// extension have them; none when the program does not run on X11 or the
// server names no such indicators. One round trip to the server.
std::optional<LockKeys> x11LockKeys();

} // namespace quantor
