# Sourced by scripts/test.sh: a run in phases, each with a heading, whose last
# line says that all passed, which phase failed, or in which phase the run
# was stopped (Ctrl+C, SIGTERM from a CI cancel or `timeout`, a closed
# terminal). A stopped run never says that it passed, and ends with the
# signal's status (128 + its number).
#
# The sourcing script sets `passed` (what the closing line lists), runs each
# long command through `step` (one that may ask on the terminal through
# `step_at_the_terminal`) and adds to `remove_at_end` what it makes that
# must go however the run ends, and to `build_folders` the build folders its
# steps configure and build (it then sources scripts/quiet.sh as well): a
# stop removes the files CMake was writing there.
#
# A signal that was ignored when the run started cannot be caught by the
# shell: a run started as a script's background job (SIGINT ignored) stops
# only with SIGTERM or SIGHUP, and one under nohup (SIGHUP ignored) started
# that way only with SIGTERM.
phase=""
passed="${passed:-all phases}"
stopped=""
step_group=""
step_processes=()
remove_at_end=()
build_folders=()

heading() {
  phase="$1"
  printf '\n==== %s\n' "$1"
}

# Runs a command in a process group of its own and waits for it. The shell
# runs a trap only between commands, which would keep a stop waiting until
# a whole build ended; a wait on a background job ends at once, and the
# trap then stops the step's whole group (make, the compilers, ctest and the
# test programs).
step() {
  local rc=0
  step_group=own
  set -m
  "$@" &
  set +m
  wait "$!" || rc=$?
  return "$rc"
}

# Runs a command as step() does, but in the run's own process group: one
# that may ask on the terminal (sudo's password) must stay in the terminal's
# foreground group, where Ctrl+C reaches it as it reaches the run. A stop
# signals it and every process under it. A script's background command
# would ignore Ctrl+C and read no input; one that a subshell starts with
# exec keeps the run's signals and its input.
step_at_the_terminal() {
  local rc=0
  step_group=run
  (exec "$@") <&0 &
  wait "$!" || rc=$?
  return "$rc"
}

# Whether a process of the process group runs (one that has ended and waits
# for its parent to hear of it does not).
group_runs() {
  local stat line state
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    # After the name: state, parent, process group.
    line="${line##*) }"
    state="${line%% *}"
    line="${line#* * }"
    [ "${line%% *}" != "$1" ] || [ "$state" = Z ] || return 0
  done
  return 1
}

# The process given and every process under it, by their parents.
tree_of() {
  local stat line pid tree=" $1 " grew=1
  local -A parent=()
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    line="${line##*) }"
    line="${line#* }"
    parent["${stat//[^0-9]/}"]="${line%% *}"
  done
  while [ "$grew" = 1 ]; do
    grew=0
    for pid in "${!parent[@]}"; do
      if [[ "$tree" != *" $pid "* && "$tree" == *" ${parent[$pid]} "* ]]; then
        tree+="$pid "
        grew=1
      fi
    done
  done
  echo "$tree"
}

# Whether one of the processes given runs that the run may signal (one
# that sudo runs as root ends when sudo passes the signal on).
one_runs() {
  local pid line
  for pid in "$@"; do
    { read -r line <"/proc/$pid/stat"; } 2>/dev/null || continue
    line="${line##*) }"
    [ "${line%% *}" = Z ] || ! kill -0 "$pid" 2>/dev/null || return 0
  done
  return 1
}

# Sends a signal to the step $1: to its whole group, or to the processes of
# a step in the run's group (step_processes); and whether one of them runs.
signal_step() {
  if [ "$step_group" = own ]; then
    kill -s "$2" -- "-$1" 2>/dev/null || true
  else
    kill -s "$2" "${step_processes[@]}" 2>/dev/null || true
  fi
}
step_runs() {
  if [ "$step_group" = own ]; then
    group_runs "$1"
  else
    one_runs "${step_processes[@]}"
  fi
}

# Stops the running step and waits until none of it runs, so that nothing
# it says comes after the run's last line. Its leader may end before the
# rest of it (make before its compilers, ctest before its test programs).
# One that is still there after a few seconds (one that ignores the signal)
# is killed. The step is the shell's one job: one that started the moment
# before the signal came is known there before it is known to step().
stop() {
  local deadline=$((SECONDS + 5)) step
  stopped="SIG$1"
  step="$(jobs -p)"
  if [ -n "$step" ]; then
    if [ "$step_group" = run ]; then
      # Held while its processes are read, so that it starts none unseen.
      kill -s STOP "$step" 2>/dev/null || true
      # shellcheck disable=SC2207 # one word for each process
      step_processes=($(tree_of "$step"))
      signal_step "$step" "$1"
      kill -s CONT "$step" 2>/dev/null || true
    else
      signal_step "$step" "$1"
    fi
    while step_runs "$step"; do
      [ "$SECONDS" -lt "$deadline" ] || signal_step "$step" KILL
      sleep 0.05
    done
    wait "$step" 2>/dev/null || true
  fi
  exit $((128 + $(kill -l "$1")))
}

# Reads the status of the run's end; at a stop that is the one stop() gave.
finish() {
  local rc=$?
  local took="$((SECONDS / 60)) min $((SECONDS % 60)) s"
  [ "${#remove_at_end[@]}" -eq 0 ] || rm -rf "${remove_at_end[@]}"
  [ -z "$stopped" ] || [ "${#build_folders[@]}" -eq 0 ] || remove_cmake_leftovers "${build_folders[@]}"
  echo
  if [ -n "$stopped" ]; then
    echo "==== STOPPED: $phase (by $stopped, after $took)"
  elif [ "$rc" -eq 0 ]; then
    echo "==== All passed: $passed ($took)"
  else
    echo "==== FAILED: $phase (exit status $rc, after $took)"
  fi
}

trap finish EXIT
for signal in INT TERM HUP; do
  # shellcheck disable=SC2064 # the signal's name is meant to be fixed here
  trap "stop $signal" "$signal"
done
