#!/bin/sh
# Times the whole paths a user waits for, as whole processes of quantor-cli:
# documents of 20,000 and 100,000 rows are generated, then each command runs
# RUNS times (default 3); the table gives the fastest wall time, the user +
# system time of that run and the largest peak memory of all runs.
#
#   bench/whole-path.sh [path/to/quantor-cli] [RUNS]
#
# Build quantor-cli in Release (or RelWithDebInfo) first. Needs /usr/bin/time.
# When quantor_window_bench (bench/gui) was built beside it, the desktop
# program's open-to-first-screen of the 100,000-row document is added (its
# own clock, one run, wall time only).
set -eu

cli=${1:-build/bin/quantor-cli}
runs=${2:-3}
[ -x "$cli" ] || { echo "no quantor-cli at $cli" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# One row of the table: label, then the command (its output is dropped).
measure() {
    label=$1
    shift
    best=""
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %U %S %M" -o "$dir/time" "$@" >/dev/null 2>"$dir/err" || {
            echo "failed: $*" >&2
            cat "$dir/err" >&2
            exit 1
        }
        best="$best$(cat "$dir/time")
"
    done
    printf '%s' "$best" | awk -v label="$label" '
        NF == 4 {
            if (wall == "" || $1 < wall) { wall = $1; cpu = $2 + $3 }
            if ($4 > peak) peak = $4
        }
        END { printf "| %-36s | %7.3f | %7.3f | %8.1f |\n", label, wall, cpu, peak / 1024 }'
}

for rows in 20000 100000; do
    "$cli" generate --rows "$rows" -o "$dir/rows$rows.tsv"
    "$cli" recalc "$dir/rows$rows.tsv" -o "$dir/doc$rows.AZD"
done

echo "| Command                              | wall s  | cpu s   | peak MB  |"
echo "|--------------------------------------|---------|---------|----------|"
measure "eval (start-up)" "$cli" eval "(7.6+8.0)*2*2.2"
for rows in 20000 100000; do
    tsv=$dir/rows$rows.tsv
    azd=$dir/doc$rows.AZD
    measure "load .AZD, $rows rows (dump)" "$cli" dump "$azd"
    measure "load .AZD to rows file, $rows" "$cli" convert "$azd" "$dir/out.tsv"
    measure "rows file to .AZD, $rows (convert)" "$cli" convert "$tsv" "$dir/out.AZD"
    measure "recalc rows file to .AZD, $rows" "$cli" recalc "$tsv" -o "$dir/out.AZD"
    measure "recalc .AZD and save, $rows" "$cli" recalc "$azd" -o "$dir/out.AZD"
    measure "trace one row, $rows" "$cli" trace "$azd" --row $((rows / 2)) --transitive
    # diff says "they differ" with 1, which is no failure here.
    "$cli" edit "$azd" --set "5,$((rows / 2))=1+2" -o "$dir/edited$rows.AZD"
    measure "diff two .AZD, $rows rows" sh -c '"$0" diff "$1" "$2"; [ $? -le 1 ]' \
        "$cli" "$azd" "$dir/edited$rows.AZD"
done

bench_dir=$(dirname "$cli")
if [ -x "$bench_dir/quantor_window_bench" ]; then
    ms=$(QT_QPA_PLATFORM=offscreen "$bench_dir/quantor_window_bench" 100000 2>/dev/null |
        sed -n 's/^open [0-9]* rows and show the first screen: \([0-9.]*\) ms$/\1/p')
    if [ -n "$ms" ]; then
        awk -v ms="$ms" 'BEGIN { printf "| %-36s | %7.3f |         |          |\n",
                                 "program: open 100000 to first screen", ms / 1000 }'
    fi
fi
