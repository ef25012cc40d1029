#!/usr/bin/env bash
# Speed and memory of a Release build beside an empty Qt window of the same
# size and fonts: time from process start until the main window is mapped
# and until its first picture is drawn (medians of RUNS), resident memory
# once shown, the hot paths of the
# window (one committed amount with its redraw, one year crossing), a digit
# typed right after the window maps over a book of 50 full years, and the
# memory left by 40 print previews.
#   scripts/bench.sh [RUNS]      (default 21)
# With PB_BENCH_BASELINE=/path/to/another/pocketbook, that build is timed in
# the same interleaved runs (before-and-after comparisons of a change).
# With PB_BENCH_BASELINE_TREE=/path/to/an/earlier/tree (its sources and its
# build-release/libledgercore.a), the backup benchmark is built against it too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
pb_install_deps
runs="${1:-21}"

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target pocketbook empty_window map_wait main_window_benchmark chart_benchmark habit_benchmark savings_benchmark \
  key_latency make_book preview_rss

work="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 6 -screen 0 1024x768x24 -nolisten tcp 6>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
mkdir -p "$work/book"
baseline="${PB_BENCH_BASELINE:-}"
# A copy finds its modules beside itself before the build folder it was built
# in: the baseline's modules go with it, the program's with the program.
copy_program() { # PROGRAM FOLDER
  cp "$1" "$2/pocketbook"
  for module in pocketbook-window.so pocketbook-print.so; do
    if [ -f "$(dirname "$1")/$module" ]; then cp "$(dirname "$1")/$module" "$2/"; fi
  done
}
copy_program build-release/pocketbook "$work/book"
if [ -n "$baseline" ]; then
  mkdir -p "$work/baseline-book"
  copy_program "$baseline" "$work/baseline-book"
fi

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# Warm the file cache once for both.
build-release/benchmarks/map_wait 606 410 100 "$work/book/pocketbook" >/dev/null
build-release/benchmarks/map_wait 606 410 100 build-release/benchmarks/empty_window >/dev/null
# Interleave so that both see the same machine load.
: >"$work/program"; : >"$work/baseline"; : >"$work/before"
for _ in $(seq "$runs"); do
  build-release/benchmarks/map_wait 606 410 500 "$work/book/pocketbook" >>"$work/program"
  build-release/benchmarks/map_wait 606 410 500 build-release/benchmarks/empty_window >>"$work/baseline"
  if [ -n "$baseline" ]; then
    build-release/benchmarks/map_wait 606 410 500 "$work/baseline-book/pocketbook" >>"$work/before"
  fi
done
p_ms=$(cut -d' ' -f1 "$work/program" | median);  b_ms=$(cut -d' ' -f1 "$work/baseline" | median)
p_kb=$(cut -d' ' -f2 "$work/program" | median);  b_kb=$(cut -d' ' -f2 "$work/baseline" | median)
p_pic=$(cut -d' ' -f3 "$work/program" | median); b_pic=$(cut -d' ' -f3 "$work/baseline" | median)

echo "start-up to mapped window (median of $runs): program ${p_ms} ms, empty window ${b_ms} ms, ratio $(awk -v a="$p_ms" -v b="$b_ms" 'BEGIN{printf "%.2f", a/b}')"
# Work done after the map but before the first picture shows here, not above.
echo "start-up to the first picture (median of $runs): program ${p_pic} ms, empty window ${b_pic} ms, ratio $(awk -v a="$p_pic" -v b="$b_pic" 'BEGIN{printf "%.2f", a/b}')"
echo "resident memory once shown: program ${p_kb} KiB, empty window ${b_kb} KiB, difference $(awk -v a="$p_kb" -v b="$b_kb" 'BEGIN{printf "%.2f", (a-b)/1024}') MiB"
if [ -n "$baseline" ]; then
  o_ms=$(cut -d' ' -f1 "$work/before" | median); o_kb=$(cut -d' ' -f2 "$work/before" | median)
  o_pic=$(cut -d' ' -f3 "$work/before" | median)
  echo "baseline build: ${o_ms} ms to the map, ratio $(awk -v a="$o_ms" -v b="$b_ms" 'BEGIN{printf "%.2f", a/b}');" \
    "${o_pic} ms to the first picture, ratio $(awk -v a="$o_pic" -v b="$b_pic" 'BEGIN{printf "%.2f", a/b}'); ${o_kb} KiB"
