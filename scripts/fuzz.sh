#!/usr/bin/env bash
# Builds the libFuzzer targets of the exchange files with clang (ASan and
# UBSan) in build-fuzz/: the INSERT script reader alone, and the whole import
# of an idea exchange file and of a scene-with-tropes file into a real
# encrypted database. Replays each target's seed corpus, then fuzzes each for
# a bounded time (FUZZ_SECONDS, default 20). The fuzzers' own output goes to
# build-fuzz/logs/<target>.log; a line per target sums it up, and a target
# that fails shows its whole log. New inputs go to build-fuzz/corpus/<target>,
# crashes to build-fuzz/; the seed corpora in tests/fuzz/corpus are only read.
# VLM_WARNINGS_AS_ERRORS=ON (set by scripts/test.sh) fails the build on a warning.
# A stop (Ctrl+C, SIGTERM) ends it at once, with no target counted as failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quiet.sh
# libFuzzer catches Ctrl+C and SIGTERM and ends with a status of its own:
# the stop, not a failed target, ends the script.
exit_at_a_stop build-fuzz
# The databases the import targets make go to a temporary folder of the
# script's own, which goes with it also at a stop.
fuzz_tmp=""
trap 'rm -rf ${fuzz_tmp:+"$fuzz_tmp"}' EXIT
seconds="${FUZZ_SECONDS:-20}"
CC=clang CXX=clang++ configure -S tests/fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVLM_WARNINGS_AS_ERRORS="${VLM_WARNINGS_AS_ERRORS:-OFF}"
cmake --build build-fuzz -j"$(nproc)"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fuzz_tmp="$(mktemp -d)"
export TMPDIR="$fuzz_tmp"
mkdir -p build-fuzz/logs
failed=()
# The last value of one of libFuzzer's final statistics in a log.
final_stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -n 1; }
# target, dictionary, longest input
for run in "insertscript insertscript 4096" "ideaimport exchange 16384" "tropesimport exchange 4096"; do
  read -r name dict maxlen <<<"$run"
  bin=build-fuzz/fuzz_$name
  log=build-fuzz/logs/fuzz_$name.log
  seeds=(tests/fuzz/corpus/"$name"/*)
  mkdir -p build-fuzz/corpus/"$name"
  ok=1
  {
    echo "== replaying the ${#seeds[@]} seeds"
    "$bin" -artifact_prefix=build-fuzz/ "${seeds[@]}" &&
      echo "== fuzzing for ${seconds} s" &&
      "$bin" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict=tests/fuzz/"$dict".dict -artifact_prefix=build-fuzz/ build-fuzz/corpus/"$name" tests/fuzz/corpus/"$name"
  } >"$log" 2>&1 || ok=0
  findings="$(grep -c "Test unit written to" "$log" || true)"
  runs="$(final_stat number_of_executed_units "$log")"
  added="$(final_stat new_units_added "$log")"
  if [ "$ok" = 1 ]; then
    echo "fuzz_$name: ${#seeds[@]} seeds replayed; $runs runs in ${seconds} s, $added new inputs;" \
      "findings: 0 (log: $log)"
  else
    cat "$log"
    # One that fails in its replay is not fuzzed: no runs.
    echo "fuzz_$name: FAILED after ${runs:-0} runs; findings: $findings (log: $log)"
    failed+=("fuzz_$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${failed[*]} failed; inputs that fail are in build-fuzz/ (crash-*, timeout-*, oom-*, leak-*)" >&2
  exit 1
fi
