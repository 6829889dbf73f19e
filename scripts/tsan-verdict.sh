#!/usr/bin/env bash
# Judges ThreadSanitizer's report files (scripts/tsan.sh): prints each report
# that is the program's own, whole, then a line with the counts, and fails
# when one of them is the program's own or the sanitizer gave up.
#
#   bash scripts/tsan-verdict.sh SOURCE-ROOT [REPORT-FILE...]
#
# A report is the program's own when any of its accesses (for a report of
# another kind than a data race, the stack under its heading; for a leaked
# thread, its start) runs through the program's code: a frame in this source
# tree. So the program freeing on its thread what a thread of the framework
# still reads is its own, though the reading names none of its code. Only a
# report whose every access is made wholly within the framework is let pass:
# a race between threads the framework runs for itself, which it synchronises
# out of the sanitizer's sight. Where the memory was allocated, the mutexes,
# where the threads were started and a sleep the accesses seem ordered by are
# left aside. An access the framework makes itself (the first frame past the
# sanitizer's own is in one of the framework's libraries) on memory of its
# own (not a block the program allocated, nor the program's globals or
# stacks) is the framework's, whatever frames of the program lie below it:
# the sanitizer restores a past access's stack from the program's
# instrumented frames alone, so on the program's thread every stack names
# the program, and the framework's drawing threads share its images and
# tasks with that thread through locks the sanitizer cannot see. An access
# the program's code makes itself, or one on memory the program allocated,
# stays the program's. A stack that could not be restored counts as the
# program's, and so does a report with no access to judge. A fatal error
# (the sanitizer gave up) always fails.
set -euo pipefail
src="${1:?usage: tsan-verdict.sh SOURCE-ROOT [REPORT-FILE...]}"
shift
# /dev/null first: given no report file, awk would read its standard input.
awk -v src="${src%/}/" '
  # A stack ends. Its access belongs to the program when a frame lies in the
  # source tree or none could be restored (the heading promised frames and
  # none came); to the framework when it has frames and none of them does.
  # An access of the program by its frames that the framework made itself
  # is judged with the memory, at the report'"'"'s end.
  function endStack() {
    if (counted) {
      if (ownFrame || unrestored || (promised && frames == 0)) { if (madeByFramework) ownFw++; else own++ }
      else if (frames > 0) foreign++
    }
    if (inLoc) programMemory = locProgram
    counted = 0; promised = 0; frames = 0; ownFrame = 0; unrestored = 0; madeByFramework = 0; seenFirst = 0
    inLoc = 0; locProgram = 0
  }
  function flush() {
    endStack()
    if (programMemory) own += ownFw; else foreign += ownFw
    if (inrep) { total++; if (own || !foreign) { owned++; printf "%s", text } }
    inrep = 0; own = 0; ownFw = 0; foreign = 0; programMemory = 0; text = ""
  }
  # The first frame past the sanitizer'"'"'s own runtime (its interceptors and
  # allocator): whether it lies in a library of the framework.
  function firstFrame(line) {
    if (seenFirst || line ~ /\(libtsan\.so/) return 0
    seenFirst = 1
    return 1
  }
  function inFramework(line) { return !index(line, src) && line ~ /\(libQt6[^ ()]*\.so[^ ()]*\+0x[0-9a-f]+\)$/ }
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
    counted = !($0 ~ /^  (Location is|Mutex |Thread T|As if synchronized via sleep)/) || (leak && $0 ~ /^  Thread T/)
    promised = ($0 ~ /:$/)
    # The memory: a heap block is the program'"'"'s when the program'"'"'s code
    # allocated it; globals and stacks are the program'"'"'s.
    if ($0 ~ /^  Location is /) { inLoc = 1; locProgram = ($0 !~ /^  Location is heap block/) }
    next
  }
  inLoc && /^ +#[0-9]+ / { if (firstFrame($0)) locProgram = !inFramework($0); next }
  counted && /^ +#[0-9]+ / {
    frames++
    if (index($0, src)) ownFrame = 1
    if (firstFrame($0)) madeByFramework = inFramework($0)
  }
  counted && /^ +\[failed to restore the stack\]/ { unrestored = 1 }
  END {
    flush()
    printf "==== %d sanitizer reports, %d of them the program'"'"'s own, %d fatal\n", total, owned, fatal
    exit (owned > 0 || fatal > 0)
  }
' /dev/null "$@"
