#!/usr/bin/env bash
# Fails when a C++ source of the project is not in the style of .clang-format,
# and lists each one; with --fix, rewrites them in place instead (the `format`
# build target runs that). The sources are found in the tree itself, so a
# clone and an unpacked archive are checked alike. CLANG_FORMAT names another
# clang-format program.
#
#   bash scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = "--fix" ] && fix=1
clang_format="${CLANG_FORMAT:-clang-format}"

dirs=()
for d in app controls dictionary tools tests bench; do
  [ -d "$d" ] && dirs+=("$d")
done
mapfile -t files < <(
  { [ ${#dirs[@]} -eq 0 ] || find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \)
    [ ! -d resources ] || find resources -maxdepth 1 -type f -name '*.cpp'; } | LC_ALL=C sort)
# Given no file, clang-format would read its standard input.
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ source found in $PWD (app/, controls/, dictionary/, tools/, tests/, bench/," \
    "resources/): run it from the project's source tree (a clone or an unpacked archive)" >&2
  exit 1
fi
if [ "$fix" = 1 ]; then
  "$clang_format" -i --style=file "${files[@]}" </dev/null
  echo "clang-format: ${#files[@]} files formatted"
  exit 0
fi
if ! "$clang_format" --dry-run -Werror --style=file "${files[@]}" </dev/null; then
  echo "Unformatted sources: run 'cmake --build build --target format' (or 'bash scripts/check-format.sh --fix')." >&2
  exit 1
fi
echo "clang-format: ${#files[@]} files in style"
