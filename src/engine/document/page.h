#pragma once

namespace quantor {

// The two pages of a document window; the numbers are the tab positions.
enum class Page : int { Detail = 0, Summary = 1 };

} // namespace quantor
