#!/usr/bin/env bash
# A long fuzzing campaign: every target in turn for an equal share of HOURS,
# growing its corpus in build/fuzz/corpus-NAME (merged to a minimal set
# afterwards, the same corpus the smoke run starts from). A crash is kept in
# fuzz/regressions as NAME-crash-… so that the tests and every later run
# replay it; the campaign goes on with the next target. Prints one table:
# target, inputs tried, inputs per second, coverage, crashes.
#   scripts/fuzz-long.sh HOURS [TARGET...]        (e.g. 0.5 for half an hour)
#   scripts/fuzz-long.sh --runs N [TARGET...]     (N inputs per target)
# Rows of targets run again replace their old rows in the table.
#
# The inputs are tried on the build without the address sanitizer (several
# times faster); then every input the target kept is run once more through
# the build with it, which reports memory faults the fast build passed over.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz-common.sh

usage="usage: scripts/fuzz-long.sh HOURS|--runs N [TARGET...]"
limit=()
if [[ ${1:-} == --runs ]]; then
  runs=${2:?$usage}
  limit=(-runs="$runs")
  shift 2
else
  hours=${1:?$usage}
  shift
fi
(($# > 0)) && fuzz_targets=("$@")
if ((${#limit[@]} == 0)); then
  share=$(awk -v h="$hours" -v n=${#fuzz_targets[@]} 'BEGIN { printf "%d", h * 3600 / n }')
  ((share > 0)) || { echo "fuzz-long: $hours hours is too short" >&2; exit 2; }
  limit=(-max_total_time="$share")
fi
fuzz_build
fuzz_build fast

report=build/fuzz/campaign.txt
header=$(printf '%-16s %12s %8s %8s %8s' target inputs exec/s cov crashes)
[[ -f $report ]] && head -n 1 "$report" | grep -q '^target' || echo "$header" >"$report"
failed=0
for name in "${fuzz_targets[@]}"; do
  work=build/fuzz/corpus-$name
  fresh=build/fuzz/long-$name
  mkdir -p "$work" "$fresh"
  log=build/fuzz/long-$name.log
  echo "== fuzzing $name (${limit[*]})"
  crashes=0
  if ! "build/fuzz-fast/bin/${name}_fuzzer" "${limit[@]}" "${fuzz_options[@]}" \
      -artifact_prefix="fuzz/regressions/$name-" -print_final_stats=1 \
      "$fresh" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    crashes=1
    failed=1
    tail -n 30 "$log"
  fi
  # -runs=0: each kept input once, under the address sanitizer.
  if ! "build/fuzz/bin/${name}_fuzzer" -runs=0 "${fuzz_options[@]}" \
      -artifact_prefix="fuzz/regressions/$name-" "$fresh" "$work" \
      >"build/fuzz/replay-$name.log" 2>&1; then
    crashes=$((crashes + 1))
    failed=1
    tail -n 30 "build/fuzz/replay-$name.log"
  fi
  # Keep the smallest set of inputs that reaches the same coverage.
  "build/fuzz/bin/${name}_fuzzer" -merge=1 "${fuzz_options[@]}" "$work" "$fresh" \
    >"build/fuzz/merge-$name.log" 2>&1 || true
  rm -rf "$fresh"
  tried=$(grep -Eo '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo 0)
  speed=$(grep -Eo '^stat::average_exec_per_sec: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo 0)
  cov=$(grep -Eo 'cov: [0-9]+' "$log" | tail -n 1 | grep -Eo '[0-9]+' || echo 0)
  row=$(printf '%-16s %12s %8s %8s %8s' "$name" "$tried" "$speed" "$cov" "$crashes")
  { grep -v "^$name " "$report" || true; echo "$row"; } >"$report.new"
  mv "$report.new" "$report"
done
cat "$report"
exit "$failed"
