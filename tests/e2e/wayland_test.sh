#!/usr/bin/env bash
# The real program on Wayland, natively (Qt's wayland platform, no X server):
# a headless weston with its desktop shell, which places windows itself and
# ignores the program's own placement. A book with data shows its window; a
# new book shows the window and its settings dialog; each run ends on SIGTERM
# with exit status 0 and its year files on disk. The protocol log shows the
# app id (the desktop entry's name) and the window titles; weston's
# screenshooter takes a picture of each.
#   tests/e2e/wayland_test.sh PATH_TO_POCKETBOOK [SCREENSHOT_FOLDER]
# Exits 77 (skipped) when weston or Qt's Wayland plug-in is missing or weston
# cannot start here, saying why.
set -euo pipefail

program="$(realpath "$1")"
shots="${2:-}"
[ -n "$shots" ] && mkdir -p "$shots"
work="$(mktemp -d /tmp/pocketbook-wayland-XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
step() { echo "-- $*"; }

command -v weston >/dev/null || skip "weston is not installed (scripts/deps.sh installs it)"
command -v weston-screenshooter >/dev/null || skip "weston-screenshooter is not installed (package weston)"
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 \
  || skip "Qt's Wayland platform plug-in is not installed (package qt6-wayland)"
faketime_lib="$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)"
[ -n "$faketime_lib" ] || fail "libfaketime is missing"

# --- A headless weston of our own -------------------------------------------
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff6b8096
INI
# --use-pixman renders into memory, so that the screenshooter has pixels;
# --debug offers the screenshooter's protocol.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket=pb-wayland \
  --config="$work/weston.ini" --debug --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
pids+=($weston_pid)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pb-wayland" ] && break; kill -0 "$weston_pid" 2>/dev/null || break; sleep 0.1; done
if [ ! -S "$XDG_RUNTIME_DIR/pb-wayland" ]; then
  skip "headless weston did not start here: $(tail -n 5 "$work/weston.log" 2>/dev/null | tr '\n' ' ')"
fi
export WAYLAND_DISPLAY=pb-wayland QT_QPA_PLATFORM=wayland HOME="$work/home" LANG=C.UTF-8
unset DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION XDG_DATA_HOME
mkdir -p "$HOME"

# The clock of every run: 27 August 2001, 14:07 (a Monday). WAYLAND_DEBUG
# logs the client's requests (app id, titles) to its stderr.
run_program() { # book-folder log [option...]; the program runs in the background; its pid in $app
  local book="$1" log="$2"
  shift 2
  LD_PRELOAD="$faketime_lib" FAKETIME="@2001-08-27 14:07:00" FAKETIME_DONT_FAKE_MONOTONIC=1 WAYLAND_DEBUG=client \
    "$program" "$@" "$book" >"$log" 2>&1 &
  app=$!
  pids+=($app)
}
# Waits until the log holds a line matching the pattern.
wait_log() { # log pattern
  for _ in $(seq 200); do
    grep -qE -- "$2" "$1" 2>/dev/null && return 0
    kill -0 "$app" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
screenshot() { # file
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && weston-screenshooter) || fail "weston-screenshooter failed"
  local taken
  taken="$(ls "$work"/wayland-screenshot-*.png 2>/dev/null | head -n1)"
  [ -n "$taken" ] || fail "no screenshot was written"
  [ "$(identify -format '%wx%h' "$taken")" = "1024x768" ] || fail "screenshot size $(identify -format '%wx%h' "$taken")"
  # A picture of the shell's plain background alone has one colour.
  [ "$(convert "$taken" -format '%k' info:)" -gt 100 ] || fail "the screenshot shows no window"
  [ -z "$shots" ] || cp "$taken" "$shots/$1"
}
end_program() { # what; SIGTERM, then exit status 0 is expected
  kill -TERM "$app"
  local status=0
  wait "$app" || status=$?
  [ "$status" = 0 ] || fail "$1: exit status $status after SIGTERM"
}

