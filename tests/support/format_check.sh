#!/usr/bin/env bash
# The sources keep the layout .clang-format describes: clang-format would
# change nothing. Fails naming each file it would change.
#   format_check.sh SOURCE_ROOT
set -uo pipefail
cd "${1:-.}"
format="$(command -v clang-format-14 || command -v clang-format)" || { echo "clang-format is not installed"; exit 1; }
failed=0
while IFS= read -r -d '' file; do
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (clang-format -i $file)"
    failed=1
  fi
done < <(find app core platform ui tests benchmarks -path tests/fuzz/corpus -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ $failed -eq 0 ] && echo "format check: every source as .clang-format lays it out"
exit $failed
