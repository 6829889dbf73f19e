#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the result: nothing of
# the build among the installed files, the desktop entry and the AppStream
# metainfo accepted by their validators, the icon in the hicolor theme, and
# the installed program starting from the prefix alone (offscreen, with a
# data folder of its own, quitting once its start window is drawn). Exits 77
# (skipped) where a validator is missing.
#
#   bash scripts/check-install.sh [BUILD-FOLDER]    (default: build)
#       installs that build as it is (the tests' build: everything built)
#   bash scripts/check-install.sh --program-only [BUILD-FOLDER]
#       configures a build of its own in BUILD-FOLDER/program-only, with the
#       settings of BUILD-FOLDER, builds the program target alone (as
#       scripts/run.sh does) and installs that: whatever the install takes
#       must be made by the program's target. While that build is new, an
#       install before building must fail and copy nothing.
set -euo pipefail
source "$(dirname "$0")/quiet.sh"
# What the check makes goes also at a stop.
exit_at_a_stop
program_only=0
if [ "${1:-}" = "--program-only" ]; then
  program_only=1
  shift
fi
build="${1:-build}"
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (scripts/install-deps.sh installs it): install check skipped"
    exit 77
  fi
done

work="$(mktemp -d)"
manifest=
trap 'rm -rf "$work" ${manifest:+"$manifest"}' EXIT
# The framework's programs that run here (the build's icon drawing, the
# installed program) get a runtime folder of the check's own: without one
# the framework leaves one in the temporary folder.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
fail() { echo "install check: $*" >&2; exit 1; }
# Runs a command with its output in a log that is shown only when it fails.
quiet() {
  local log="$work/step.log"
  "$@" >"$log" 2>&1 || { cat "$log"; fail "failed: $*"; }
}

if [ "$program_only" = 1 ]; then
  cache="$build/CMakeCache.txt"
  [ -f "$cache" ] || fail "$build is no configured build folder"
  setting() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
  settings=(-G "$(setting CMAKE_GENERATOR)")
  for name in CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER \
    VLM_DB_KEY_SCRAMBLED VLM_MAKER_HOST VLM_SUPPORT_EMAIL VLM_APP_ID; do
    value="$(setting "$name")"
    [ -z "$value" ] || settings+=("-D$name=$value")
  done
  own="$build/program-only"
  exit_at_a_stop "$own"
  # Without optimisation or debug information: what is checked here does not
  # depend on them, and the build takes a fraction of the time and space.
  quiet cmake -S "$(setting CMAKE_HOME_DIRECTORY)" -B "$own" "${settings[@]}" -DCMAKE_BUILD_TYPE=None \
    -DVLM_BUILD_TESTS=OFF -DVLM_BUILD_BENCH=OFF -DVLM_WARNINGS_AS_ERRORS=OFF
  if [ ! -e "$own/vellumory" ]; then
    if cmake --install "$own" --prefix "$work/early" >"$work/early.log" 2>&1; then
      fail "an install before the build did not fail"
    fi
    grep -q "Build the program first" "$work/early.log" || { cat "$work/early.log"; fail "an install before the build failed without saying why"; }
    [ -z "$(find "$work/early" -type f 2>/dev/null)" ] || fail "an install before the build left files behind"
  fi
  # Half of the cores, as the test claims from CTest.
  quiet cmake --build "$own" -j"$(( ($(nproc) + 1) / 2 ))" --target vellumory
  build="$own"
fi

# Installed as the default component, which holds every install rule (checked
# here), so that it is the whole install: its list of files then goes to
# install_manifest_Unspecified.txt, removed at the end, and the build's
# install_manifest.txt, the list of the writer's last install that the
# uninstall reads, stays as it was.
others="$(find "$build" -name cmake_install.cmake -exec grep -h 'CMAKE_INSTALL_COMPONENT STREQUAL' {} + |
  grep -vxF 'if(CMAKE_INSTALL_COMPONENT STREQUAL "Unspecified" OR NOT CMAKE_INSTALL_COMPONENT)' || true)"
[ -z "$others" ] || fail "install rules outside the default component: $others"
prefix="$work/prefix"
manifest="$build/install_manifest_Unspecified.txt"
quiet cmake --install "$build" --prefix "$prefix" --component Unspecified

stray="$(find "$prefix" \( -name CMakeFiles -o -name Makefile -o -name cmake_install.cmake -o -name '*_autogen' \
  -o -name 'vlm_mkdb' -o -name 'vlm_render*' -o -name '*.tmp' \) -print)"
[ -z "$stray" ] || fail "build files were installed: $stray"

for f in bin/vellumory lib/vellumory/libvlm_print.so share/vellumory/Vellumory.db share/vellumory/templates \
  share/vellumory/pictures; do
  [ -e "$prefix/$f" ] || fail "$f is missing"
done

desktop=("$prefix"/share/applications/*.desktop)
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || fail "expected one desktop entry"
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "expected one metainfo file"
id="$(basename "${desktop[0]}" .desktop)"
[ "$(basename "${metainfo[0]}")" = "$id.metainfo.xml" ] || fail "metainfo and desktop entry differ in name"
quiet desktop-file-validate "${desktop[0]}"
quiet appstreamcli validate --no-net "${metainfo[0]}"
grep -qx "Exec=\"$prefix/bin/vellumory\"" "${desktop[0]}" || fail "the desktop entry does not start $prefix/bin/vellumory"
grep -qx "Icon=$id" "${desktop[0]}" || fail "the desktop entry names another icon"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "scalable icon missing"
for size in 16 22 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "icon of $size pixels missing"
  # Width and height stand in the PNG header at bytes 16 to 23.
  [ "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
    fail "$png is not $size x $size pixels"
done

# The installed program from its prefix alone: no resources folder given, a
# fresh data folder, no display.
data="$work/data"
if ! env -u VELLUMORY_RESOURCES XDG_DATA_HOME="$data" QT_QPA_PLATFORM=offscreen VELLUMORY_EXIT_WHEN_SHOWN=1 \
  timeout 120 "$prefix/bin/vellumory" >"$work/run.log" 2>&1; then
  cat "$work/run.log"
  fail "the installed program did not start and quit"
fi
[ -s "$data/Vellumory/Vellumory.db" ] || { cat "$work/run.log"; fail "the installed program made no main database"; }
cmp -s "$data/Vellumory/Vellumory.db" "$prefix/share/vellumory/Vellumory.db" ||
  fail "the main database is not the installed copy"
what="the build"
[ "$program_only" = 0 ] || what="a build of the program target alone"
echo "install check: $id from $what installed into a temporary prefix, validated and started"
