#!/usr/bin/env bash
# The long soak: builds the sanitizer build (as scripts/test.sh configures
# it) and drives the program at random for MINUTES under the address and
# undefined-behaviour sanitizers. Prints a line a minute (actions,
# documents), the figures at the end, and any fault with its seed and last
# actions; `scripts/soak.sh MINUTES SEED` replays a seed.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/soak.sh MINUTES [SEED]" >&2
  exit 2
fi
minutes=$1
args=(--minutes "$minutes")
if [ $# -eq 2 ]; then
  args+=(--seed "$2")
fi

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUANTOR_SANITIZE=ON \
  -DQUANTOR_BUILD_TESTS=ON -DQUANTOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/asan -j "$(nproc)" --target soak
. scripts/sanitizer-options.sh
exec build/asan/bin/soak "${args[@]}"
