#!/usr/bin/env bash
# Configures the shared build folder for run.sh and install.sh with the same
# `dev` preset as the test command, so switching between running and testing
# never rebuilds everything.
cmake --preset dev >/dev/null
