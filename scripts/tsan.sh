#!/usr/bin/env bash
# Builds the tests of the pages read on a thread of their own with
# ThreadSanitizer in build-tsan/ and runs them (test_pagereading, which runs
# its child program too). The framework's libraries are not built for the
# sanitizer, so it reports now and then where the framework races with
# itself, through locks it cannot see. A report passes only when one of its
# accesses runs on a thread that runs the framework's code alone (its drawing
# pool); a race between the program's own threads fails the run, whatever
# memory it touches, and so does a sanitizer that gives up (a fatal error).
# scripts/tsan-verdict.sh judges the reports.
# VLM_WARNINGS_AS_ERRORS=ON (set by scripts/test.sh) fails the build on a warning.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quiet.sh
exit_at_a_stop build-tsan
src="$PWD"
logs=""
trap 'rm -rf ${logs:+"$logs"}' EXIT
configure -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLM_BUILD_BENCH=OFF \
  -DVLM_CHECK_PROGRAM_ONLY_INSTALL=OFF -DVLM_TEST_TIMEOUT=1200 -DVLM_WARNINGS_AS_ERRORS="${VLM_WARNINGS_AS_ERRORS:-OFF}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
# The build runs programs of its own (the database and pictures it makes):
# the sanitizer says nothing there.
TSAN_OPTIONS=report_bugs=0 cmake --build build-tsan -j"$(nproc)" --target test_pagereading

logs="$(mktemp -d)"
# Reports go to files (one per process, the child programs' too) and leave
# the exit status alone; they are judged below. The tests start programs
# (QProcess) once threads run, which the sanitizer allows only when told.
# The longest history the sanitizer keeps: a stack it cannot restore counts
# as the program's, and a long page's layout on the program's thread pushes
# an early access (one the framework's drawing pool races with) out of a
# shorter one.
rc=0
(cd build-tsan && TSAN_OPTIONS="log_path=$logs/tsan exitcode=0 die_after_fork=0 history_size=7" \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '^test_pagereading$') || rc=$?

# Judged by scripts/tsan-verdict.sh: it shows the reports that are the
# program's own and the counts.
shopt -s nullglob
files=("$logs"/tsan.*)
verdict="$(bash scripts/tsan-verdict.sh "$src" "${files[@]}")" || rc=1
echo "$verdict"
exit "$rc"
