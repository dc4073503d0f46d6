#pragma once

namespace quantor {

class Sheet;

// Widens every shown column of `sheet` whose caption (its texts in the
// fixed rows) is cut off in the font the caption is drawn with, as after a
// larger font was chosen in the options ("定额编号" shown as "定…"). A
// column is never narrowed, nor is a hidden one shown. Not an undo step: the
// widths follow the font, not an edit. Returns how many columns it widened.
int fitColumnsToCaptions(Sheet& sheet);

} // namespace quantor
