#!/usr/bin/env bash
# Fails, naming each file and line, when a C++ file of the tree is not as clang-format writes it.
# The style is the root's .clang-format; clang-format 14 (Debian bookworm) is the reference.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "tools/check_format.sh: no C++ files found (not a git checkout?)" >&2
  exit 1
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "tools/check_format.sh: run clang-format -i on the files above" >&2
  exit 1
fi
