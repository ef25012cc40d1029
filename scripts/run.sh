#!/usr/bin/env bash
# Builds the program, puts it into the book folder and starts it there.
# The book folder holds the child's data (year files, mqvdef.txt, DIARY);
# default: ./book beside this checkout, or the folder given as $1.
set -euo pipefail
cd "$(dirname "$0")/.."
book="${1:-$PWD/book}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: pocketbook is a desktop program and needs a graphical session (DISPLAY or WAYLAND_DISPLAY)." >&2
  exit 1
fi

source scripts/deps.sh
pb_install_deps
source scripts/configure.sh
cmake --build build --target pocketbook
mkdir -p "$book"
# A new book gets its diary folder; one brought over may spell it Diary or diary.
[ -d "$book/DIARY" ] || [ -d "$book/Diary" ] || [ -d "$book/diary" ] || mkdir "$book/DIARY"
cp build/pocketbook "$book/pocketbook"
exec "$book/pocketbook"
