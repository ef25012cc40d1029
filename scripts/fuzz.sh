#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the `fuzz` preset) and runs each for
# SECONDS (default 300). The test command runs them briefly; run this alone for
# a longer search.
set -euo pipefail
cd "$(dirname "$0")/.."
export PB_FUZZ_SECONDS="${1:-300}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
