#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
pb_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPB_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2
