#!/usr/bin/env bash
# scripts/check-format.sh on small source trees without .git, as an unpacked
# archive gives them: it must find the sources from the tree itself, fail at
# once with a message where it finds none (never waiting on its input), and
# name an unformatted file. Exits 77 (skipped) without clang-format.
#
#   bash tests/format/test_check_format.sh SOURCE-DIR
set -euo pipefail
src="$1"
command -v clang-format >/dev/null || { echo "clang-format is missing: skipped"; exit 77; }
source "$src/tests/support/testfolder.sh"
make_test_folder
trap end_test_folder EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A tree with the script and the style, and the given files.
tree() {
  local t="$work/$1"
  shift
  mkdir -p "$t/scripts"
  cp "$src/scripts/check-format.sh" "$t/scripts/"
  cp "$src/.clang-format" "$t/"
  for f in "$@"; do
    mkdir -p "$t/$(dirname "$f")"
    printf 'int f()\n{\n    return 1;\n}\n' >"$t/$f"
  done
  echo "$t"
}
# The check's input never ends (a pipe held open here, never written): a
# check that waits on it runs into the time-out.
mkfifo "$work/input"
exec 3<>"$work/input"
check() {
  local rc=0
  timeout 30 bash "$1/scripts/check-format.sh" "${@:2}" <&3 >"$work/out" 2>&1 || rc=$?
  [ "$rc" -ne 124 ] || fail "the check in $1 waited on its input"
  return "$rc"
}

empty="$(tree empty)"
mkdir -p "$empty/app" "$empty/tests"
if check "$empty"; then fail "a tree without sources passed"; fi
grep -q "no C++ source found" "$work/out" || { cat "$work/out"; fail "no message for a tree without sources"; }

clean="$(tree clean app/a.cpp tools/idea/b.h tests/support/c.cpp resources/d.cpp)"
[ ! -e "$clean/.git" ] || fail "the tree has a .git"
check "$clean" || { cat "$work/out"; fail "a tree in style failed"; }
grep -qx "clang-format: 4 files in style" "$work/out" || { cat "$work/out"; fail "not all four sources were found"; }

messy="$(tree messy app/a.cpp controls/b.cpp)"
printf 'int   g( ){return 2;}\n' >"$messy/controls/b.cpp"
if check "$messy"; then fail "an unformatted source passed"; fi
grep -q "controls/b.cpp" "$work/out" || { cat "$work/out"; fail "the unformatted source was not named"; }
check "$messy" --fix || { cat "$work/out"; fail "--fix failed"; }
check "$messy" || { cat "$work/out"; fail "the source was still unformatted after --fix"; }
echo "check-format: finds the sources without .git, fails on none and on an unformatted one"
