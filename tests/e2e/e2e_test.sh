#!/usr/bin/env bash
# The real program in a real X server, driven as a child would drive it:
# clicks at the window's pixel positions, typed digits, the page switch, the
# CSV export, printing to PDF, the close, a new book set up through its
# settings window. Then the files on disk are checked byte for byte against
# values worked out by hand.
#   tests/e2e/e2e_test.sh PATH_TO_POCKETBOOK [SCREENSHOT_FOLDER]
set -euo pipefail

program="$(realpath "$1")"
shots="${2:-}"
[ -n "$shots" ] && mkdir -p "$shots"
work="$(mktemp -d /tmp/pocketbook-e2e-XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  mountpoint -q "$work/ro" 2>/dev/null && umount "$work/ro"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

for tool in Xvfb xdotool openbox python3 import; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done
faketime_lib="$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)"
[ -n "$faketime_lib" ] || fail "libfaketime is missing"

# --- An X server of our own and a window manager ---------------------------
exec 5<> "$work/displayfd"
Xvfb -displayfd 6 -screen 0 1024x768x24 -nolisten tcp 6>"$work/displayfd" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/displayfd")"
[ "$DISPLAY" != ":" ] || fail "Xvfb did not start"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

export HOME="$work/home" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION

# The clock of every run: 27 August 2001, 14:07 (a Monday).
run_program() { # book-folder, then the program runs in the background; its pid in $app
  LD_PRELOAD="$faketime_lib" FAKETIME="@2001-08-27 14:07:00" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$1/pocketbook" >"$1.log" 2>&1 &
  app=$!
  pids+=($app)
}

# Waits for a visible window whose title matches; prints its id.
wait_window() { # title-regex [seconds]
  local limit=$(( ${2:-20} * 10 ))
  for _ in $(seq "$limit"); do
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() { # window id
  for _ in $(seq 100); do xdotool getwindowname "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
wait_exit() { # pid; prints the exit status
  for _ in $(seq 200); do
    if ! kill -0 "$1" 2>/dev/null; then wait "$1"; return $?; fi
    sleep 0.1
  done
  return 124
}
click() { # window x y
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}
double_click() { xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1; sleep 0.5; }
press() { # window key...
  local w="$1"; shift
  xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
  xdotool key --delay 60 "$@"
  sleep 0.3
}
type_digits() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true; xdotool type --delay 80 "$2"; sleep 0.3; }
shot() { [ -n "$shots" ] && import -window root "$shots/$1" || true; }
# A new book (no mqvdef.txt, no year files) is offered its settings over the
# main window at its first start; Cancel keeps the book unnamed.
decline_settings() {
  local box
  box="$(wait_window '^設定$')" || fail "a new book was not offered its settings"
  press "$box" Escape
  wait_gone_or_hidden "$box"
}
wait_gone_or_hidden() { # window id
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^設定$' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  fail "the settings window stayed open"
}
# Hand-worked bytes: a little-endian 32-bit integer as hex.
le32() { python3 -c "import struct,sys; print(struct.pack('<i', int(sys.argv[1])).hex())" "$1"; }
bytes_at() { # file offset count -> hex
  python3 -c "import sys; d=open(sys.argv[1],'rb').read(); o=int(sys.argv[2]); print(d[o:o+int(sys.argv[3])].hex())" "$@"
}
expect_bytes() { # what file offset expected-int
  local got; got="$(bytes_at "$2" "$3" 4)"
  [ "$got" = "$(le32 "$4")" ] || fail "$1: $(basename "$2") at $3 holds $got, not $4"
}
# Waits until a file holds a value at an offset (the program saves by itself
# within a second of an entry); false when it does not within 10 s.
wait_bytes() { # file offset expected-int
  local want; want="$(le32 "$3")"
  for _ in $(seq 100); do
    [ -f "$1" ] && [ "$(bytes_at "$1" "$2" 4)" = "$want" ] && return 0
    sleep 0.1
  done
  return 1
}
# Presses Return in the window, waits until the window's pixels in a box
# change (the entry was taken and the totals redrawn), then sends a signal to
# the program at once, before its own save comes. Prints whether the REC
# file already held the amount when the signal went.
return_then_signal() { # window pid signal x y w h rec-file offset expected-int
  python3 - "$@" <<'PY'
import ctypes, os, signal, struct, subprocess, sys, time
win, pid, sig = int(sys.argv[1]), int(sys.argv[2]), getattr(signal, sys.argv[3])
x, y, w, h = (int(v) for v in sys.argv[4:8])
rec, offset, want = sys.argv[8], int(sys.argv[9]), struct.pack("<i", int(sys.argv[10]))
xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]
display = xlib.XOpenDisplay(None)
def pixels():
    image = xlib.XGetImage(display, win, x, y, w, h, 0xFFFFFFFFFFFFFFFF, 2)  # AllPlanes, ZPixmap
    i = XImage.from_address(image)
    return ctypes.string_at(i.data, i.bytes_per_line * i.height)
def rec_holds():
    try:
        with open(rec, "rb") as f:
            f.seek(offset)
            return f.read(4) == want
    except OSError:
        return False
before = pixels()
subprocess.run(["xdotool", "key", "Return"], check=True)
deadline = time.monotonic() + 10
while pixels() == before:
    if time.monotonic() > deadline:
        sys.exit("the entry was not taken")
    time.sleep(0.002)
saved = rec_holds()
os.kill(pid, sig)
print("already saved by the program" if saved else "not yet saved when the signal went")
PY
}

