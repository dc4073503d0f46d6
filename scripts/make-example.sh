#!/usr/bin/env bash
# Rebuilds the sample project examples/给排水工程示例.AZD from
# scripts/make-example.py: a new document gets its cells typed one by one
# through the engine, as a user types them (so that the row reactions run:
# variable cells take their colour, SUB and SUJ rows their tables), then the
# rows are recalculated until they are at rest and the summary is built by
# system.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${CLI:-build/release/bin/quantor-cli}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
: > "$tmp/给排水工程示例.tsv"
"$cli" recalc "$tmp/给排水工程示例.tsv" -o "$tmp/a.AZD"
mapfile -d '' sets < <(python3 scripts/make-example.py --sets)
"$cli" edit "$tmp/a.AZD" "${sets[@]}" -o "$tmp/a.AZD"
for i in 1 2 3; do "$cli" recalc "$tmp/a.AZD" -o "$tmp/a.AZD"; done
"$cli" summary "$tmp/a.AZD" --mode 1 -o "$tmp/给排水工程示例.AZD"
cp "$tmp/给排水工程示例.AZD" examples/给排水工程示例.AZD
echo "examples/给排水工程示例.AZD"
