#!/usr/bin/env bash
# What a screen reader finds: the real program under Xvfb with its own
# session bus and the AT-SPI accessibility bus. The main window and every
# window its keys open (settings, CSV export, restore, chart, print preview)
# are walked through AT-SPI; every top-level window the program shows at
# that moment is walked, so a window added later is checked as soon as a
# step opens it. The test fails on a control that takes the keyboard focus
# and has no name, and checks that a cell of the table reads as words.
#   tests/e2e/accessibility_test.sh PATH_TO_POCKETBOOK [SCREENSHOT_FOLDER]
# Exits 77 (skipped), saying why, when the AT-SPI bus cannot start here.
set -euo pipefail

program="$(realpath "$1")"
shots="${2:-}"
[ -n "$shots" ] && mkdir -p "$shots"
work="$(mktemp -d /tmp/pocketbook-a11y-XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
skip() { echo "SKIP: $*"; exit 77; }

python=/usr/bin/python3
command -v Xvfb >/dev/null || skip "Xvfb is not installed (package xvfb)"
command -v xdotool >/dev/null || skip "xdotool is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed (package dbus)"
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] || skip "the AT-SPI bus is not installed (package at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is not installed (package python3-pyatspi)"

# A book in use: names, a title, the chores page, 120 yen today in row 1.
book="$work/book"
mkdir -p "$book/DIARY"
printf '@title\r\nKozukai\r\n@with_helper\r\n@income\r\nokozukai\r\n@item\r\n\x82\xa8\x82\xa9\x82\xb5\r\n@item\r\nhon\r\n@special\r\nbonus\r\n@help\r\nsouji\r\n' \
  >"$book/mqvdef.txt"

display=":$(( 140 + RANDOM % 60 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || skip "Xvfb did not start"
# A window manager, so that the keys go to the window they are meant for.
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
fi

export POCKETBOOK_PROGRAM="$program" POCKETBOOK_BOOK="$book" POCKETBOOK_SHOTS="$shots"
status=0
timeout 240 dbus-run-session -- "$python" - <<'PY' || status=$?
import os, subprocess, sys, time

def skip(why):
    print("SKIP: " + why)
    sys.exit(77)

try:
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
except Exception as e:  # the bus did not come up
    skip("the AT-SPI bus cannot start here: %s" % e)

env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", LANG="ja_JP.UTF-8")
app = subprocess.Popen([os.environ["POCKETBOOK_PROGRAM"], os.environ["POCKETBOOK_BOOK"]], env=env)

def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    app.kill()
    sys.exit(1)

def application():
    for _ in range(200):
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name and "pocketbook" in a.name.lower():
                return a
        time.sleep(0.1)
    return None

def windows(a):
    shown = []
    for i in range(a.childCount):
        w = a.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_SHOWING):
            shown.append(w)
    return shown

def walk(node, path, problems, seen):
    try:
        state = node.getState()
        role = node.getRoleName()
        name = node.name or ""
    except Exception:
        return
    here = path + [role + ("(" + name + ")" if name else "")]
    if state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING) \
            and state.contains(pyatspi.STATE_ENABLED) and not name.strip():
        problems.append(" > ".join(here))
    seen.append((role, name))
    # The rows of a long list or table are walked through their first few.
    for i in range(min(node.childCount, 60)):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, here, problems, seen)

def key(keys):
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Kozukai"],
                         capture_output=True, text=True).stdout.split()
    if ids:
        subprocess.run(["xdotool", "windowactivate", "--sync", ids[-1]], check=False)
    subprocess.run(["xdotool", "key", keys], check=False)

def shot(name):
    folder = os.environ.get("POCKETBOOK_SHOTS")
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, name)], check=False)

pocketbook = application()
if pocketbook is None:
    fail("the program never showed on the AT-SPI bus")
for _ in range(100):
    if windows(pocketbook):
        break
    time.sleep(0.1)
time.sleep(1)

# The table cell of row 1 after 120 yen is typed there.
subprocess.run(["xdotool", "type", "--delay", "60", "120"], check=False)
key("Return")
time.sleep(0.8)

# Each step: what opens, its key, and whether every build has it (a window
# of a newer build is walked where it opens, and passed by where not).
steps = [("the main window", None, True), ("the settings window", "ctrl+comma", True),
         ("the CSV export window", "ctrl+e", True), ("the restore window", "ctrl+b", True),
         ("the chart window", "ctrl+g", True), ("the print preview", "ctrl+shift+p", True),
         ("かいた日", "ctrl+h", True), ("ふりかえり", "ctrl+l", True), ("財布チェック", "ctrl+m", True)]
failures = []
walked = 0
cell_words = None
for title, keys, always in steps:
    before = len(windows(pocketbook))
    if keys:
        key(keys)
        for _ in range(60):
            if len(windows(pocketbook)) > before:
                break
            time.sleep(0.1)
        time.sleep(0.8)
        if len(windows(pocketbook)) <= before:
            if always:
                failures.append("%s did not open with %s" % (title, keys))
            else:
                print("-- %s: nothing opens with %s in this build" % (title, keys))
            continue
    for w in windows(pocketbook):
        problems, seen = [], []
        walk(w, [], problems, seen)
        walked += 1
        print("-- %s: %s, %d controls" % (title, w.name, len(seen)))
        for p in problems:
            failures.append("a focusable control without a name in %s: %s" % (w.name, p))
        for role, name in seen:
            if name == "おかし 今月分 120円":
                cell_words = name
    if keys:
        shot("a11y-%s.png" % keys.replace("+", "-"))
        # Close what the step opened: its 閉じる or キャンセル button, else Escape.
        def press_close(node):
            for i in range(node.childCount):
                c = node.getChildAtIndex(i)
                if c is None:
                    continue
                if c.getRoleName() == "push button" and c.name in ("閉じる", "キャンセル", "Close"):
                    c.queryAction().doAction(0)
                    return True
                if press_close(c):
                    return True
            return False
        for w in windows(pocketbook)[before:]:
            press_close(w)
        time.sleep(0.5)
        if len(windows(pocketbook)) > before:
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)],
                                 capture_output=True, text=True).stdout.split()
            for i in ids:
                name = subprocess.run(["xdotool", "getwindowname", i], capture_output=True, text=True).stdout
                if name.strip() and not name.startswith("Kozukai"):
                    subprocess.run(["xdotool", "windowactivate", "--sync", i], check=False)
                    subprocess.run(["xdotool", "key", "Escape"], check=False)
            time.sleep(0.5)
        if len(windows(pocketbook)) > before:
            failures.append("%s did not close" % title)

print("walked %d windows; a cell of the table reads %r" % (walked, cell_words))
if cell_words is None:
    failures.append("no cell of the table reads 'おかし 今月分 120円'")
app.terminate()
try:
    app.wait(10)
except Exception:
    app.kill()
if failures:
    for f in failures:
        print("FAIL: " + f, file=sys.stderr)
    sys.exit(1)
print("every focusable control has a name")
PY
exit $status
