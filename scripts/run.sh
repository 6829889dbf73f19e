#!/usr/bin/env bash
# Installs what is needed, builds and starts Vellumory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The build folder is shared with scripts/test.sh: do not keep its -Werror.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLM_WARNINGS_AS_ERRORS=OFF
cmake --build build -j"$(nproc)"
exec ./build/vellumory
