#include "engine/sheet/largeheappages.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace quantor {

void useLargeHeapPages() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The heap grows by this much at a time: address space only, pages are
    // taken when touched. The whole stretch gets the large-page advice, which
    // the kernel keeps for the region it was given on.
    constexpr std::size_t Stretch = std::size_t(1) << 30;
    constexpr int MaxHeapBlock = 32 << 20; // the most glibc takes
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || mallopt(M_TOP_PAD, int(Stretch)) == 0)
        return;
    // Large blocks (a whole file, a whole stream) come from the heap too,
    // rather than from fresh small pages of their own.
    mallopt(M_MMAP_THRESHOLD, MaxHeapBlock);
    // Freed memory at the top stays for the next sheet rather than going back
    // a page at a time.
    mallopt(M_TRIM_THRESHOLD, int(Stretch));
    // Make the heap grow once, by the stretch, and advise the new part.
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* blocks[64] = {};
    int n = 0;
    while (n < 64 && reinterpret_cast<std::uintptr_t>(sbrk(0)) == before)
        blocks[n++] = std::malloc(64 * 1024);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t mask = std::uintptr_t(page) - 1;
    const std::uintptr_t start = (before + mask) & ~mask;
    if (after > start)
        madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
    for (int i = 0; i < n; ++i)
        std::free(blocks[i]);
#endif
}

} // namespace quantor
