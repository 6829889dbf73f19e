#!/usr/bin/env bash
# scripts/fuzz.sh stopped (Ctrl+C, SIGTERM) while CMake configures and while
# a target is fuzzed, with stand-ins for CMake and the fuzzers that behave as
# the real ones do at a stop: CMake leaves the file it was writing under its
# temporary name, a fuzzer catches the signal and ends with a status of its
# own and leaves its database folder in the temporary folder. The stopped
# script ends at once with the signal's status, counts no target as failed,
# fuzzes no other target, and leaves nothing behind.
#
#   bash tests/phases/test_stopped_fuzz.sh SOURCE-DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
source "$src/tests/support/testfolder.sh"
make_test_folder
trap end_test_folder EXIT
run=""
fail() {
  echo "FAIL: $row: $*" >&2
  cat "$work/out" >&2
  exit 1
}

# A source tree with the scripts, a seed for each target, and the
# stand-ins first on the PATH.
tree="$work/tree"
mkdir -p "$tree/scripts" "$work/bin" "$work/tmp"
cp "$src/scripts/fuzz.sh" "$src/scripts/quiet.sh" "$tree/scripts/"
for name in insertscript ideaimport tropesimport; do
  mkdir -p "$tree/tests/fuzz/corpus/$name"
  echo seed >"$tree/tests/fuzz/corpus/$name/seed"
done

# CMake: a configure writes the compilation database under a temporary name
# (and waits there when told to); a build puts the fuzzers in place.
cat >"$work/bin/cmake" <<CMAKE
#!/usr/bin/env bash
if [ "\$1" = --build ]; then
  for name in insertscript ideaimport tropesimport; do
    cp "$work/fuzzer" "\$2/fuzz_\$name"
  done
  exit 0
fi
while [ "\$1" != -B ]; do shift; done
mkdir -p "\$2"
echo '[' >"\$2/compile_commands.json.tmp1f2e3"
if [ "\${STOP_IN:-}" = configure ]; then
  echo configure >"$work/waiting"
  while :; do sleep 0.05; done
fi
mv "\$2/compile_commands.json.tmp1f2e3" "\$2/compile_commands.json"
CMAKE

# A fuzzer: its database folder in the temporary folder, gone at its normal
# end; a replay ends at once, a fuzzing run waits there when told to.
cat >"$work/fuzzer" <<FUZZER
#!/usr/bin/env bash
name="\$(basename "\$0")"
trap 'echo "libFuzzer: run interrupted; exiting"; exit 72' INT TERM
db="\$(mktemp -d "\$TMPDIR/qt_temp-XXXXXX")"
echo rows >"\$db/fuzz.db"
case "\$1" in
  -max_total_time=*)
    echo "\$name" >>"$work/fuzzed"
    if [ "\${STOP_IN:-}" = "\$name" ]; then
      echo "\$name" >"$work/waiting"
      while :; do sleep 0.05; done
    fi
    echo "stat::number_of_executed_units: 7"
    echo "stat::new_units_added: 0"
    ;;
esac
rm -rf "\$db"
FUZZER
chmod +x "$work/bin/cmake" "$work/fuzzer"


# Runs the script in a process group of its own, as a terminal starts it;
# with a place to stop at, waits until it is there and stops the group.
# Sets rc to the script's exit status.
run_script() {
  local stop_in="$1" signal="$2" tries=0
  rm -rf "$work/waiting" "$work/fuzzed" "$tree/build-fuzz"
  set -m
  STOP_IN="$stop_in" PATH="$work/bin:$PATH" TMPDIR="$work/tmp" bash "$tree/scripts/fuzz.sh" >"$work/out" 2>&1 &
  run=$!
  set +m
  if [ -n "$stop_in" ]; then
    while [ ! -s "$work/waiting" ] && runs "$run"; do sleep 0.05; done
    [ "$(cat "$work/waiting" 2>/dev/null)" = "$stop_in" ] || fail "the script did not reach $stop_in"
    kill -s "$signal" -- "-$run"
  fi
  while runs "$run"; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "the script did not end"
    sleep 0.05
  done
  rc=0
  wait "$run" || rc=$?
  run=""
}

row="a run that is not stopped"
run_script "" ""
[ "$rc" -eq 0 ] || fail "exit status $rc"
[ "$(grep -c "findings: 0" "$work/out")" -eq 3 ] || fail "not every target passed"

# row | where the stop comes | the signal | the script's exit status | the
# targets fuzzed
while IFS='|' read -r row stop_in signal status targets; do
  run_script "$stop_in" "$signal"
  [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status"
  ! grep -q "FAILED\|failed" "$work/out" || fail "a stop counted as a failure"
  fuzzed=""
  [ ! -f "$work/fuzzed" ] || fuzzed="$(paste -sd ' ' "$work/fuzzed")"
  [ "$fuzzed" = "$targets" ] || fail "fuzzed: $fuzzed; expected: $targets"
  left="$(cd "$work/tmp" && find . -mindepth 1 -maxdepth 1)"
  [ -z "$left" ] || fail "left in the temporary folder: $left"
  left="$(find "$tree/build-fuzz" -name '*.tmp*')"
  [ -z "$left" ] || fail "left in the build folder: $left"
done <<'ROWS'
Ctrl+C while CMake configures|configure|INT|130|
Ctrl+C while the first target is fuzzed|fuzz_insertscript|INT|130|fuzz_insertscript
SIGTERM while the second target is fuzzed|fuzz_ideaimport|TERM|143|fuzz_insertscript fuzz_ideaimport
ROWS
echo "fuzz: a stopped run ends at once, fails nothing and leaves nothing"
