#!/usr/bin/env bash
# Runs one libFuzzer target for PB_FUZZ_SECONDS (default 10) from its seed
# corpus and prints one line of figures; on a crash the input and the log
# stay in a temporary folder that the output names.
#   run_fuzz_target.sh FUZZER CORPUS_FOLDER MAX_LEN
set -euo pipefail
fuzzer="$1" corpus="$2" max_len="$3"
name="$(basename "$fuzzer")"
work="$(mktemp -d)"
if ASAN_OPTIONS=detect_leaks=1 "$fuzzer" "$work" "$corpus" -max_len="$max_len" \
     -max_total_time="${PB_FUZZ_SECONDS:-10}" -print_final_stats=1 -artifact_prefix="$work/" >"$work/log" 2>&1; then
  executions="$(grep -E 'stat::number_of_executed_units' "$work/log" | awk '{print $2}')"
  coverage="$(grep -oE 'cov: [0-9]+' "$work/log" | tail -1 | awk '{print $2}')"
  echo "fuzz $name: $executions executions, cov: $coverage, no crash"
  rm -rf "$work"
else
  echo "fuzz $name: FAILED (input and log kept in $work)"
  tail -40 "$work/log"
  exit 1
fi
