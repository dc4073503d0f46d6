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
mkdir -p "$QUANTOR_PROGRAM_FOLDER/定额库"
for f in data/定额库/*.XML data/主材库.ZCK data/Source.Sys; do
  target="$QUANTOR_PROGRAM_FOLDER/${f#data/}"
  [ -e "$target" ] || cp "$f" "$target"
done
exec build/release/bin/quantor "${args[@]}"
