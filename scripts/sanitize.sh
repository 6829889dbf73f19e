#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UBSan in
# build-asan/ and runs every test under them: memory errors and undefined
# behaviour fail the run.
# VLM_WARNINGS_AS_ERRORS=ON (set by scripts/test.sh) fails the build on a warning.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quiet.sh
exit_at_a_stop build-asan
# The install of a build of the program target alone is checked once, in
# build/; here it would only build the program a third time. The dictionary
# tests that read a page on the side run in a row of fresh processes there;
# here a few do.
configure -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVLM_BUILD_BENCH=OFF -DVLM_CHECK_PROGRAM_ONLY_INSTALL=OFF \
  -DVLM_SIDE_READING_RUNS=4 -DVLM_TEST_TIMEOUT=1200 \
  -DVLM_WARNINGS_AS_ERRORS="${VLM_WARNINGS_AS_ERRORS:-OFF}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-asan -j"$(nproc)"
cd build-asan
# Qt keeps some memory until exit on purpose; leaks are not judged here.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j"$(nproc)"
