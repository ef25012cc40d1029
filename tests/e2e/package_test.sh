#!/usr/bin/env bash
# The Debian package made by CPack from this build: its files, its
# dependencies (Debian's own packages), the desktop entry, the AppStream
# metainfo and the man page checked by their validators; then, as root, the
# package installed into a scratch folder with dpkg, the installed program
# started (its book goes to ~/.local/share/pocketbook: /usr/bin is no book),
# ended by SIGTERM, and the package removed again, the book staying.
#   tests/e2e/package_test.sh PATH_TO_POCKETBOOK [SCREENSHOT_FOLDER]
set -euo pipefail

build="$(dirname "$(realpath "$1")")"
work="$(mktemp -d /tmp/pocketbook-package-XXXXXX)"
app=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }
for tool in cpack dpkg-deb desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done
id=io.github.pocketbook.pocketbook

step "the package"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/out/pocketbook_*_amd64.deb 2>/dev/null || ls "$work"/out/pocketbook_*.deb)"
[ -f "$deb" ] || fail "no package: $(ls "$work/out")"

step "its files"
dpkg-deb -c "$deb" >"$work/listing"
awk '{print $6}' "$work/listing" | grep -v '/$' | sort >"$work/files"
sort >"$work/expected" <<FILES
./usr/bin/pocketbook
./usr/lib/x86_64-linux-gnu/pocketbook/pocketbook-print.so
./usr/lib/x86_64-linux-gnu/pocketbook/pocketbook-window.so
./usr/share/applications/$id.desktop
./usr/share/doc/pocketbook/copyright
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/22x22/apps/$id.png
./usr/share/icons/hicolor/24x24/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/512x512/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/man1/pocketbook.1.gz
./usr/share/metainfo/$id.metainfo.xml
FILES
cmp -s "$work/expected" "$work/files" || { diff "$work/expected" "$work/files" >&2 || true; fail "the package's files"; }
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/pocketbook$' "$work/listing" || fail "the program's mode or owner"

step "its dependencies"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for p in libqt6widgets6 libqt6gui6 libqt6printsupport6 libqt6core6 qt6-wayland qt6-translations-l10n \
         fonts-ipafont-gothic xdg-utils; do
  printf '%s' ", $depends," | grep -qE ", $p( \([^)]*\))?," || fail "$p is not among the dependencies"
done
# Every dependency is a package of this system's Debian archive (apt's local
# lists; nothing is fetched or installed).
if [ -n "$(ls /var/lib/apt/lists/*_Packages* 2>/dev/null)" ]; then
  apt-get -s -q -o Debug::NoLocking=1 install "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot satisfy the dependencies"; }
  grep -q '^Inst pocketbook ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install the package"; }
else
  echo "   (no apt lists on this machine: the dependencies were not resolved against the archive)"
fi

step "validators"
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
out="$(desktop-file-validate "$work/tree/usr/share/applications/$id.desktop" 2>&1)" || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate warns: $out"
echo "desktop-file-validate: clean"
out="$(appstreamcli validate --no-net --pedantic --no-color "$work/tree/usr/share/metainfo/$id.metainfo.xml" 2>&1)" \
  || fail "appstreamcli validate: $out"
echo "appstreamcli validate --no-net --pedantic: $out"
# Anything but the success line (an info, warning, error or pedantic note) counts.
[ "$(printf '%s\n' "$out" | grep -v '^$')" = "✔ Validation was successful." ] || fail "appstreamcli has notes: $out"
out="$(appstreamcli validate-tree --no-net --no-color "$work/tree" 2>&1)" || fail "appstreamcli validate-tree: $out"
echo "appstreamcli validate-tree --no-net: $out"
out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$work/tree/usr/share/man/man1/pocketbook.1.gz" 2>&1 >"$work/man.txt")" \
  || fail "man: $out"
[ -z "$out" ] || fail "the man page has warnings: $out"
grep -qE 'pocketbook +csv +BOOK' "$work/man.txt" || fail "the man page lacks the csv command"

if [ "$(id -u)" -ne 0 ]; then
  echo "-- not root: dpkg cannot install into a scratch root here; install, start and removal skipped"
  echo "package test passed"
  exit 0
fi

step "installed into a scratch root with dpkg (this system's package database copied, so the dependencies count)"
root="$work/root" admin="$work/admin"
mkdir -p "$root" "$admin/info" "$admin/updates" "$admin/triggers"
cp /var/lib/dpkg/status "$admin/status"
cp /var/lib/dpkg/info/*.list "$admin/info/"
dpkg_scratch() { dpkg --instdir="$root" --admindir="$admin" --force-unsafe-io "$@"; }
dpkg_scratch -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
dpkg_scratch -s pocketbook | grep -qx 'Status: install ok installed' || fail "dpkg does not see it installed"
[ -x "$root/usr/bin/pocketbook" ] || fail "the program is not installed"

step "the installed program starts on ~/.local/share/pocketbook and ends on SIGTERM"
export HOME="$work/home" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
unset XDG_DATA_HOME
mkdir -p "$HOME"
book="$HOME/.local/share/pocketbook"
"$root/usr/bin/pocketbook" >"$work/app.log" 2>&1 &
app=$!
for _ in $(seq 200); do
  [ -n "$(ls "$book"/MQ_REC??.DAT 2>/dev/null)" ] && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
[ -n "$(ls "$book"/MQ_REC??.DAT 2>/dev/null)" ] || { cat "$work/app.log"; fail "no year files in $book"; }
[ -d "$book/DIARY" ] || fail "the new book has no DIARY folder"
[ -z "$(find "$root/usr" -name 'MQ_*')" ] || fail "year files landed beside the installed program"
sleep 1
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=""
[ "$status" = 0 ] || { cat "$work/app.log"; fail "exit status $status after SIGTERM"; }

step "removed with dpkg; the book stays"
dpkg_scratch -r pocketbook >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r"; }
[ -z "$(find "$root" -mindepth 1 -print -quit)" ] || fail "files left after removal: $(find "$root" -mindepth 1 | head)"
[ -n "$(ls "$book"/MQ_REC??.DAT 2>/dev/null)" ] || fail "the removal took the book"
echo "package test passed"
