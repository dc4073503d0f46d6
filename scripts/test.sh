#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build and once under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== release build and tests"
# The tests are switched on whatever an earlier configure (scripts/run.sh
# builds without them) left in the cache, and a stage that finds no test fails.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANTOR_BUILD_TESTS=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure --no-tests=error -j "$jobs"

echo "== Debian package, installed into a temporary root"
scripts/check-package.sh

echo "== sanitizer build (address, undefined) and tests"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUANTOR_SANITIZE=ON \
  -DQUANTOR_BUILD_TESTS=ON -DQUANTOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/asan -j "$jobs"
(
  . scripts/sanitizer-options.sh
  ctest --test-dir build/asan --output-on-failure --no-tests=error -j "$jobs"
)

if [ -x scripts/fuzz-smoke.sh ]; then
  echo "== fuzz smoke run"
  scripts/fuzz-smoke.sh
fi
echo "== all tests passed"
