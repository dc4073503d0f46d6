# Shared by the fuzz scripts: the targets, their build and the options of
# every run. Sourced, not run.

fuzz_targets=(documentfile sheetstream rowsfile rtf xls xlsx quotalibrary materiallibrary commonitems
  reportini quantorconfig)

# Builds every target with clang into build/fuzz.
fuzz_build() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${launcher[@]}" -DQUANTOR_BUILD_FUZZERS=ON -DQUANTOR_BUILD_TESTS=OFF \
    -DQUANTOR_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build/fuzz --target "${fuzz_targets[@]/%/_fuzzer}"
  mkdir -p build/fuzz/artifacts
}

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp":print_suppressions=0
fuzz_options=(-timeout=10 -rss_limit_mb=2048 -max_len=16384)
