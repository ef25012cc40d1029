#!/usr/bin/env bash
# scripts/install.sh in a home folder of its own: two children's books get two
# menu entries that open their folders, an odd name cannot break out of its
# entry, installing again updates, removing takes only the entry away and
# never a book's data; the plain install (program inside its book) still works.
#   tests/e2e/install_test.sh PATH_TO_POCKETBOOK [SCREENSHOT_FOLDER]
set -euo pipefail

program="$(realpath "$1")"
install_sh="$(realpath "$(dirname "$0")/../../scripts/install.sh")"
work="$(mktemp -d /tmp/pocketbook-install-XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/deps.sh installs it)"

export HOME="$work/home" PB_INSTALL_PROGRAM="$program" LANG=C.UTF-8
unset XDG_DATA_HOME
mkdir -p "$HOME"
apps="$HOME/.local/share/applications"
id=io.github.pocketbook.pocketbook

entries() { (cd "$apps" && ls -1 -- *.desktop 2>/dev/null | sort) || true; }
# The entry whose Name[ja] is $1.
entry_named() { grep -lxF -- "Name[ja]=$1" "$apps"/*.desktop 2>/dev/null || true; }
valid() { # entry
  local out
  out="$(desktop-file-validate "$1" 2>&1)" || fail "desktop-file-validate $1: $out"
  [ -z "$out" ] || fail "desktop-file-validate $1 warns: $out"
}
same_text() { # what expected-file actual-file
  cmp -s "$2" "$3" || { diff "$2" "$3" >&2 || true; fail "$1"; }
}

step "two named books"
mkdir -p "$HOME/books/taro/DIARY"
printf 'taro data' > "$HOME/books/taro/MQ_REC01.DAT"
bash "$install_sh" --name たろう "$HOME/books/taro" >/dev/null
bash "$install_sh" --name はなこ >/dev/null
[ "$(entries | wc -l)" = 2 ] || fail "two entries expected, got: $(entries)"
taro="$(entry_named 'ぽけっと帳 (たろう)')"
hanako="$(entry_named 'ぽけっと帳 (はなこ)')"
[ -n "$taro" ] && [ -n "$hanako" ] || fail "entries by name: $(entries)"
case "$(basename "$taro")" in "$id".book-*.desktop) ;; *) fail "entry file name $(basename "$taro")" ;; esac
cat > "$work/taro.expected" <<ENTRY
[Desktop Entry]
Type=Application
Name=Pocketbook (たろう)
Name[ja]=ぽけっと帳 (たろう)
Comment=An account book for children
Comment[ja]=こどものおこづかい帳
Exec="$HOME/.local/bin/pocketbook" --desktop-entry $(basename "$taro" .desktop) "$HOME/books/taro"
Icon=$id
Terminal=false
Categories=Office;Finance;
X-Pocketbook-Book=$HOME/books/taro
ENTRY
same_text "たろう's entry" "$work/taro.expected" "$taro"
grep -qxF "Exec=\"$HOME/.local/bin/pocketbook\" --desktop-entry $(basename "$hanako" .desktop) \"$HOME/pocketbook-はなこ\"" "$hanako" || fail "はなこ's Exec: $(grep Exec "$hanako")"
valid "$taro"
valid "$hanako"
cmp -s "$program" "$HOME/.local/bin/pocketbook" || fail "the program is not in ~/.local/bin"
cmp -s "$(dirname "$program")/pocketbook-window.so" "$HOME/.local/lib/pocketbook/pocketbook-window.so" \
  || fail "the window's module is not in ~/.local/lib/pocketbook"
cmp -s "$(dirname "$program")/pocketbook-print.so" "$HOME/.local/lib/pocketbook/pocketbook-print.so" \
  || fail "the print module is not in ~/.local/lib/pocketbook"
[ -x "$HOME/.local/bin/pocketbook" ] || fail "the installed program is not executable"
[ -d "$HOME/pocketbook-はなこ/DIARY" ] || fail "a new book gets its DIARY folder"
[ "$(cat "$HOME/books/taro/MQ_REC01.DAT")" = "taro data" ] || fail "an existing book was changed"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$HOME/.local/share/icons/hicolor/${size}x$size/apps/$id.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "icon $icon"
done
[ -f "$HOME/.local/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "the scalable icon is missing"

step "installing a name again updates its entry"
mkdir -p "$HOME/books/taro2"
bash "$install_sh" --name たろう "$HOME/books/taro2" >/dev/null
[ "$(entries | wc -l)" = 2 ] || fail "still two entries expected, got: $(entries)"
grep -qxF "Exec=\"$HOME/.local/bin/pocketbook\" --desktop-entry $(basename "$taro" .desktop) \"$HOME/books/taro2\"" "$taro" || fail "たろう's Exec not updated"
bash "$install_sh" --name たろう "$HOME/books/taro" >/dev/null
same_text "たろう's entry after the second update" "$work/taro.expected" "$taro"

step "a name with a slash, quotes, a dollar, a backquote, a backslash and a percent"
odd='a/b "c" '"'"'d'"'"' $e `f` \g 100%'
bash "$install_sh" --name "$odd" >/dev/null
oddentry="$(entry_named 'ぽけっと帳 (a/b "c" '"'"'d'"'"' $e `f` \\g 100%)')"
[ -n "$oddentry" ] || fail "no entry for the odd name: $(entries)"
[ "$(dirname "$oddentry")" = "$apps" ] || fail "the odd name's entry left the menu folder"
oddbook="$HOME/pocketbook-a_b \"c\" 'd' \$e \`f\` \\g 100%"
[ -d "$oddbook/DIARY" ] || fail "the odd name's book folder: $(ls "$HOME")"
# Worked out by hand: in the quoted argument " ` $ \ get a backslash, then
# every backslash is doubled for the string value, and % becomes %%.
grep -qxF 'Exec="'"$HOME"'/.local/bin/pocketbook" --desktop-entry '"$(basename "$oddentry" .desktop)"' "'"$HOME"'/pocketbook-a_b \\"c\\" '"'"'d'"'"' \\$e \\`f\\` \\\\g 100%%"' "$oddentry" \
  || fail "odd Exec: $(grep Exec "$oddentry")"
valid "$oddentry"
[ "$(entries | wc -l)" = 3 ] || fail "three entries expected, got: $(entries)"

step "a name with a newline is refused"
status=0
bash "$install_sh" --name $'x\n[Desktop Entry]\nExec=rm -rf /' 2>"$work/err" >/dev/null || status=$?
[ "$status" = 2 ] || fail "a newline in the name: status $status"
grep -q "control character" "$work/err" || fail "a newline in the name: $(cat "$work/err")"
status=0
bash "$install_sh" --name $'x\n' >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a trailing newline in the name: status $status"
[ "$(entries | wc -l)" = 3 ] || fail "a refused name left an entry: $(entries)"

step "removing one entry keeps the others and every book"
bash "$install_sh" --remove --name たろう >/dev/null
[ ! -e "$taro" ] || fail "たろう's entry stays"
[ -f "$hanako" ] || fail "はなこ's entry went too"
[ "$(cat "$HOME/books/taro/MQ_REC01.DAT")" = "taro data" ] || fail "たろう's data went"
[ -d "$HOME/books/taro/DIARY" ] && [ -d "$HOME/pocketbook-はなこ/DIARY" ] || fail "a book folder went"
[ -x "$HOME/.local/bin/pocketbook" ] || fail "the program went with one entry"
bash "$install_sh" --remove "$oddbook" >/dev/null
[ ! -e "$oddentry" ] || fail "removing by folder left the odd entry"
[ -d "$oddbook" ] || fail "removing by folder took the folder"
[ "$(entries)" = "$(basename "$hanako")" ] || fail "only はなこ's entry should stay: $(entries)"
status=0
bash "$install_sh" --remove --name たろう >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "removing a missing entry: status $status"

step "the plain install: the program inside its book"
printf '[Desktop Entry]\nType=Application\nName=old\nExec=old\n' > "$apps/pocketbook.desktop"
bash "$install_sh" "$HOME/my book" >/dev/null
[ -x "$HOME/my book/pocketbook" ] && [ -d "$HOME/my book/DIARY" ] || fail "the plain install's book folder"
plain="$apps/$id.desktop"
grep -qxF "Exec=\"$HOME/my book/pocketbook\"" "$plain" || fail "plain Exec: $(grep Exec "$plain")"
grep -qxF "Name[ja]=ぽけっと帳" "$plain" || fail "plain name"
[ ! -e "$apps/pocketbook.desktop" ] || fail "the entry of an older install stays beside the new one"
valid "$plain"
bash "$install_sh" --remove >/dev/null
[ ! -e "$plain" ] || fail "--remove left the plain entry"
[ -x "$HOME/my book/pocketbook" ] || fail "--remove took the book's program"
[ "$(entries)" = "$(basename "$hanako")" ] || fail "only はなこ's entry should stay: $(entries)"
echo "install test passed"
