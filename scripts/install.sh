#!/usr/bin/env bash
# Puts the program into the user's home and adds it to the desktop's menu.
#   scripts/install.sh [BOOK_FOLDER]
#       the program goes into the book folder (default: ~/pocketbook), which
#       keeps the child's data beside it; one menu entry "ぽけっと帳".
#   scripts/install.sh --name NAME [BOOK_FOLDER]
#       one menu entry per child, "ぽけっと帳 (NAME)", opening BOOK_FOLDER
#       (default: ~/pocketbook-NAME, a "/" in NAME written as "_"); the
#       program goes to ~/.local/bin. Installing a NAME again updates its entry.
#   scripts/install.sh --remove [--name NAME | BOOK_FOLDER]
#       takes that menu entry away (without NAME or folder: the entry
#       "ぽけっと帳"); the book folder and its data always stay.
# An existing book folder (a data folder brought over from Windows, say) is
# used as it is. PB_INSTALL_PROGRAM=FILE installs that program instead of
# building one (no packages are installed then).
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=io.github.pocketbook.pocketbook
usage() {
  echo "usage: scripts/install.sh [--name NAME] [BOOK_FOLDER]" >&2
  echo "       scripts/install.sh --remove [--name NAME | BOOK_FOLDER]" >&2
  exit 2
}

name="" named=0 remove=0 folder=""
while [ $# -gt 0 ]; do
  case "$1" in
    --name) [ $# -ge 2 ] || usage; name="$2"; named=1; shift 2 ;;
    --name=*) name="${1#--name=}"; named=1; shift ;;
    --remove) remove=1; shift ;;
    --) shift; [ $# -le 1 ] || usage; folder="${1:-}"; shift $# ;;
    -*) usage ;;
    *) [ -z "$folder" ] || usage; folder="$1"; shift ;;
  esac
done
# True when $1 holds a control character (a newline, a tab, ...); the "."
# keeps a trailing newline from being dropped by the substitution.
has_control() { [ "$(printf '%s' "$1" | LC_ALL=C tr -d '[:print:]\200-\377'; echo .)" != "." ]; }
if [ "$named" = 1 ]; then
  [ -n "$name" ] || { echo "install.sh: the name is empty" >&2; exit 2; }
  # A name is one line of text: a control character has no place in a menu
  # entry's name.
  if has_control "$name"; then
    echo "install.sh: the name holds a control character (a newline?)" >&2
    exit 2
  fi
fi
if [ -n "$folder" ] && has_control "$folder"; then
  echo "install.sh: the book folder's path holds a control character" >&2
  exit 2
fi

