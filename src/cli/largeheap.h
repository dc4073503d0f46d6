#pragma once

namespace quantor::cli {

// Lets the heap be backed by large pages where the system allows them (Linux
// transparent huge pages in "madvise" mode). A 100,000-row sheet is a few
// hundred thousand small blocks; touching fresh memory one 4 KiB page at a
// time costs more than filling it. Call once, first thing in main. Nothing
// happens where the system has no such pages; nothing can fail.
void useLargePagesForHeap();

} // namespace quantor::cli
