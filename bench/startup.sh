#!/usr/bin/env bash
# Start-up benchmark: the time from process start until the start window's
# first frame has been drawn, and until the process has ended, beside the
# anchor built from Qt and SQLCipher alone that does what the start must do
# (reads the main database, shows the same window, opens the dictionaries),
# and beside two bare Qt window programs built the same way (a plain window,
# and one with a line edit and a label). Then the memory with the ten tool
# windows open beside a bare program showing eleven windows of the same sizes
# (and beside the plain bare window), and the time a quit takes while the
# update check hangs.
# Medians, ranges and ratios; see bench/README.md.
#
#   bench/startup.sh [build-dir] [runs] [memory-runs]
set -euo pipefail

build=${1:-build}
runs=${2:-30}
memory_runs=${3:-5}
app="$build/vellumory"
bare="$build/bench/vlm_bench_barewindow"
anchor="$build/bench/vlm_bench_anchorwindow"
ten="$build/bench/vlm_bench_tenwindows"
launch="$build/bench/vlm_bench_launch"
quit="$build/bench/vlm_bench_quit"
for exe in "$app" "$anchor" "$bare" "$ten" "$launch" "$quit"; do
  [[ -x "$exe" ]] || { echo "missing $exe: build first (cmake --build $build)" >&2; exit 2; }
done

# Without a display, measure on the offscreen platform.
if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=offscreen
fi
export VELLUMORY_EXIT_WHEN_SHOWN=1
export XDG_DATA_HOME
start_home=$(mktemp -d)
memory_home=$(mktemp -d)
trap 'rm -rf "$start_home" "$memory_home"' EXIT

# One warm-up run each: the first start installs the databases, and all
# programs get their libraries into the page cache. The anchor reads the
# databases the application installed.
XDG_DATA_HOME=$start_home
"$app" >/dev/null 2>&1
"$anchor" >/dev/null 2>&1
"$bare" >/dev/null 2>&1
"$bare" --text >/dev/null 2>&1
[[ -f "$XDG_DATA_HOME/Vellumory/Vellumory.db" ]] || { echo "warm-up run installed no database" >&2; exit 1; }

echo "platform: ${QT_QPA_PLATFORM:-default}"
echo
echo "== start-up"
"$launch" "$runs" -- vellumory "$app" -- "anchor: the same start with Qt and SQLCipher alone" "$anchor" \
  -- "bare window" "$bare" -- "bare window with line edit and label" "$bare" --text

# The memory run adds a current idea to its own data folder (see
# tenwindows.cpp), so it does not change the start-up runs above.
# Its warm-up run also gives the sizes of its eleven windows, at which the
# bare baseline opens its own.
XDG_DATA_HOME=$memory_home
read -r -a sizes < <(VELLUMORY_PRINT_SIZES=1 "$ten" 2>/dev/null)
[[ ${#sizes[@]} -eq 11 ]] || { echo "the memory run reported ${#sizes[@]} window sizes, not 11" >&2; exit 1; }
"$bare" --windows "${sizes[@]}" >/dev/null 2>&1
echo
echo "== memory with the ten tool windows open"
echo "window sizes: ${sizes[*]}"
"$launch" "$memory_runs" -- "vellumory with ten tool windows" "$ten" \
  -- "bare program with the same eleven windows" "$bare" --windows "${sizes[@]}" \
  -- "bare window" "$bare"

# Quit: the start window closed while the update check waits on a host that
# never answers, beside the same close without a check ("to exit").
XDG_DATA_HOME=$start_home
echo
echo "== quit while the update host does not answer"
"$launch" "$memory_runs" -- "close with a hanging update check" "$quit" -- "close without update check" "$quit" --no-check
