#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# CI builds fail on any compiler warning, here and in the sanitizer and fuzz
# builds below; a build by hand only shows them.
export VLM_WARNINGS_AS_ERRORS=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLM_WARNINGS_AS_ERRORS=ON
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
# Every test again under AddressSanitizer and UBSan.
cd ..
bash scripts/sanitize.sh
# The exchange files under libFuzzer (the INSERT script reader, the whole idea
# and scene-with-tropes imports): corpus replays and short fuzz runs.
bash scripts/fuzz.sh