# --- A book with data -------------------------------------------------------
step "a book with data: the window on Wayland"
book="$work/book"
mkdir -p "$book/DIARY"
printf '@title\nたろうのおこづかい\n@income\nおこづかい\n@item\nおかし\n@item\n本\n@item\n文具\n' >"$book/mqvdef.txt"
python3 - "$book" <<'PY'
import struct, sys
folder = sys.argv[1]
for name, size in (("MQ_REC01.DAT", 15372), ("MQ_TIM01.DAT", 29280), ("MQ_HLP01.DAT", 14640), ("MQ_HLT01.DAT", 29280)):
    open(f"{folder}/{name}", "wb").write(bytes(size))
with open(f"{folder}/MQ_REC01.DAT", "r+b") as f:
    # 27 August 2001 is day 238 (0-based); 40 bytes a day, 4 a row: row 0 income 500, row 1 おかし 120.
    f.seek(238 * 40); f.write(struct.pack("<ii", 500, 120))
    # 1 August: 300 of 本 (row 2), so the month differs from the day.
    f.seek(212 * 40 + 2 * 4); f.write(struct.pack("<i", 300))
PY
touch -d "2001-08-26 20:00" "$book"/MQ_*01.DAT
cp "$book/MQ_REC01.DAT" "$work/rec-before"
run_program "$book" "$work/book.log"
wait_log "$work/book.log" 'set_app_id\("io\.github\.pocketbook\.pocketbook"\)' \
  || { tail -n 20 "$work/book.log"; fail "no Wayland toplevel with the app id io.github.pocketbook.pocketbook"; }
wait_log "$work/book.log" 'set_title\("たろうのおこづかい' \
  || { grep -a set_title "$work/book.log" | head; fail "the window's title is not the book's title"; }
grep -aq 'wl_display@1.get_registry' "$work/book.log" || fail "the program is no Wayland client"
# Time for the first picture and the backup after it.
for _ in $(seq 50); do [ -n "$(ls -A "$book/backup" 2>/dev/null)" ] && break; sleep 0.1; done
sleep 1
screenshot wayland-main.png
kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
end_program "the book with data"
cmp -s "$work/rec-before" "$book/MQ_REC01.DAT" || fail "the year's amounts changed"
[ -n "$(ls -A "$book/backup" 2>/dev/null)" ] || fail "the start made no backup"

# --- A book folder that does not exist --------------------------------------
step "a missing book folder: one line on stderr and a message, nothing made"
run_program "$work/no such book" "$work/missing.log"
wait_log "$work/missing.log" "^pocketbook: ぽけっと帳のフォルダが見つかりません: $work/no such book/\$" \
  || { grep -av '^\[' "$work/missing.log" | head; fail "no message for a missing book folder"; }
wait_log "$work/missing.log" 'get_toplevel' || fail "the message box did not show"
[ ! -e "$work/no such book" ] || fail "a missing book folder was made"
# The message box waits for a click, which a headless compositor cannot give.
kill "$app"
wait "$app" 2>/dev/null || true

# --- A new book: the window and its settings dialog -------------------------
step "a new book of its own menu entry: the window and the settings dialog on Wayland"
new="$work/new book"
mkdir -p "$new"
# As scripts/install.sh --name starts a book: the window belongs to that book's entry.
run_program "$new" "$work/new.log" --desktop-entry io.github.pocketbook.pocketbook.book-0123456789abcdef
wait_log "$work/new.log" 'set_app_id\("io\.github\.pocketbook\.pocketbook\.book-0123456789abcdef"\)' \
  || { grep -a set_app_id "$work/new.log" | head; fail "the book's own entry is not the app id"; }
wait_log "$work/new.log" 'set_title\("設定"\)' \
  || { grep -a set_title "$work/new.log" | head; fail "the settings dialog did not show"; }
[ "$(grep -ac 'xdg_surface@[0-9]*\.get_toplevel' "$work/new.log")" -ge 2 ] || fail "two toplevel windows expected"
for f in MQ_REC01.DAT MQ_TIM01.DAT MQ_HLP01.DAT MQ_HLT01.DAT; do [ -f "$new/$f" ] || fail "the new book has no $f"; done
[ -d "$new/DIARY" ] || fail "the new book has no DIARY folder"
sleep 1
screenshot wayland-new-book.png
end_program "the new book"
echo "wayland test passed"
