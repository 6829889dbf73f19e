# Sourced by scripts/test.sh: a run in phases, each with a heading, whose last
# line says that all passed, which phase failed, or in which phase the run
# was stopped (Ctrl+C, SIGTERM from a CI cancel or `timeout`, a closed
# terminal). A stopped run never says that it passed, and ends with the
# signal's status (128 + its number).
#
# The sourcing script sets `passed` (what the closing line lists), runs each
# long command through `step` and adds to `remove_at_end` what it makes that
# must go however the run ends.
phase=""
passed="${passed:-all phases}"
stopped=""
step_pid=""
remove_at_end=()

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

stop() {
  stopped="SIG$1"
  if [ -n "$step_pid" ]; then
    kill -s "$1" -- "-$step_pid" 2>/dev/null || true
    wait "$step_pid" 2>/dev/null || true
  fi
  exit $((128 + $(kill -l "$1")))
}

# Reads the status of the run's end; at a stop that is the one stop() gave.
finish() {
  local rc=$?
  local took="$((SECONDS / 60)) min $((SECONDS % 60)) s"
  [ "${#remove_at_end[@]}" -eq 0 ] || rm -rf "${remove_at_end[@]}"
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
