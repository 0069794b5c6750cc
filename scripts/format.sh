#!/usr/bin/env bash
# Formats the project's C++ with the repository's .clang-format.
#   scripts/format.sh          rewrite every source file in place
#   scripts/format.sh --check  change nothing; list the files that differ and fail
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  scripts/setup.sh --deps-only --clang
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = "--check" ]; then
  bad=()
  for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
  done
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'format: %s is not formatted\n' "${bad[@]}" >&2
    echo "format: run scripts/format.sh to fix ${#bad[@]} file(s)" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted as .clang-format says"
else
  clang-format -i "${files[@]}"
fi
