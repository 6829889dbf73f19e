#!/usr/bin/env bash
# A shell test (tests/support/testfolder.sh) stopped or killed while a run it
# started a moment before runs in a process group of its own, whose step
# runs in another, and before the test has learned of either (as
# phases_check starts its run): a stop of the test run, a stopped run's last
# resort and ctest's time limit leave no process of it and no folder.
#
#   bash tests/phases/test_stopped_test.sh SOURCE-DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
source "$src/tests/support/testfolder.sh"
make_test_folder
trap end_test_folder EXIT
fail() {
  echo "FAIL: $row: $*" >&2
  exit 1
}
report="$work/report"

# The test: its folder, then a run in a process group of its own whose step
# runs in another; it says their process numbers to this test alone and
# waits to be stopped.
cat >"$work/test.sh" <<TEST
set -euo pipefail
source "$src/tests/support/testfolder.sh"
make_test_folder
trap end_test_folder EXIT
echo "\$work" >"$report/folder"
set -m
bash -c 'set -m; sleep 1000 & echo \$! >"$report/step"; wait' &
set +m
echo \$! >"$report/run"
sleep 1000
TEST


# ctest at a test's time limit: stops the test, kills every process under
# it (found by their parents) and then the test itself.
kill_tree() {
  local stat line child
  kill -s STOP "$1" 2>/dev/null || true
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    line="${line##*) }"
    line="${line#* }"
    child="${stat//[^0-9]/}"
    [ "${line%% *}" != "$1" ] || kill_tree "$child"
  done
  kill -s KILL "$1" 2>/dev/null || true
}

# Whether the test left a process or its folder, and which.
left() {
  local pid
  for pid in "$(cat "$report/run")" "$(cat "$report/step")"; do
    ! runs "$pid" || echo "process $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null))"
  done
  [ ! -e "$(cat "$report/folder")" ] || echo "the folder $(cat "$report/folder")"
}

# row | whom the signal reaches | the signal | when the test has removed all:
# at its end, or soon after (its janitor's work: no trap runs at a SIGKILL)
while IFS='|' read -r row whom signal when; do
  rm -rf "$report"
  mkdir "$report"
  # In a process group of its own, as ctest's.
  set -m
  bash "$work/test.sh" &
  test=$!
  set +m
  # The shell then says nothing of its kill.
  disown "$test"
  while [ ! -s "$report/step" ] && runs "$test"; do sleep 0.05; done
  [ -s "$report/step" ] || fail "the test did not start its run"
  case "$whom" in
    group) kill -s "$signal" -- "-$test" ;;
    tree) kill_tree "$test" ;;
  esac
  tries=0
  while runs "$test"; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "the test did not end"
    sleep 0.05
  done
  if [ "$when" = later ]; then
    tries=0
    while [ -n "$(left)" ] && [ "$tries" -lt 600 ]; do
      tries=$((tries + 1))
      sleep 0.05
    done
  fi
  what="$(left)"
  [ -z "$what" ] || fail "left: $what"
done <<'ROWS'
Ctrl+C in the Tests phase (SIGINT to ctest's process group)|group|INT|end
SIGTERM to ctest's process group (a CI cancel, timeout)|group|TERM|end
a stopped run's last resort (SIGKILL to ctest's process group)|group|KILL|later
ctest's time limit (SIGKILL to the test and every process under it)|tree|KILL|later
ROWS
echo "stopped tests: a test stopped or killed leaves no process and no folder"