# --- The book: names in Shift_JIS, chores page on ---------------------------
book="$work/book"
mkdir -p "$book/DIARY"
cp "$program" "$book/pocketbook"
python3 - "$book/mqvdef.txt" <<'PY'
import sys
lines = ["# test book", "@title", "こづかい帳", "@with_helper", "@income", "おこづかい",
         "@item", "おかし", "@item", "本", "@item", "文具",
         "@special", "特別", "@help", "そうじ", "@tax", "8", "@base", "1000"]
open(sys.argv[1], "wb").write(("\r\n".join(lines) + "\r\n").encode("cp932"))
PY

# Pixel positions of the window's controls (client area).
edit_x=148                  # entry fields: left 120, 57 wide
row1_y=71; row3_y=119; row0_y=343
pre=(421 54); next=(588 54) # one day back / forward
page1=(430 158)             # second item of the page selector
title=(500 16)              # title label: double-click for the CSV window
print_button=(505 364)

step "first start: the year is created, an amount typed into row 3"
run_program "$book"
main="$(wait_window 'こづかい帳')" || fail "the main window did not show"
for f in MQ_REC01.DAT MQ_TIM01.DAT MQ_HLP01.DAT MQ_HLT01.DAT; do
  [ -f "$book/$f" ] || fail "$f was not created"
done
click "$main" $edit_x $row3_y
type_digits "$main" 120
# The README's picture: the window alone, the amount typed and not yet entered.
if [ -n "$shots" ]; then import -window "$main" "$shots/main-window.png"; fi
press "$main" Return
shot main-page0.png

step "one day back, 50 into row 1, and forward again"
click "$main" "${pre[@]}"
click "$main" $edit_x $row1_y
type_digits "$main" 50
press "$main" Return
click "$main" "${next[@]}"

step "a second copy on the same book is refused"
LD_PRELOAD="$faketime_lib" FAKETIME="@2001-08-27 14:07:00" "$book/pocketbook" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
box="$(wait_window '^ぽけっと帳$')" || fail "the second copy showed no message"
press "$box" Return
status=0; wait_exit "$second" || status=$?
[ "$status" -eq 0 ] || fail "the second copy ended with status $status"
kill -0 "$app" || fail "the first copy went away"

step "CSV export of the allowance page with the window's defaults"
double_click "$main" "${title[@]}"
csv="$(wait_window 'ＣＳＶ形式変換')" || fail "the CSV window did not open"
click "$csv" 112 308
box="$(wait_window '^ぽけっと帳$')" || fail "no closing message after the export"
press "$box" Return
wait_gone "$box" || true
xdotool windowactivate --sync "$csv" >/dev/null 2>&1 || true
xdotool key Escape; sleep 0.5
python3 - "$book/MQ_REC01.CSV" <<'PY' || fail "the CSV bytes differ"
import sys
def line(*cells): return ",".join('"%s"' % c for c in cells) + "\r\n"
expected = (line("日付", "08/26", "08/27", " ") + line("おこづかい", "0", "0", " ")
            + line("おかし", "50", "0", " ") + line("本", "0", "0", " ") + line("文具", "0", "120", " "))
