#!/usr/bin/env bash
# Installs, from Debian 12's own packages, everything the build, the program
# and the tests need. Runs apt-get as root, or through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  # Chinese fonts: the stand-ins for 黑体 (sans) and 宋体/仿宋 (serif); and a font
  # whose PDF text reads back as radicals, so that the tests see the program avoid it
  fonts-wqy-microhei fonts-arphic-uming fonts-noto-cjk
  time  # bench/whole-path.sh: whole-process time and peak memory
  # Excel exchange: OLE2 container, .xlsx writer, zip and XML readers; tests read our workbooks with xlrd/openpyxl and make fixtures with xlwt
  libgsf-1-dev libxlsxwriter-dev libzip-dev libxml2-dev python3-xlrd python3-openpyxl python3-xlwt
  # pinyin search: the readings of Han characters come from Unicode's Unihan database
  unicode-data
  # reports: the tests read printed PDF files back
  poppler-utils
  # the desktop program: the toolkit's Chinese dialog texts, and the SVG icon engine for its icons
  qt6-translations-l10n libqt6svg6
  # the keyboard panel: Caps Lock and Num Lock from the X server's keyboard extension
  libx11-dev
  # web pages (帮助 menu) open in the browser through xdg-open
  xdg-utils
  # the Debian package: icons drawn from the SVG, manual pages from --help, and
  # scripts/check-package.sh (dependencies, a trace of what the installed
  # program writes, the desktop entry, metainfo and document type, lintian)
  librsvg2-bin help2man dpkg-dev strace desktop-file-utils appstream shared-mime-info lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please run as root or install sudo: missing ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
