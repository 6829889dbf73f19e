#!/usr/bin/env bash
# Fails when a C++ source of the project is not in the style of .clang-format
# (the same files the `format` build target rewrites); lists each one.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'app/*.cpp' 'app/*.h' 'controls/*.cpp' 'controls/*.h' \
    'dictionary/*.cpp' 'dictionary/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'resources/*.cpp')
if ! clang-format --dry-run -Werror --style=file "${files[@]}"; then
    echo "Unformatted sources: run 'cmake --build build --target format'." >&2
    exit 1
fi
echo "clang-format: ${#files[@]} files in style"