got = open(sys.argv[1], "rb").read()
if got != expected.encode("cp932"):
    print("got:", got, file=sys.stderr); sys.exit(1)
PY

step "the chores page: 300 into the special row"
click "$main" "${page1[@]}"
click "$main" $edit_x $row0_y
type_digits "$main" 300
press "$main" Return
shot main-page1.png

step "print to PDF: the dialog's default file"
click "$main" "${print_button[@]}"
dialog="$(wait_window '印刷')" || fail "no print dialog"
press "$dialog" Return
box="$(wait_window '^ぽけっと帳$' 30)" || fail "no message after printing"
press "$box" Return
pdf="$(ls "$HOME"/*.pdf 2>/dev/null | head -n1)"
[ -n "$pdf" ] || fail "no PDF was written"
pdftotext "$pdf" - | grep -q '2001年 8月の計算書' || fail "the statement is not in the PDF"
python3 - "$book/temp.dat" <<'PY' || fail "temp.dat does not hold the summary as worked out"
import sys
got = open(sys.argv[1], "rb").read()
# The last report printed is the summary of August 2001 on the chores page.
day27 = (" 8/27(月)  " + "\\300" + "  " + " " * 6 + "\n").encode("cp932")
day26 = (" 8/26(日)  " + " " * 4 + "  " + " " * 6 + "\n").encode("cp932")
head = ("\n" * 6 + "2001年8月分の集計表\n" + " " * 10 + "特別  そうじ\n").encode("cp932")
tail = "\n来月の小遣いは基本の1000円＋がんばった分300円で1300円です\n\n".encode("cp932")
ok = got.startswith(head) and day27 in got and day26 in got and got.endswith(tail)
if not ok:
    print("got:", got, file=sys.stderr); sys.exit(1)
PY

step "close: the year reaches disk"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
# Day index of 27 August 2001: 212 + 27 - 1 = 238; of the 26th: 237.
expect_bytes "row 3 amount" "$book/MQ_REC01.DAT" $((238*40 + 3*4)) 120
expect_bytes "row 1 amount" "$book/MQ_REC01.DAT" $((237*40 + 1*4)) 50
expect_bytes "row 3 date stamp" "$book/MQ_TIM01.DAT" $((238*80 + 3*4)) 20010827
expect_bytes "row 3 time stamp" "$book/MQ_TIM01.DAT" $((238*80 + 40 + 3*4)) 1407
expect_bytes "chores special row" "$book/MQ_HLP01.DAT" $((238*40)) 300
expect_bytes "chores date stamp" "$book/MQ_HLT01.DAT" $((238*80)) 20010827
[ -e "$book/pocketbook.lock" ] && fail "the book lock was left behind"

step "clock refusal: the year was last written after 27 August 2001"
# libfaketime shifts file dates by the same offset as the clock, so a file
# written tomorrow in real time reads as written on 28 August 2001.
touch -d "$(date -d '+1 day' +%F) 09:00" "$book/MQ_REC01.DAT"
sums="$(md5sum "$book"/MQ_*.DAT)"
run_program "$book"
box="$(wait_window '^ぽけっと帳$')" || fail "no clock message"
shot clock-refusal.png
press "$box" Return
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the refusal ended with status $status"
[ "$(md5sum "$book"/MQ_*.DAT)" = "$sums" ] || fail "the refusal touched the year files"
xdotool search --onlyvisible --name 'こづかい帳' >/dev/null 2>&1 && fail "the main window showed"

step "a book folder that turns read-only before the close"
ro="$work/ro"
mkdir -p "$ro"
if mount -t tmpfs -o size=256m tmpfs "$ro" 2>/dev/null; then
  cp "$program" "$ro/pocketbook"
  run_program "$ro"
  main="$(wait_window '^ぽけっと帳$')" || fail "the main window did not show"
  decline_settings
  click "$main" $edit_x $row3_y
  type_digits "$main" 75
  press "$main" Return
  # The entry reaches the disk by itself first; then the folder turns read-only.
  wait_bytes "$ro/MQ_REC01.DAT" $((238*40 + 3*4)) 75 || fail "the entry did not reach the disk by itself"
  mount -o remount,ro "$ro"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key alt+F4
  warn="$(wait_window '記録を保存できませんでした')" || fail "no warning when the year cannot be written"
  shot save-warning.png
  press "$warn" Return            # OK: keep the window
  kill -0 "$app" || fail "the program closed and lost the entry"
  mount -o remount,rw "$ro"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key alt+F4
  status=0; wait_exit "$app" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  expect_bytes "entry kept through the failed close" "$ro/MQ_REC01.DAT" $((238*40 + 3*4)) 75
  umount "$ro"
