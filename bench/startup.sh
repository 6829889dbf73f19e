#!/usr/bin/env bash
# Start-up benchmark: the time from process start until the start window has
# been shown (then the program quits), beside a bare Qt window program built
# the same way. Prints both medians and their ratio. See bench/README.md.
#
#   bench/startup.sh [build-dir] [runs]
set -euo pipefail

build=${1:-build}
runs=${2:-30}
app="$build/vellumory"
bare="$build/bench/vlm_bench_barewindow"
for exe in "$app" "$bare"; do
  [[ -x "$exe" ]] || { echo "missing $exe: build first (cmake --build $build)" >&2; exit 2; }
done

# Without a display, measure on the offscreen platform.
if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=offscreen
fi
export VELLUMORY_EXIT_WHEN_SHOWN=1
export XDG_DATA_HOME
XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

# One warm-up run each: the first start installs the databases, and both
# programs get their libraries into the page cache.
"$app" >/dev/null 2>&1
"$bare" >/dev/null 2>&1
[[ -f "$XDG_DATA_HOME/Vellumory/Vellumory.db" ]] || { echo "warm-up run installed no database" >&2; exit 1; }

# Milliseconds of one run, to 0.001.
time_run() {
  local start end
  start=$(date +%s%N)
  "$1" >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v d=$((end - start)) 'BEGIN { printf "%.3f\n", d / 1e6 }'
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

app_times=()
bare_times=()
# Alternate the two so drift in the machine's load hits both alike.
for ((i = 0; i < runs; i++)); do
  app_times+=("$(time_run "$app")")
  bare_times+=("$(time_run "$bare")")
done

app_median=$(printf '%s\n' "${app_times[@]}" | median)
bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
ratio=$(awk -v a="$app_median" -v b="$bare_median" 'BEGIN { printf "%.2f", a / b }')

echo "platform:            ${QT_QPA_PLATFORM:-default}"
echo "runs:                $runs each"
echo "vellumory median:    $app_median ms"
echo "bare window median:  $bare_median ms"
echo "ratio:               $ratio"
