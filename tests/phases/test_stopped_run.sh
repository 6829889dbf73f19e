#!/usr/bin/env bash
# The phases of scripts/test.sh (scripts/phases.sh) in a run of three short
# phases whose second one waits until it is stopped: a run stopped by a
# signal says that it was stopped and in which phase, never that it passed,
# ends with the signal's status at once, and takes its running step with it.
# A run that ends by itself says that all passed or which phase failed.
#
#   bash tests/phases/test_stopped_run.sh SOURCE-DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $row: $*" >&2
  cat "$work/out" >&2
  exit 1
}

cat >"$work/run.sh" <<RUN
set -euo pipefail
passed="one, two, three"
source "$src/scripts/phases.sh"
heading "One"
step true
heading "Two"
step bash -c "\$STEP"
heading "Three"
step true
RUN

# Whether a process runs (one that has ended and waits for its parent to
# hear of it does not).
runs() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  [ "$(echo "${stat##*) }" | cut -c1)" != Z ]
}

# Starts the run in a process group of its own, as a terminal starts a
# command (its Ctrl+C then reaches that group), with the second phase's step.
start() {
  rm -f "$work/step.pid"
  set -m
  STEP="$1" bash "$work/run.sh" >"$work/out" 2>&1 &
  run=$!
  set +m
}

# row | whom the signal reaches | the signal | the run's exit status
while IFS='|' read -r row whom signal status; do
  # The second phase's step says where it is, then waits to be stopped.
  start 'echo $$ >"'"$work"'/step.pid"; exec sleep 1000'
  while [ ! -s "$work/step.pid" ] && runs "$run"; do sleep 0.05; done
  [ -s "$work/step.pid" ] || fail "the second phase did not start"
  step="$(cat "$work/step.pid")"
  case "$whom" in
    run) kill -s "$signal" "$run" ;;
    group) kill -s "$signal" -- "-$run" ;;
  esac
  rc=0
  wait "$run" || rc=$?
  [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status"
  last="$(tail -n 1 "$work/out")"
  [[ "$last" == "==== STOPPED: Two (by SIG$signal, after "* ]] || fail "last line: $last"
  ! grep -q "All passed" "$work/out" || fail "a stopped run said that it passed"
  ! grep -q "==== Three" "$work/out" || fail "the run went on after the stop"
  ! runs "$step" || fail "the stopped step runs on"
done <<'ROWS'
SIGTERM to the run (a CI cancel, kill)|run|TERM|143
Ctrl+C (SIGINT to the run's process group)|group|INT|130
timeout (SIGTERM to the run's process group)|group|TERM|143
the terminal closed (SIGHUP)|run|HUP|129
ROWS

# row | the second phase's step | the run's exit status | its last line
while IFS='|' read -r row second status line; do
  start "$second"
  rc=0
  wait "$run" || rc=$?
  [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status"
  last="$(tail -n 1 "$work/out")"
  [[ "$last" == "$line"* ]] || fail "last line: $last"
done <<'ROWS'
every phase passes|true|0|==== All passed: one, two, three (
the second phase fails|exit 3|3|==== FAILED: Two (exit status 3, after
ROWS
echo "phases: a stopped run says where it stopped and never that it passed"
