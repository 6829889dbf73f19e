#!/usr/bin/env bash
# The phases of scripts/test.sh (scripts/phases.sh) in a run of three short
# phases whose second one waits until it is stopped: a run stopped by a
# signal says that it was stopped and in which phase, never that it passed,
# ends with the signal's status at once, and takes its running step with it,
# the step's whole process group: what any of it says comes before the
# run's last line. A run that ends by itself says that all passed or which
# phase failed. scripts/test.sh stopped in its Packages step, which stays in
# the run's process group (sudo may ask on the terminal), ends at once too.
#
#   bash tests/phases/test_stopped_run.sh SOURCE-DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
# A run or step that a failure or a stop leaves running goes with the test,
# also one that started a moment before.
source "$src/tests/support/testfolder.sh"
make_test_folder
trap end_test_folder EXIT
run=""
step=""
fail() {
  echo "FAIL: $row: $*" >&2
  cat "$work/out" >&2
  exit 1
}

cat >"$work/run.sh" <<RUN
set -euo pipefail
passed="one, two, three"
source "$src/scripts/quiet.sh"
source "$src/scripts/phases.sh"
build_folders=("$work/build")
heading "One"
step true
heading "Two"
step bash -c "\$STEP"
heading "Three"
step true
RUN

# The second phase's step: as CMake does while it generates, it has a file
# under its temporary name in the run's build folder; it says where it is,
# waits to be stopped and says by which signal.
cat >"$work/step.sh" <<STEP
mkdir -p "$work/build"
echo '[' >"$work/build/compile_commands.json.tmp0a1b2"
echo \$\$ >"$work/step.pid"
for signal in TERM INT HUP; do
  trap "echo \$signal >'$work/ended'; exit 1" "\$signal"
done
sleep 1000
STEP

# A process of the second phase's step besides its leader: at a stop it
# still writes for a while after the leader has ended, as make's processes
# and ctest's test programs may.
cat >"$work/other.sh" <<OTHER
trap 'for i in 1 2 3 4 5; do echo "still writing (\$i)"; sleep 0.1; done; exit 0' TERM
echo \$\$ >"$work/other.pid"
while :; do sleep 0.05; done
OTHER


# A process's process group.
group_of() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  echo "${stat##*) }" | cut -d' ' -f3
}

# Waits for the run's end and sets rc to its exit status. A run that does
# not end fails the test with what it said, well before ctest's time limit.
wait_for_run() {
  local tries=0
  while runs "$run"; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "the run did not end"
    sleep 0.05
  done
  rc=0
  wait "$run" || rc=$?
  run=""
}

# Starts the run (run.sh, or the script given) in a process group of its
# own, as a terminal starts a command (its Ctrl+C then reaches that group),
# with the second phase's step and, as a script's background job under
# nohup starts it, with the signals given ignored.
start() {
  rm -f "$work/step.pid" "$work/other.pid" "$work/ended" "$work/deps.pid"
  set -m
  (
    # shellcheck disable=SC2086 # one word for each signal
    [ -z "$2" ] || trap '' $2
    STEP="$1" exec bash "${3:-$work/run.sh}" >"$work/out" 2>&1
  ) &
  run=$!
  set +m
}

