#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
# Every test again under AddressSanitizer and UBSan.
cd ..
bash scripts/sanitize.sh
# The INSERT script reader under libFuzzer: corpus replay and a short fuzz run.
bash scripts/fuzz.sh
