#pragma once

namespace quantor {

// Lets the heap be backed by large pages where the system allows them (Linux
// transparent huge pages in "madvise" mode). A sheet of 100,000 rows is a
// few hundred thousand small blocks; touching fresh memory one 4 KiB page at
// a time costs more than filling it. For programs that open large sheets:
// call once, first thing in main. Nothing happens where the system has no
// such pages; nothing can fail.
void useLargeHeapPages();

} // namespace quantor
