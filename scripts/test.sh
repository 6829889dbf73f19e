#!/usr/bin/env bash
# Installs what is needed (Debian packages, through sudo apt-get where not
# root), checks the format, builds everything and runs all tests, the install
# check among them; then the same tests under AddressSanitizer and UBSan, the
# tests of the pages read on a thread of their own under ThreadSanitizer, and
# the fuzz targets. Each phase starts with a heading; the last line says
# whether all passed, which phase failed, or where the run was stopped
# (scripts/phases.sh). This is what CI runs.
#
# To run the tests again without the rest: `ctest` in build/ (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quiet.sh
passed="format, build, tests, sanitizer builds and tests, fuzz"
source scripts/phases.sh
build_folders=(build build-asan build-tsan build-fuzz)

# In the run's process group: sudo may ask for a password on the terminal.
heading "Packages"
step_at_the_terminal bash scripts/install-deps.sh
echo "all packages installed"

# Sources out of the project's format fail the run before anything is built.
heading "Format"
step bash scripts/check-format.sh

# CI builds fail on any compiler warning, here and in the sanitizer and fuzz
# builds below. The build folder and its settings are those of scripts/run.sh.
heading "Build (build/)"
export VLM_WARNINGS_AS_ERRORS="${VLM_WARNINGS_AS_ERRORS:-ON}"
step configure -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLM_WARNINGS_AS_ERRORS="$VLM_WARNINGS_AS_ERRORS"
step cmake --build build -j"$(nproc)"

# Under a long temporary folder of the user's own, such as Debian's per-user
# ones (/tmp/user/<uid>) may be: no test may count on a short path. The
# sanitizer phase runs them again under the usual one.
heading "Tests (build/)"
long_tmp="$(mktemp -d "${TMPDIR:-/tmp}/vellumory-tests-XXXXXX")"
remove_at_end+=("$long_tmp")
long="$long_tmp/a-temporary-folder-as-long-as-a-login-may-have/for-the-tests"
mkdir -p "$long"
step env -C build TMPDIR="$long" QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
rm -rf "$long_tmp"

heading "Sanitizer build and tests (build-asan/)"
step bash scripts/sanitize.sh

# Pages are read on a thread of their own: those tests under ThreadSanitizer.
heading "Thread sanitizer build and tests (build-tsan/)"
step bash scripts/tsan.sh

# The exchange files under libFuzzer (the INSERT script reader, the whole idea
# and scene-with-tropes imports): corpus replays and short fuzz runs.
heading "Fuzz (build-fuzz/)"
step bash scripts/fuzz.sh
