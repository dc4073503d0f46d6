# The options of the sanitizer runs (scripts/test.sh, scripts/soak.sh):
# leaks are reported, the first fault stops the program.
# Sourced, not run.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
