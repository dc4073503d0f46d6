#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each one
# for a short fixed time over its seeds (fuzz/corpus/NAME) and the inputs
# kept from earlier crashes (fuzz/regressions). A crash, leak or undefined
# behaviour fails the script; the input that caused it is left in
# build/fuzz/artifacts. FUZZ_SECONDS sets the time per target.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz-common.sh

seconds=${FUZZ_SECONDS:-15}
fuzz_build
for name in "${fuzz_targets[@]}"; do
  work=build/fuzz/corpus-$name
  mkdir -p "$work"
  echo "== fuzzing $name for ${seconds}s"
  # A fixed seed: the same inputs on every run, so that a red CI run says
  # something about the change; scripts/fuzz-long.sh explores at random.
  if ! "build/fuzz/bin/${name}_fuzzer" -seed=1 -max_total_time="$seconds" "${fuzz_options[@]}" \
      -artifact_prefix=build/fuzz/artifacts/ \
      "$work" "fuzz/corpus/$name" fuzz/regressions >"build/fuzz/$name.log" 2>&1; then
    tail -n 60 "build/fuzz/$name.log"
    echo "fuzz-smoke: $name failed; the input is in build/fuzz/artifacts" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+ +DONE|Done)' "build/fuzz/$name.log" | tail -n 1 || true
done
echo "== fuzz smoke run passed"
