// Options of the address sanitizer in every fuzz target: no fill of fresh
// allocations (the readers allocate many small strings, and the fill was a
// fifth of the time) and shorter allocation stacks in reports. Errors are
// found all the same; a report's input replays with full stacks under the
// ASan test build.
extern "C" const char* __asan_default_options() {
    return "max_malloc_fill_size=0:malloc_context_size=8";
}
