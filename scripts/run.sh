#!/usr/bin/env bash
# Installs what is missing, builds in release mode and starts the program with
# the sample project. Extra arguments go to the program instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUANTOR_BUILD_TESTS=OFF -DQUANTOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target quantor quantor-cli

args=("$@")
if [ ${#args[@]} -eq 0 ] && [ -f examples/给排水工程示例.AZD ]; then
  args=(examples/给排水工程示例.AZD)
fi
# The settings and recent-file list live in a folder of the user's own.
export QUANTOR_PROGRAM_FOLDER="${QUANTOR_PROGRAM_FOLDER:-$HOME/.local/share/quantor}"
mkdir -p "$QUANTOR_PROGRAM_FOLDER"
# A first-time user gets the sample quota library, main materials and common
# items; files the user already has are never overwritten.
cmake -DSOURCE="$PWD/data" -DTARGET="$QUANTOR_PROGRAM_FOLDER" -P scripts/copy-samples.cmake
exec build/release/bin/quantor "${args[@]}"