else
  echo "   (skipped: no permission to mount a file system here)"
fi

step "SIGKILL 1 s after Enter: the amount and its stamp are on disk"
killed="$work/killed"
mkdir -p "$killed"
cp "$program" "$killed/pocketbook"
run_program "$killed"
main="$(wait_window '^ぽけっと帳$')" || fail "the main window did not show"
decline_settings
click "$main" $edit_x $row3_y
type_digits "$main" 500
press "$main" Return            # the key, then 0.3 s
sleep 0.7
kill -KILL "$app"
status=0; wait_exit "$app" 2>/dev/null || status=$?   # no "Killed" notice from the shell
[ "$status" -eq 137 ] || fail "the program was not killed (status $status)"
expect_bytes "amount kept through SIGKILL" "$killed/MQ_REC01.DAT" $((238*40 + 3*4)) 500
expect_bytes "date stamp kept through SIGKILL" "$killed/MQ_TIM01.DAT" $((238*80 + 3*4)) 20010827
expect_bytes "time stamp kept through SIGKILL" "$killed/MQ_TIM01.DAT" $((238*80 + 40 + 3*4)) 1407
# The killed copy's lock does not keep the next start out.
run_program "$killed"
main="$(wait_window '^ぽけっと帳$')" || fail "the main window did not show after the kill"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the start after the kill ended with status $status"
expect_bytes "amount kept after the next run" "$killed/MQ_REC01.DAT" $((238*40 + 3*4)) 500

step "SIGTERM right after Enter, with a changed memo: saved, no question, status 0"
termed="$work/termed"
mkdir -p "$termed/DIARY"
cp "$program" "$termed/pocketbook"
run_program "$termed"
main="$(wait_window '^ぽけっと帳$')" || fail "the main window did not show"
decline_settings
# The pointer leaves the window after each click: a tooltip is no box.
click "$main" 500 250           # the quick view: a close would ask about it
xdotool mousemove 1020 760
type_digits "$main" 42
click "$main" $edit_x $row3_y
xdotool mousemove 1020 760
type_digits "$main" 500
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
# Row 3's day and month totals show the entry once it is taken.
return_then_signal "$main" "$app" SIGTERM 176 112 140 16 \
  "$termed/MQ_REC01.DAT" $((238*40 + 3*4)) 500 | sed 's/^/   /' || fail "the entry was not taken"
status=0
for _ in $(seq 200); do
  for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null || true); do
    name="$(xdotool getwindowname "$w" 2>/dev/null || true)"
    [ -z "$name" ] || [ "$w" = "$main" ] || fail "a box showed on the way out: $name"
  done
  kill -0 "$app" 2>/dev/null || break
  sleep 0.05
done
wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with status $status"
expect_bytes "amount kept through SIGTERM" "$termed/MQ_REC01.DAT" $((238*40 + 3*4)) 500
expect_bytes "date stamp kept through SIGTERM" "$termed/MQ_TIM01.DAT" $((238*80 + 3*4)) 20010827
expect_bytes "time stamp kept through SIGTERM" "$termed/MQ_TIM01.DAT" $((238*80 + 40 + 3*4)) 1407
[ -e "$termed/DIARY/010827.TXT" ] && fail "the unsaved memo was written"
[ -e "$termed/pocketbook.lock" ] && fail "the book lock was left behind"

