# Sourced by scripts/test.sh: a run in phases, each with a heading, whose last
# line says that all passed, which phase failed, or in which phase the run
# was stopped (Ctrl+C, SIGTERM from a CI cancel or `timeout`, a closed
# terminal). A stopped run never says that it passed, and ends with the
# signal's status (128 + its number).
#
# The sourcing script sets `passed` (what the closing line lists), runs each
# long command through `step` and adds to `remove_at_end` what it makes that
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
step_pid=""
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
  set -m
  "$@" &
  step_pid=$!
  set +m
  wait "$step_pid" || rc=$?
  step_pid=""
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

# Stops the step's whole group and waits until none of it runs, so that
# nothing it says comes after the run's last line. Its leader may end
# before the rest of it (make before its compilers, ctest before its test
# programs). One that is still there after a few seconds (one that ignores
# the signal) is killed.
stop() {
  local deadline=$((SECONDS + 5))
  stopped="SIG$1"
  if [ -n "$step_pid" ]; then
    kill -s "$1" -- "-$step_pid" 2>/dev/null || true
    while group_runs "$step_pid"; do
      [ "$SECONDS" -lt "$deadline" ] || kill -s KILL -- "-$step_pid" 2>/dev/null || true
      sleep 0.05
    done
    wait "$step_pid" 2>/dev/null || true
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
