#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 300).
# The test command runs it briefly; run it alone for a longer search.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
flags="-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DPB_CORE_ONLY=ON -DPB_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz
# Each target's longest input, past every size its reader tells apart
# (libFuzzer would otherwise stop at 4,096 bytes or its largest seed):
#   year_file        four files up to just past their sizes (MQ_TIM and MQ_HLT 29,280 bytes)
#   year_round_trip  the four files at their full sizes, 88,572 bytes
#   quick_view       the view's 5,119 bytes, the head grown twice over and a tail after it
#   definitions      more note lines than are kept, each past its 300 bytes, lines past 511
declare -A max_len=([definitions]=32768 [definitions_rewrite]=32768 [year_file]=100000 [year_round_trip]=88572 [parse_amount]=4096
                    [sjis]=4096 [quick_view]=16384)
status=0
for target in definitions definitions_rewrite year_file year_round_trip parse_amount sjis quick_view; do
  work="$(mktemp -d)"
  if ASAN_OPTIONS=detect_leaks=1 ./build-fuzz/tests/fuzz/${target}_fuzz "$work" tests/fuzz/corpus/$target \
       -max_len="${max_len[$target]}" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$work/" >"$work/log" 2>&1; then
    executions="$(grep -E 'stat::number_of_executed_units' "$work/log" | awk '{print $2}')"
    coverage="$(grep -oE 'cov: [0-9]+' "$work/log" | tail -1 | awk '{print $2}')"
    echo "fuzz $target: $executions executions, cov: $coverage, no crash"
  else
    echo "fuzz $target: FAILED (input and log kept in $work)"; tail -40 "$work/log"; status=1
    continue
  fi
  rm -rf "$work"
done
exit $status
