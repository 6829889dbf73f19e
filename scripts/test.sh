#!/usr/bin/env bash
# Installs what is needed (Debian packages, through sudo apt-get where not
# root), builds everything and runs all tests, the install check among them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Sources out of the project's format fail the run before anything is built.
bash scripts/check-format.sh
# CI builds fail on any compiler warning, here and in the sanitizer and fuzz
# builds below. The build folder and its settings are those of scripts/run.sh.
export VLM_WARNINGS_AS_ERRORS="${VLM_WARNINGS_AS_ERRORS:-ON}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLM_WARNINGS_AS_ERRORS="$VLM_WARNINGS_AS_ERRORS"
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
# Every test again under AddressSanitizer and UBSan.
cd ..
bash scripts/sanitize.sh
# The exchange files under libFuzzer (the INSERT script reader, the whole idea
# and scene-with-tropes imports): corpus replays and short fuzz runs.
bash scripts/fuzz.sh
