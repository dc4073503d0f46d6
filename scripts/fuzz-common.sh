# Shared by the fuzz scripts: the targets, their build and the options of
# every run. Sourced, not run.

fuzz_targets=(documentfile sheetstream rowsfile rtf xls xlsx quotalibrary materiallibrary commonitems
  reportini reportlayout quantorconfig quotabook)

# Builds every target with clang: into build/fuzz with the address and
# undefined-behaviour sanitizers, or with "fast" into build/fuzz-fast with the
# undefined-behaviour one only (several times more inputs a second).
fuzz_build() {
  local dir=build/fuzz sanitizers=address,undefined launcher=()
  if [[ ${1:-} == fast ]]; then
    dir=build/fuzz-fast
    sanitizers=undefined
  fi
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${launcher[@]}" -DQUANTOR_BUILD_FUZZERS=ON -DQUANTOR_FUZZ_SANITIZERS="$sanitizers" \
    -DQUANTOR_BUILD_TESTS=OFF -DQUANTOR_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$dir" --target "${fuzz_targets[@]/%/_fuzzer}"
  mkdir -p "$dir/artifacts"
}

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp":print_suppressions=0
fuzz_options=(-timeout=10 -rss_limit_mb=2048 -max_len=16384)