step "undo: 120 and Enter twice, Ctrl+Z once, close: the year holds 120; the next start backs it up"
undone="$work/undo"
mkdir -p "$undone"
cp "$program" "$undone/pocketbook"
cp "$book/mqvdef.txt" "$undone/mqvdef.txt"   # a book in use: its title, no first-start offer
run_program "$undone"
main="$(wait_window 'こづかい帳')" || fail "the main window did not show"
click "$main" $edit_x $row3_y
type_digits "$main" 120
press "$main" Return
type_digits "$main" 120
press "$main" Return
press "$main" ctrl+z
xdotool key alt+F4
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
expect_bytes "row 3 after one undo" "$undone/MQ_REC01.DAT" $((238*40 + 3*4)) 120
expect_bytes "row 3 date stamp after one undo" "$undone/MQ_TIM01.DAT" $((238*80 + 3*4)) 20010827
expect_bytes "row 3 time stamp after one undo" "$undone/MQ_TIM01.DAT" $((238*80 + 40 + 3*4)) 1407
# Every run starts at the same faked second, so the backups are told apart
# by what they hold: the first start found no year file yet.
run_program "$undone"
main="$(wait_window 'こづかい帳')" || fail "the main window did not show the second time"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the second run ended with status $status"
[ "$(ls "$undone/backup" | wc -l)" -eq 2 ] || fail "not one backup per start: $(ls "$undone/backup")"
held="$(ls "$undone"/backup/*/MQ_REC01.DAT)"
[ "$(echo "$held" | wc -l)" -eq 1 ] || fail "the year is in more than the second start's backup"
for f in MQ_REC01.DAT MQ_TIM01.DAT MQ_HLP01.DAT MQ_HLT01.DAT mqvdef.txt; do
  cmp -s "$undone/$f" "$(dirname "$held")/$f" || fail "the backup's $f differs from the book as it was opened"
done
expect_bytes "the backup's row 3" "$held" $((238*40 + 3*4)) 120
ls -a "$undone/backup" | grep -q '^\.tmp-' && fail "a temporary backup folder was left"

step "a new book set up through its settings window, then an amount in a named row"
fresh="$work/fresh"
mkdir -p "$fresh"
cp "$program" "$fresh/pocketbook"
run_program "$fresh"
wait_window '^ぽけっと帳$' >/dev/null || fail "the main window did not show"
settings="$(wait_window '^設定$')" || fail "a new book was not offered its settings"
# Positions in the window's client area: the title field, item 1's name.
click "$settings" 230 88
xdotool key ctrl+a; xdotool type --delay 80 "Kozukai"; sleep 0.3
click "$settings" 170 224
xdotool key ctrl+a; xdotool type --delay 80 "Ame"; sleep 0.3
shot settings-window.png
press "$settings" Return        # OK
main="$(wait_window 'Kozukai')" || fail "the main window did not take the new title"
python3 - "$fresh/mqvdef.txt" <<'PY' || fail "mqvdef.txt does not hold the settings as worked out"
import sys
lines = ["@with_helper", "@item", "Ame", "@item", "本", "@item", "文具", "@item", "おもちゃ", "@item", "ふめい金",
         "@income", "おこづかい", "@title", "Kozukai", "@special", "ボーナス",
         "@help", "おつかい", "@help", "そうじ", "@help", "おさらあらい", "@help", "せんたくもの",
         "@tax", "10", "@base", "500"]
got = open(sys.argv[1], "rb").read()
if got != ("".join(l + "\r\n" for l in lines)).encode("cp932"):
    print("got:", got, file=sys.stderr); sys.exit(1)
PY
click "$main" $edit_x $row1_y
type_digits "$main" 120
press "$main" Return
wait_bytes "$fresh/MQ_REC01.DAT" $((238*40 + 1*4)) 120 || fail "the amount in row 1 did not reach the disk"
shot main-new-book.png
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

step "a savings goal in mqvdef.txt: its progress under the table, then the chart window (Ctrl+G)"
goal="$work/goal"
mkdir -p "$goal/DIARY"
cp "$program" "$goal/pocketbook"
cp "$book/mqvdef.txt" "$goal/mqvdef.txt"
printf '@goal_name\r\n%s\r\n@goal_amount\r\n3000\r\n' "$(printf 'ゲーム' | iconv -f UTF-8 -t CP932)" >>"$goal/mqvdef.txt"
cp "$goal/mqvdef.txt" "$work/goal-mqvdef.txt"
run_program "$goal"
main="$(wait_window 'こづかい帳')" || fail "the main window did not show"
click "$main" $edit_x $row0_y
type_digits "$main" 1500
press "$main" Return
click "$main" $edit_x $row1_y
type_digits "$main" 300
press "$main" Return
wait_bytes "$goal/MQ_REC01.DAT" $((238*40 + 1*4)) 300 || fail "the amount in row 1 did not reach the disk"
[ -n "$shots" ] && import -window "$main" "$shots/goal.png"
press "$main" ctrl+g
chart="$(wait_window '^グラフ')" || fail "Ctrl+G did not open the chart window"
sleep 0.5
[ -n "$shots" ] && import -window "$chart" "$shots/chart-window.png"
xdotool windowactivate --sync "$chart" >/dev/null 2>&1 || true
xdotool key Escape; sleep 0.5
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
cmp -s "$goal/mqvdef.txt" "$work/goal-mqvdef.txt" || fail "mqvdef.txt with a goal was changed"

