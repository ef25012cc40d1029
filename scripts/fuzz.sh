#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 300).
# The test command runs it briefly; run it alone for a longer search.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DPB_CORE_ONLY=ON -DPB_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz
status=0
for target in definitions year_file parse_amount sjis quick_view; do
  work="$(mktemp -d)"
  if ASAN_OPTIONS=detect_leaks=1 ./build-fuzz/tests/fuzz/${target}_fuzz "$work" tests/fuzz/corpus/$target \
       -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" >"$work/log" 2>&1; then
    echo "fuzz $target: $(grep -E 'stat::number_of_executed_units' "$work/log" | awk '{print $2}') executions, no crash"
  else
    echo "fuzz $target: FAILED"; tail -40 "$work/log"; status=1
  fi
  rm -rf "$work"
done
exit $status
