#!/bin/sh
# quantor-cli starts without the print and Excel libraries and hands export,
# import and print to quantor-cli-output: both halves through the real binaries.
#   tests/cli/output-handoff.sh BINDIR
set -eu
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

needed=$(readelf -d "$bin/quantor-cli" | grep NEEDED || true)
for lib in libQt6Gui libgsf libxlsxwriter libzip libxml2; do
    if echo "$needed" | grep -q "$lib"; then
        echo "quantor-cli needs $lib at start-up" >&2
        exit 1
    fi
done

"$bin/quantor-cli" generate --rows 50 -o "$dir/rows.tsv"
"$bin/quantor-cli" recalc "$dir/rows.tsv" -o "$dir/doc.AZD"
"$bin/quantor-cli" export "$dir/doc.AZD" "$dir/doc.xlsx"
"$bin/quantor-cli" --program-folder "$dir" print "$dir/doc.AZD" -o "$dir/doc.pdf" 2>/dev/null
"$bin/quantor-cli" import "$dir/doc.AZD" "$dir/doc.xlsx" --map 项目名称=C -o "$dir/imported.AZD" >/dev/null
"$bin/quantor-cli" library export "$(dirname "$0")/../../data/定额库/安装工程示例定额.XML" -o "$dir/lib.xlsx"
"$bin/quantor-cli" library import "$dir/lib.xlsx" --map code=A,name=B,unit=C,price=D,chapter=E -o "$dir/lib.XML" >/dev/null
"$bin/quantor-cli" library search "$dir/lib.XML" jzf | grep -q .
[ -s "$dir/doc.xlsx" ] && [ -s "$dir/imported.AZD" ]
head -c 5 "$dir/doc.pdf" | grep -q '%PDF-'

# A missing helper is a clear failure, not a silent success.
cp "$bin/quantor-cli" "$dir/quantor-cli"
if "$dir/quantor-cli" export "$dir/doc.AZD" "$dir/again.xlsx" 2>"$dir/err"; then
    echo "export without quantor-cli-output succeeded" >&2
    exit 1
fi
grep -q "cannot start" "$dir/err"
