#!/usr/bin/env bash
# Configures the shared build folder for run.sh and install.sh: a folder that
# the test command already configured is kept as it is, so switching between
# running and testing never rebuilds everything.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
