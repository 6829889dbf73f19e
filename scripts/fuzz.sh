#!/usr/bin/env bash
# Builds the libFuzzer targets of the exchange files with clang (ASan and
# UBSan): the INSERT script reader alone, and the whole import of an idea
# exchange file and of a scene-with-tropes file into a real encrypted
# database. Replays each target's seed corpus, then fuzzes each for a bounded
# time (FUZZ_SECONDS, default 20). New inputs go to build-fuzz/corpus/<target>,
# crashes to build-fuzz/; the seed corpora in tests/fuzz/corpus are only read.
# VLM_WARNINGS_AS_ERRORS=ON (set by scripts/test.sh) fails the build on a warning.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"
CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVLM_WARNINGS_AS_ERRORS="${VLM_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# target, dictionary, longest input
for run in "insertscript insertscript 4096" "ideaimport exchange 16384" "tropesimport exchange 4096"; do
  read -r name dict maxlen <<<"$run"
  bin=build-fuzz/fuzz_$name
  echo "fuzz_$name: replaying the seed corpus"
  "$bin" -artifact_prefix=build-fuzz/ tests/fuzz/corpus/"$name"/*
  mkdir -p build-fuzz/corpus/"$name"
  echo "fuzz_$name: fuzzing for ${seconds} s"
  "$bin" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=tests/fuzz/"$dict".dict -artifact_prefix=build-fuzz/ build-fuzz/corpus/"$name" tests/fuzz/corpus/"$name"
done