step "the wallet check (Ctrl+M): 1,100 yen counted against 1,200 saved, 100 into ふめい金, the log line, show"
printf '@item\r\n%s\r\n' "$(printf 'ふめい金' | iconv -f UTF-8 -t CP932)" >>"$goal/mqvdef.txt"
run_program "$goal"
main="$(wait_window 'こづかい帳')" || fail "the main window did not show"
press "$main" ctrl+m
wallet="$(wait_window '^財布チェック$')" || fail "Ctrl+M did not open the wallet check"
xdotool windowactivate --sync "$wallet" >/dev/null 2>&1 || true
# The focus starts at ¥10,000; five Tabs down is ¥100.
xdotool key --delay 80 Tab Tab Tab Tab Tab; xdotool type --delay 80 "11"; sleep 0.5
[ -n "$shots" ] && import -window "$wallet" "$shots/wallet-check.png"
xdotool key Return
hidden=0
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^財布チェック$' 2>/dev/null | grep -qx "$wallet" || { hidden=1; break; }
  sleep 0.1
done
[ "$hidden" -eq 1 ] || fail "Return did not record and close the wallet check"
# Row 4 (ふめい金) of 27 August: the 100 yen missing, spent.
wait_bytes "$goal/MQ_REC01.DAT" $((238*40 + 4*4)) 100 || fail "the difference did not reach the ふめい金 row"
printf 'date,time,10000,5000,2000,1000,500,100,50,10,5,1,counted,savings,difference\r\n2001-08-27,14:07,0,0,0,0,0,11,0,0,0,0,1100,1200,-100\r\n' >"$work/wallet-expected.csv"
cmp -s "$goal/wallet.csv" "$work/wallet-expected.csv" || fail "wallet.csv does not hold the check as worked out: $(od -c "$goal/wallet.csv" | head -5)"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
shown="$("$program" show "$goal" --date 2001-08-27)" || fail "show failed after the wallet check"
printf '%s\n' "$shown" | grep -qx 'ちょきん ¥1,100' || fail "show did not print the savings: $shown"
printf '%s\n' "$shown" | grep -qx '財布チェック 14:07 かぞえたお金 ¥1,100 ちょきん ¥1,200 ¥100 たりない' ||
  fail "show did not print the wallet check: $shown"

step "Shift+F10: the window's menu with what 元に戻す would do; a dark desktop: every window stays light"
dark="$work/dark"
mkdir -p "$dark/DIARY" "$work/dark-config"
cp "$program" "$dark/pocketbook"
cp "$book/mqvdef.txt" "$dark/mqvdef.txt"
# A KDE session's dark colour scheme, which Qt takes up as the desktop's palette.
cat >"$work/dark-config/kdeglobals" <<'KDE'
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
KDE
XDG_CONFIG_HOME="$work/dark-config" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true \
  run_program "$dark"
main="$(wait_window 'こづかい帳')" || fail "the main window did not show"
click "$main" $edit_x $row1_y
type_digits "$main" 120
press "$main" Return
wait_bytes "$dark/MQ_REC01.DAT" $((238*40 + 1*4)) 120 || fail "the amount in row 1 did not reach the disk"
[ -n "$shots" ] && import -window "$main" "$shots/main-window-dark.png"
press "$main" shift+F10
sleep 0.5
# The menu is a window of its own: the root's picture, cut to the main window and its menu.
if [ -n "$shots" ]; then
  eval "$(xdotool getwindowgeometry --shell "$main")"
  import -window root -crop "$((WIDTH + 20))x$((HEIGHT + 50))+$((X - 10))+$((Y - 40))" +repage "$shots/undo-menu.png"
fi
xdotool key Escape; sleep 0.3
press "$main" ctrl+comma
settings="$(wait_window '^設定$')" || fail "Ctrl+, did not open the settings window"
sleep 0.5
[ -n "$shots" ] && import -window "$settings" "$shots/settings-window-dark.png"
press "$settings" Escape
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
status=0; wait_exit "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

echo "1 passed, 0 failed"
