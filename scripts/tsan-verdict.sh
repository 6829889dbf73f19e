#!/usr/bin/env bash
# Judges ThreadSanitizer's report files (scripts/tsan.sh): prints each report
# that is the program's own, whole, then a line with the counts, and fails
# when one of them is the program's own or the sanitizer gave up.
#
#   bash scripts/tsan-verdict.sh SOURCE-ROOT [REPORT-FILE...]
#
# A report is the program's own when each of its accesses (for a report of
# another kind than a data race, the stack under its heading; for a leaked
# thread, its start) runs through the program's code: a frame in this source
# tree. One access made wholly within the framework, on a thread it runs for
# itself, is a race the framework synchronises out of the sanitizer's sight.
# Where the memory was allocated and where the threads were started is left
# aside. A stack that could not be restored counts as the program's.
set -euo pipefail
src="${1:?usage: tsan-verdict.sh SOURCE-ROOT [REPORT-FILE...]}"
shift
# /dev/null first: given no report file, awk would read its standard input.
awk -v src="${src%/}/" '
  function endStack() {
    if (counted && frames > 0 && !ownFrame) foreign = 1
    counted = 0; frames = 0; ownFrame = 0
  }
  function flush() {
    endStack()
    if (inrep) { total++; if (!foreign) { owned++; printf "%s", text } }
    inrep = 0; foreign = 0; text = ""
  }
  /ThreadSanitizer: .*(Dying|CHECK failed|FATAL)|^FATAL: ThreadSanitizer/ { fatal++; print; next }
  /^WARNING: ThreadSanitizer:/ {
    flush(); inrep = 1; counted = 1; text = $0 "\n"
    leak = ($0 ~ /thread leak/); next
  }
  !inrep { next }
  { text = text $0 "\n" }
  /^SUMMARY: ThreadSanitizer:/ { flush(); next }
  /^  [A-Z]/ {
    endStack()
    counted = !($0 ~ /^  (Location is|Mutex |Thread T)/) || (leak && $0 ~ /^  Thread T/)
    next
  }
  counted && /^ +#[0-9]+ / { frames++; if (index($0, src)) ownFrame = 1 }
  END {
    flush()
    printf "==== %d sanitizer reports, %d of them the program'"'"'s own, %d fatal\n", total, owned, fatal
    exit (owned > 0 || fatal > 0)
  }
' /dev/null "$@"
