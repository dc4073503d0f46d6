#!/usr/bin/env bash
# Builds the Debian package from the release build and checks it the way a
# user gets it: unpacked into a temporary root (dpkg-deb -x), that root's
# quantor-cli recalculates the shipped example and prints it to PDF with HOME
# an empty folder, under strace, and nothing may be written outside HOME and
# the output folder; the desktop entry, the metainfo and the document type
# are validated, and lintian finds no error in the package. Any failure
# fails the script. BUILD names another configured build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build/release}
[[ -f $build/CPackConfig.cmake ]] || { echo "check-package: configure $build first (scripts/test.sh does)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== package"
cmake --build "$build" --target quantor quantor-cli quantor-cli-output quantor_icons quantor_manpages quantor_changelog
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
debs=("$work"/package/quantor_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || { cat "$work/cpack.log"; echo "check-package: cpack made no package" >&2; exit 1; }
dpkg-deb --field "$deb" Package Version Section Depends Recommends Installed-Size
root=$work/root
dpkg-deb -x "$deb" "$root"

echo "== the installed quantor-cli, from an empty home"
home=$work/home
out=$work/out
runtime=$work/runtime
mkdir -p "$home" "$out"
mkdir -m 700 "$runtime"
example=$root/usr/share/quantor/examples/给排水工程示例.AZD
run() {
  # Only what a login gives (a home and the session's runtime folder): no
  # XDG folders, no program folder from outside.
  env -i HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    strace -f -qq -z -y -o "$work/trace.$1" \
      -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,rmdir,truncate,chmod,fchmodat,chown,fchownat,utimensat \
      "$root/usr/bin/quantor-cli" "${@:2}"
}
(cd "$home" && run recalc recalc "$example" -o "$out/recalculated.AZD")
(cd "$home" && run print print "$out/recalculated.AZD" -o "$out/detail.pdf")
[[ -s $out/recalculated.AZD ]] || { echo "check-package: recalc wrote no document" >&2; exit 1; }
head -c 5 "$out/detail.pdf" | grep -q '%PDF-' || { echo "check-package: print wrote no PDF" >&2; exit 1; }

# Every path the two runs created, changed or removed, from the traces.
scripts/trace-writes.py --allow "$home" --allow "$out" --allow "$runtime" --cwd "$home" "$work"/trace.*
echo "written in HOME: $(cd "$home" && find . -mindepth 1 | wc -l) entries; nothing outside HOME and the output folder"

echo "== desktop entry, metainfo, document type"
desktop-file-validate "$root/usr/share/applications/quantor.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/quantor-azd.xml" "$work/mime/packages/"
XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.log"
[[ ! -s $work/mime.log ]] || { cat "$work/mime.log"; exit 1; }
grep -q 'application/x-quantor-azd' "$work/mime/globs2" || { echo "check-package: .AZD has no type" >&2; exit 1; }

echo "== lintian"
lintian --fail-on error --display-level '>=warning' "$deb"
echo "== package check passed: $(basename "$deb")"
