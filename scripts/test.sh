#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the tests through CTest.
#   scripts/test.sh           the full run (what CI calls): every test of the
#                             development build, then the core again under
#                             AddressSanitizer and UndefinedBehaviorSanitizer,
#                             then each libFuzzer target for 10 seconds
#   scripts/test.sh --quick   the development build's core, GUI and
#                             command-line tests only (labels core, gui, cli),
#                             without the kill loops (label soak)
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="full"
case "${1:-}" in
  "") ;;
  --quick) mode="quick" ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
source scripts/deps.sh
pb_install_deps

cmake --preset dev >/dev/null
cmake --build --preset dev
if [ "$mode" = quick ]; then
  exec ctest --preset quick
fi
ctest --preset dev

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

# A short fuzzing run over every reader of outside input (scripts/fuzz.sh runs longer).
bash scripts/fuzz.sh 10