fi
QT_QPA_PLATFORM=offscreen build-release/benchmarks/main_window_benchmark --benchmark_min_time=0.5 2>/dev/null
QT_QPA_PLATFORM=offscreen build-release/benchmarks/chart_benchmark --benchmark_min_time=0.5 2>/dev/null
build-release/benchmarks/habit_benchmark --benchmark_min_time=0.5 2>/dev/null
build-release/benchmarks/savings_benchmark --benchmark_min_time=0.5 2>/dev/null

# --- A digit typed 40 ms after the window maps, on a book of 50 full years ---
# From the key (XTest) until the focused amount field is redrawn (XDamage):
# what the start does after its first picture (the backup of every year)
# holds the key back. Each start is killed after the echo, as a crash would.
year=$(date +%Y)
mkdir -p "$work/book50/DIARY"
printf '@title\nbench\n' >"$work/book50/mqvdef.txt"
build-release/benchmarks/make_book "$work/book50" $((year - 49)) "$year"
if [ -n "$baseline" ]; then
  cp -r "$work/book50" "$work/baseline-book50"
  copy_program "$baseline" "$work/baseline-book50"
fi
copy_program build-release/pocketbook "$work/book50"
: >"$work/latency"; : >"$work/latency-before"
# The focused field of row 1: x 120, y 61, 57 x 20 in the window.
for _ in $(seq "$runs"); do
  build-release/benchmarks/key_latency 606 410 40 120 61 57 20 "$work/book50/pocketbook" "$work/book50" >>"$work/latency" || true
  if [ -n "$baseline" ]; then
    build-release/benchmarks/key_latency 606 410 40 120 61 57 20 "$work/baseline-book50/pocketbook" "$work/baseline-book50" \
      >>"$work/latency-before" || true
  fi
done
echo "digit typed 40 ms after the map until drawn, book of 50 years (median of $(wc -l <"$work/latency")): $(cut -d' ' -f1 "$work/latency" | median) ms" \
  "($(awk '$3 == 0' "$work/latency" | wc -l) of the starts had not drawn their first picture when the key came)"
if [ -n "$baseline" ]; then
  echo "  baseline build: $(cut -d' ' -f1 "$work/latency-before" | median) ms"
fi

# --- Memory left behind by the print preview ---
read -r rss_before rss_after rss_per <<<"$(QT_QPA_PLATFORM=offscreen build-release/benchmarks/preview_rss 40 2>/dev/null)"
echo "resident memory around 40 print previews: ${rss_before} KiB before, ${rss_after} KiB after, $((rss_per / 1024)) KiB a preview"
# --- The commands' wall time beside /bin/true (and the baseline build) ---
cmake --build build-release --target wall_time command_book >/dev/null
benchmarks/commands.sh build-release "$runs" "$baseline"
# --- end of the commands' block ---
# --- The session's backup: books of 1, 10 and 50 full years ---
# First (every file written and flushed), then with the backups kept all there:
# nothing changed, and one year saved since (the usual start). On the disk of
# build-release/ (a tmpfs would flush nothing). The same source is built
# against an earlier tree's core, when given, and run right after.
cmake --build build-release --target backup_benchmark >/dev/null
mkdir -p build-release/bench-backup
build-release/benchmarks/backup_benchmark build-release/bench-backup 7
tree="${PB_BENCH_BASELINE_TREE:-}"
if [ -n "$tree" ] && [ -f "$tree/build-release/libledgercore.a" ]; then
  c++ -O2 -std=c++17 -I"$tree" benchmarks/backup_benchmark.cpp "$tree/build-release/libledgercore.a" \
    -o "$work/backup_benchmark_before"
  echo "the same, against $tree:"
  "$work/backup_benchmark_before" build-release/bench-backup 7
fi
rmdir build-release/bench-backup 2>/dev/null || true
