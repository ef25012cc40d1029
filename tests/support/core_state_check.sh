#!/usr/bin/env bash
# The core keeps no mutable state of its own: every writable object at
# namespace scope (or a function's static) in the core library is listed, and
# only the platform seams may have one (the clock, message boxes, shell,
# printer and write gate that the program and the tests install).
#   core_state_check.sh path/to/libledgercore.a
set -euo pipefail
seams='^(clock|dialogs|shell|printer_canvas|write_gate)\.cpp\.o:'
found="$(objdump -t -C "$1" | awk '
  /file format/ { file = $1 }
  / O / {
    section = $0; sub(/^[^ ]+ +[^.]*/, "", section); split(section, s, /[ \t]/)
    writable = s[1] ~ /^\.bss/ || (s[1] ~ /^\.data/ && s[1] !~ /^\.data\.rel\.ro/)
    if (writable && $0 !~ /DW\.ref\.__gxx_personality_v0/)
      print file " " $0
  }' | grep -Ev "$seams" || true)"
if [ -n "$found" ]; then
  echo "mutable state in the core:"
  echo "$found"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "core state: only the platform seams hold writable objects"
