#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test with CTest;
# then builds the Qt-free core again under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs its tests there. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
pb_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2

san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPB_WERROR=ON -DPB_CORE_ONLY=ON \
  -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san"
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2

# A short fuzzing run over every reader of outside input (scripts/fuzz.sh runs longer).
bash scripts/fuzz.sh 10
