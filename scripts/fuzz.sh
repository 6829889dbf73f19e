#!/usr/bin/env bash
# Builds the libFuzzer target of the INSERT script reader with clang (ASan and
# UBSan), replays the seed corpus, then fuzzes for a bounded time
# (FUZZ_SECONDS, default 20). New inputs go to build-fuzz/corpus, crashes to
# build-fuzz/; the seed corpus in tests/fuzz/corpus is only read.
# VLM_WARNINGS_AS_ERRORS=ON (set by scripts/test.sh) fails the build on a warning.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"
CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVLM_WARNINGS_AS_ERRORS="${VLM_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"
bin=build-fuzz/fuzz_insertscript
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "Replaying the seed corpus"
"$bin" -artifact_prefix=build-fuzz/ tests/fuzz/corpus/*
mkdir -p build-fuzz/corpus
echo "Fuzzing for ${seconds} s"
"$bin" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict=tests/fuzz/insertscript.dict -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus
