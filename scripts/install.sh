#!/usr/bin/env bash
# Puts the program into a book folder and adds it to the desktop's menu.
#   scripts/install.sh [BOOK_FOLDER]     (default: ~/pocketbook)
# The book folder keeps the child's data beside the program; an existing
# folder (a data folder brought over from Windows, say) is used as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
pb_install_deps

book="$(realpath -m "${1:-$HOME/pocketbook}")"
source scripts/configure.sh
cmake --build build --target pocketbook
mkdir -p "$book"
# A new book gets its diary folder; one brought over may spell it Diary or diary.
[ -d "$book/DIARY" ] || [ -d "$book/Diary" ] || [ -d "$book/diary" ] || mkdir "$book/DIARY"
install -m 0755 build/pocketbook "$book/pocketbook"

data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/icons/hicolor/scalable/apps"
install -m 0644 app/icons/pocketbook.svg "$data/icons/hicolor/scalable/apps/pocketbook.svg"

# Exec takes the path as one quoted argument; quotes, backslashes, dollars and
# backquotes inside it are escaped as the desktop entry format asks.
quoted="$(printf '%s' "$book/pocketbook" | sed -e 's/[\\"`$]/\\&/g')"
quoted="$(printf '%s' "$quoted" | sed -e 's/\\/\\\\/g')"
quoted="${quoted//%/%%}"
cat > "$data/applications/pocketbook.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Pocketbook
Name[ja]=ぽけっと帳
Comment=An account book for children
Comment[ja]=こどものおこづかい帳
Exec="$quoted"
Icon=pocketbook
Terminal=false
Categories=Office;Finance;
ENTRY
command -v update-desktop-database >/dev/null && update-desktop-database -q "$data/applications" || true
echo "Installed into $book; the menu entry is $data/applications/pocketbook.desktop"
