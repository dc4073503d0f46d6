#!/usr/bin/env bash
# Kills quantor-cli at random moments while it saves a large document over an
# existing one, RUNS times (default 1000), and checks after every kill that
# the document on disk is the old version or the new one, whole. Prints how
# many saves were cut short and how many documents were found damaged (the
# figure must be 0). Uses the release build; ROWS sets the document size.
#   scripts/kill-during-save.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-1000}
rows=${ROWS:-100000}
cli=${CLI:-build/release/bin/quantor-cli}
[[ -x $cli ]] || { echo "kill-during-save: build $cli first (scripts/test.sh does)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" generate --rows "$rows" --seed 1 -o "$work/a.AZD" >/dev/null
"$cli" generate --rows "$rows" --seed 2 -o "$work/b.AZD" >/dev/null
cp "$work/a.AZD" "$work/doc.AZD"

# How long one whole save takes, to spread the kills over it.
start=$(date +%s%N)
"$cli" convert "$work/b.AZD" "$work/probe.AZD"
span_us=$(( ($(date +%s%N) - start) / 1000 ))

cut=0 damaged=0
for ((i = 1; i <= runs; i++)); do
  if ((i % 2)); then source=$work/b.AZD; else source=$work/a.AZD; fi
  "$cli" convert "$source" "$work/doc.AZD" 2>/dev/null &
  pid=$!
  sleep "$(awk -v us=$((RANDOM * 32768 + RANDOM)) -v span="$span_us" \
      'BEGIN { printf "%.6f", (us % (span + 1)) / 1e6 }')"
  if kill -KILL "$pid" 2>/dev/null; then cut=$((cut + 1)); fi
  wait "$pid" 2>/dev/null || true
  if ! cmp -s "$work/doc.AZD" "$work/a.AZD" && ! cmp -s "$work/doc.AZD" "$work/b.AZD"; then
    damaged=$((damaged + 1))
    cp "$work/doc.AZD" "$work/damaged-$i.AZD"
    cp "$work/a.AZD" "$work/doc.AZD"
  fi
  # A killed save may leave its temporary file; a real crash does the same.
  rm -f "$work"/.doc.AZD.*.tmp
done
echo "saves: $runs  cut short by a kill: $cut  damaged documents: $damaged  (rows: $rows, one save: $((span_us / 1000)) ms)"
((damaged == 0))
