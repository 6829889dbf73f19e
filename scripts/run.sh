#!/usr/bin/env bash
# Installs what is needed (Debian packages, through sudo apt-get where not
# root), builds the program and starts it. It needs a display; the writer's
# data goes to $XDG_DATA_HOME/Vellumory (normally ~/.local/share/Vellumory).
# Once built, ./build/vellumory starts it again without any of this.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quiet.sh
bash scripts/install-deps.sh
# The same build folder and settings as scripts/test.sh, so that either
# script after the other builds only what is missing. Warnings fail the build
# here too; VLM_WARNINGS_AS_ERRORS=OFF turns that off (and so, once, makes
# the next run of the other script build everything again).
configure -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLM_WARNINGS_AS_ERRORS="${VLM_WARNINGS_AS_ERRORS:-ON}"
# The program's target makes everything `cmake --install build` takes.
cmake --build build -j"$(nproc)" --target vellumory
exec ./build/vellumory
