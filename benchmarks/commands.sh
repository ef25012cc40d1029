#!/usr/bin/env bash
# Wall time of each command of the program (median of RUNS, interleaved)
# beside /bin/true and, when given, another build of the program: the
# commands that need no window load no Qt; print loads the window's module.
#   benchmarks/commands.sh BUILD_FOLDER [RUNS] [BASELINE_PROGRAM]
# BUILD_FOLDER holds pocketbook and benchmarks/{wall_time,command_book}
# (scripts/bench.sh calls it with build-release and PB_BENCH_BASELINE).
set -euo pipefail
build="$(realpath "$1")"
runs="${2:-31}"
baseline="${3:-}"
program="$build/pocketbook"
timer="$build/benchmarks/wall_time"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/book/DIARY"
"$build/benchmarks/command_book" "$work/book"
book="$work/book"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

names=(--version --help "csv of a year" "csv to stdout" show backups "print --pdf")
arguments() { # index output-prefix
  case "$1" in
  0) echo "--version" ;;
  1) echo "--help" ;;
  2) echo "csv $book --year 2001 --page allowance --across days -o $2.csv" ;;
  # The same without the output file's flush to disk (its bytes go to /dev/null).
  3) echo "csv $book --year 2001 --page allowance --across days -o -" ;;
  4) echo "show $book --date 2001-08-27" ;;
  5) echo "backups $book" ;;
  6) echo "print $book --month 2001-08 --pdf $2.pdf" ;;
  esac
}

# Warm the file cache, and check that each command succeeds.
for i in "${!names[@]}"; do
  # shellcheck disable=SC2046
  "$timer" "$program" $(arguments "$i" "$work/out") >/dev/null || { echo "pocketbook $(arguments "$i" x) failed" >&2; exit 1; }
  if [ -n "$baseline" ]; then
    # shellcheck disable=SC2046
    "$timer" "$baseline" $(arguments "$i" "$work/before") >/dev/null || true
  fi
done
"$timer" /bin/true >/dev/null

: >"$work/true"
for i in "${!names[@]}"; do : >"$work/program.$i"; : >"$work/before.$i"; done
for _ in $(seq "$runs"); do
  "$timer" /bin/true >>"$work/true"
  for i in "${!names[@]}"; do
    # shellcheck disable=SC2046
    "$timer" "$program" $(arguments "$i" "$work/out") >>"$work/program.$i"
    if [ -n "$baseline" ]; then
      # shellcheck disable=SC2046
      "$timer" "$baseline" $(arguments "$i" "$work/before") >>"$work/before.$i" || true
    fi
  done
done

t_ms=$(median <"$work/true")
echo "commands, wall time (median of $runs, interleaved): /bin/true ${t_ms} ms"
for i in "${!names[@]}"; do
  p_ms=$(median <"$work/program.$i")
  line="$(printf '  %-15s program %7.2f ms (%5.2f ms over /bin/true)' "${names[$i]}" "$p_ms" \
          "$(awk -v a="$p_ms" -v b="$t_ms" 'BEGIN{print a-b}')")"
  if [ -n "$baseline" ]; then
    o_ms=$(median <"$work/before.$i")
    line+="$(printf ', baseline build %7.2f ms' "$o_ms")"
  fi
  echo "$line"
done