# row | the signals ignored at the start | whom the signal reaches | the
# signal | the run's exit status | whether the step has another process
while IFS='|' read -r row ignored whom signal status other; do
  step_command='exec bash "'"$work"'/step.sh"'
  [ "$other" = no ] || step_command='bash "'"$work"'/other.sh" & '"$step_command"
  start "$step_command" "$ignored"
  while { [ ! -s "$work/step.pid" ] || { [ "$other" = yes ] && [ ! -s "$work/other.pid" ]; }; } && runs "$run"; do
    sleep 0.05
  done
  [ -s "$work/step.pid" ] || fail "the second phase did not start"
  step="$(cat "$work/step.pid")"
  # Ctrl+C in a terminal reaches the run's group alone; the run stops the
  # step's group, which holds all that the step started.
  [ "$(group_of "$step")" = "$step" ] || fail "the step runs in process group $(group_of "$step"), not in its own"
  case "$whom" in
    run) kill -s "$signal" "$run" ;;
    group) kill -s "$signal" -- "-$run" ;;
  esac
  wait_for_run
  [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status"
  ! runs "$step" || fail "the stopped step runs on"
  [ "$(cat "$work/ended" 2>/dev/null)" = "$signal" ] || fail "the step did not end by the stop's signal"
  if [ "$other" = yes ]; then
    ! runs "$(cat "$work/other.pid")" || fail "the step's other process runs on after the run's end"
    grep -q "still writing (5)" "$work/out" || fail "the step's other process did not end by the stop's signal"
  fi
  last="$(tail -n 1 "$work/out")"
  [[ "$last" == "==== STOPPED: Two (by SIG$signal, after "* ]] || fail "last line: $last"
  ! grep -q "All passed" "$work/out" || fail "a stopped run said that it passed"
  ! grep -q "==== Three" "$work/out" || fail "the run went on after the stop"
  left="$(find "$work/build" -type f)"
  [ -z "$left" ] || fail "left in the build folder: $left"
  step=""
done <<'ROWS'
SIGTERM to the run (a CI cancel, kill)||run|TERM|143|no
Ctrl+C (SIGINT to the run's process group)||group|INT|130|no
timeout (SIGTERM to the run's process group)||group|TERM|143|no
the terminal closed (SIGHUP)||run|HUP|129|no
SIGTERM to a run started with Ctrl+C and SIGHUP ignored (nohup, a script's background job)|INT HUP|run|TERM|143|no
SIGTERM while the step's group writes on after its leader ends||run|TERM|143|yes
ROWS

# row | the second phase's step | the run's exit status | its last line
while IFS='|' read -r row second status line; do
  start "$second" ""
  wait_for_run
  [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status"
  last="$(tail -n 1 "$work/out")"
  [[ "$last" == "$line"* ]] || fail "last line: $last"
done <<'ROWS'
every phase passes|true|0|==== All passed: one, two, three (
the second phase fails|exit 3|3|==== FAILED: Two (exit status 3, after
ROWS
# scripts/test.sh with a stand-in for scripts/install-deps.sh that waits for
# a command of its own, as for sudo apt-get: the step that waits to be
# stopped (step.sh).
tree="$work/tree"
mkdir -p "$tree/scripts"
cp "$src/scripts/test.sh" "$src/scripts/phases.sh" "$src/scripts/quiet.sh" "$tree/scripts/"
cat >"$tree/scripts/install-deps.sh" <<DEPS
echo \$\$ >"$work/deps.pid"
bash "$work/step.sh"
DEPS

# row | whom the signal reaches | the signal | the run's exit status
while IFS='|' read -r row whom signal status; do
  start "" "" "$tree/scripts/test.sh"
  while [ ! -s "$work/step.pid" ] && runs "$run"; do sleep 0.05; done
  [ -s "$work/step.pid" ] || fail "the Packages step did not start"
  deps="$(cat "$work/deps.pid")"
  step="$(cat "$work/step.pid")"
  [ "$(group_of "$deps")" = "$run" ] || fail "the Packages step runs in process group $(group_of "$deps"), not in the run's"
  case "$whom" in
    run) kill -s "$signal" "$run" ;;
    group) kill -s "$signal" -- "-$run" ;;
  esac
  wait_for_run
  [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status"
  ! runs "$deps" || fail "the stopped Packages step runs on"
  ! runs "$step" || fail "the command the Packages step waits for runs on"
  [ "$(cat "$work/ended" 2>/dev/null)" = "$signal" ] || fail "the Packages step's command did not end by the stop's signal"
  last="$(tail -n 1 "$work/out")"
  [[ "$last" == "==== STOPPED: Packages (by SIG$signal, after "* ]] || fail "last line: $last"
  ! grep -q "==== Format" "$work/out" || fail "the run went on after the stop"
done <<'ROWS'
SIGTERM to a run in its Packages step (a CI cancel, kill)|run|TERM|143
the terminal closed in the Packages step (SIGHUP)|run|HUP|129
Ctrl+C in the Packages step (SIGINT to the run's process group)|group|INT|130
ROWS
echo "phases: a stopped run says where it stopped, last, and never that it passed"
