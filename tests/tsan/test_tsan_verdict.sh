#!/usr/bin/env bash
# scripts/tsan-verdict.sh on recorded ThreadSanitizer reports
# (tests/fixtures/tsan, with @SRC@ where the source tree's path stands): the
# counts it gives, its exit status, and the reports it shows whole.
#
#   bash tests/tsan/test_tsan_verdict.sh SOURCE-DIR
set -euo pipefail
src="$1"
source "$src/tests/support/testfolder.sh"
make_test_folder
trap end_test_folder EXIT
# The recorded tree: any path but this checkout's, which the frames of the
# framework never name.
root="$work/vellumory"
mkdir -p "$work/reports"
for f in "$src"/tests/fixtures/tsan/*.txt; do
  sed "s|@SRC@|$root|g" "$f" >"$work/reports/$(basename "$f")"
done

# what | reports, the program's own, fatal | exit status | report files
cases=(
  "the program frees what a framework thread reads|1 1 0|1|program_against_framework_thread"
  "a thread the program started against the main thread, both in the framework's code|1 1 0|1|program_thread_against_main_in_framework_code"
  "a thread the program started and the main thread read one framework document|1 1 0|1|program_thread_and_main_read_a_document"
  "the main thread frees a framework document a thread the program started reads|1 1 0|1|main_frees_document_program_thread_reads"
  "a thread the program started through the framework against the main thread|1 1 0|1|transfer_thread_against_main"
  "a thread the program started through the framework runs a framework slot on the program's document against the main thread|1 1 0|1|program_thread_runs_framework_slot_against_main"
  "a thread the program started from a timer's callback runs the framework's code alone against the main thread|1 1 0|1|thread_started_in_a_callback_against_main"
  "a thread the framework started for itself under main (the file system model's gatherer) against the main thread: its start looks like one main asks for, so it counts as the program's|1 1 0|1|framework_thread_started_from_main"
  "a framework member run as the program's concurrent task on a pool thread the framework started, against the main thread, beside the framework's own pool work|6 1 0|1|concurrent_task_of_framework_member_against_main"
  "both accesses in the program|1 1 0|1|program_against_itself"
  "the framework hands what it allocated to its own threads|2 0 0|0|framework_allocation_handed_to_its_pool"
  "the framework draws into its own image on its threads|1 0 0|0|framework_drawing_on_its_image"
  "the framework draws on its threads into memory the program allocated|1 1 0|1|framework_drawing_on_program_memory"
  "an object the program allocated, read by a framework thread|1 1 0|1|program_allocation_read_by_framework_thread"
  "the framework draws on its threads with a global of its own (and a sleep in the program)|1 0 0|0|framework_global_read_by_its_pool"
  "a global of the framework's and one of the program's, each against the framework's threads|2 1 0|1|framework_global_read_by_its_pool program_global_read_by_framework_pool"
  "the sanitizer linked into the program: the framework draws into its own image|1 0 0|0|static_runtime_drawing_on_framework_image"
  "the sanitizer linked into the program: that, and the program freeing what a framework thread reads|2 1 0|1|static_runtime_drawing_on_framework_image static_runtime_program_against_framework_thread"
  "the sanitizer gives up|0 0 1|1|fatal"
  "a leaked thread the program started|1 1 0|1|leak_started_by_program"
  "leaked threads the framework started|1 0 0|0|leak_started_by_framework"
  "an access whose stack could not be restored|1 1 0|1|unrestored_access"
  "several reports of each kind and a fatal error in one file|4 2 1|1|mixed"
  "the test's file and its child program's|2 1 0|1|framework_drawing_on_its_image leak_started_by_program"
  "no report file|0 0 0|0|"
)
failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r what counts want names <<<"$row"
  read -r total owned fatal <<<"$counts"
  files=()
  for n in $names; do files+=("$work/reports/$n.txt"); done
  rc=0
  bash "$src/scripts/tsan-verdict.sh" "$root" "${files[@]}" >"$work/out" 2>&1 </dev/null || rc=$?
  summary="==== $total sanitizer reports, $owned of them the program's own, $fatal fatal"
  problems=()
  [ "$(tail -n 1 "$work/out")" = "$summary" ] || problems+=("not the summary \"$summary\"")
  [ "$rc" = "$want" ] || problems+=("exit status $rc, not $want")
  # The program's own reports are shown from heading to summary, the fatal
  # errors as they came; nothing else.
  [ "$(grep -c '^WARNING: ThreadSanitizer:' "$work/out")" = "$owned" ] &&
    [ "$(grep -c '^SUMMARY: ThreadSanitizer:' "$work/out")" = "$owned" ] || problems+=("not $owned reports shown")
  [ "$(grep -cE 'CHECK failed|^FATAL:' "$work/out")" = "$fatal" ] || problems+=("not $fatal fatal errors shown")
  if [ ${#problems[@]} -gt 0 ]; then
    failed=1
    printf 'FAIL: %s:' "$what"
    printf ' %s;' "${problems[@]}"
    echo
    sed 's/^/    /' "$work/out"
  fi
done
[ "$failed" = 0 ] || exit 1
echo "tsan-verdict: every recorded report judged as expected"