data="${XDG_DATA_HOME:-}"
case "$data" in /*) ;; *) data="$HOME/.local/share" ;; esac
apps="$data/applications"

# A desktop entry's string value: backslashes doubled (the format's escape).
entry_string() { printf '%s' "$1" | sed -e 's/\\/\\\\/g'; }
# One Exec argument: in double quotes, with quotes, backslashes, dollars and
# backquotes escaped as the format asks, then escaped again as a string
# value; "%" is doubled so that it is no field code.
exec_argument() {
  local q
  q="$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g')"
  printf '"%s"' "${q//%/%%}"
}
# The entry of a named book: its file name comes from the name's bytes
# (hashed), so that nothing in the name reaches a path; the same name is the
# same file, which is how installing again updates it.
named_entry() { printf '%s/%s.book-%s.desktop' "$apps" "$app_id" "$(printf '%s' "$1" | sha256sum | cut -c1-16)"; }
refresh_menu() {
  if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$apps" || true; fi
}

if [ "$remove" = 1 ]; then
  removed=()
  if [ "$named" = 1 ]; then
    [ -z "$folder" ] || usage
    entry="$(named_entry "$name")"
    [ -f "$entry" ] && removed+=("$entry")
  elif [ -n "$folder" ]; then
    # Every named entry that opens this folder.
    key="X-Pocketbook-Book=$(entry_string "$(realpath -m -- "$folder")")"
    for entry in "$apps/$app_id".book-*.desktop; do
      [ -f "$entry" ] && grep -qxF -- "$key" "$entry" && removed+=("$entry")
    done
  else
    entry="$apps/$app_id.desktop"
    [ -f "$entry" ] && removed+=("$entry")
  fi
  if [ ${#removed[@]} -eq 0 ]; then
    echo "install.sh: no such menu entry" >&2
    exit 1
  fi
  rm -f -- "${removed[@]}"
  refresh_menu
  printf 'Removed the menu entry %s (the book folder stays as it is)\n' "${removed[@]}"
  exit 0
fi

program="${PB_INSTALL_PROGRAM:-}"
if [ -z "$program" ]; then
  source scripts/deps.sh
  pb_install_deps
  source scripts/configure.sh
  cmake --build build --target pocketbook
  program=build/pocketbook
fi
# The window's and the print command's parts of the program, built beside it
# (the program looks for them beside itself, then in ../lib/pocketbook/).
modules=(pocketbook-window.so pocketbook-print.so)
built="$(dirname -- "$program")"

if [ "$named" = 1 ]; then
  book="$(realpath -m -- "${folder:-$HOME/pocketbook-${name//\//_}}")"
  bin="$HOME/.local/bin"
  mkdir -p "$bin"
  install -m 0755 "$program" "$bin/pocketbook"
  for module in "${modules[@]}"; do
    [ ! -f "$built/$module" ] || install -D -m 0644 "$built/$module" "$HOME/.local/lib/pocketbook/$module"
  done
  target="$bin/pocketbook"
  entry="$(named_entry "$name")"
  title_en="Pocketbook ($(entry_string "$name"))"
  title_ja="ぽけっと帳 ($(entry_string "$name"))"
  # The window tells the desktop it belongs to this entry (its Wayland app id).
  exec_line="$(exec_argument "$target") --desktop-entry $(basename "$entry" .desktop) $(exec_argument "$book")"
  book_key="X-Pocketbook-Book=$(entry_string "$book")"
else
  book="$(realpath -m -- "${folder:-$HOME/pocketbook}")"
  mkdir -p "$book"
  install -m 0755 "$program" "$book/pocketbook"
  for module in "${modules[@]}"; do
    [ ! -f "$built/$module" ] || install -m 0644 "$built/$module" "$book/$module"
  done
  target="$book/pocketbook"
  entry="$apps/$app_id.desktop"
  title_en="Pocketbook"
  title_ja="ぽけっと帳"
  exec_line="$(exec_argument "$target")"
  book_key=""
  # The entry's name before it took the program's id.
  rm -f "$apps/pocketbook.desktop"
fi
mkdir -p "$book"
# A new book gets its diary folder; one brought over may spell it Diary or diary.
[ -d "$book/DIARY" ] || [ -d "$book/Diary" ] || [ -d "$book/diary" ] || mkdir "$book/DIARY"

icons="$data/icons/hicolor"
for size in 16 22 24 32 48 64 128 256 512; do
  install -D -m 0644 "app/icons/pocketbook-$size.png" "$icons/${size}x$size/apps/$app_id.png"
done
install -D -m 0644 app/icons/pocketbook.svg "$icons/scalable/apps/$app_id.svg"

mkdir -p "$apps"
{
  echo "[Desktop Entry]"
  echo "Type=Application"
  echo "Name=$title_en"
  echo "Name[ja]=$title_ja"
  echo "Comment=An account book for children"
  echo "Comment[ja]=こどものおこづかい帳"
  echo "Exec=$exec_line"
  echo "Icon=$app_id"
  echo "Terminal=false"
  echo "Categories=Office;Finance;"
  [ -z "$book_key" ] || echo "$book_key"
} > "$entry.tmp"
mv -f -- "$entry.tmp" "$entry"
refresh_menu
printf 'Installed the book %s; the menu entry is %s\n' "$book" "$entry"
