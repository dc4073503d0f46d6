#pragma once

namespace quantor {

// Where Enter moves the current cell of the detail sheet. The numbers are
// those stored under the key MoveCursor; Default is the grid's own (down).
enum class CursorMove : int { Default = 0, Down = 1, Right = 2, Up = 3, Left = 4 };

// A stored number as a move: values outside 0–4 count as Default.
constexpr CursorMove cursorMoveOf(int stored) {
    return stored >= 0 && stored <= 4 ? CursorMove(stored) : CursorMove::Default;
}

} // namespace quantor
