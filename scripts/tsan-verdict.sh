#!/usr/bin/env bash
# Judges ThreadSanitizer's report files (scripts/tsan.sh): prints each report
# that is the program's own, whole, then a line with the counts, and fails
# when one of them is the program's own or the sanitizer gave up.
#
#   bash scripts/tsan-verdict.sh SOURCE-ROOT [REPORT-FILE...]
#
# The framework's libraries are not built for the sanitizer, which cannot
# see their locks; a report passes only where the framework races with
# itself: one of its accesses runs on a thread that runs the framework's
# code alone. On such a thread no access of the report has a frame of the
# program's, and the program did not start it; the main thread is the
# program's. The sanitizer builds a stack from the program's instrumented
# frames alone: of the framework's code it shows only the place that called
# into the sanitizer (the first frame past the sanitizer's own). A frame
# past that one (at another address) is therefore the program's, whichever
# library it names: a QtConcurrent task the program asked for, even of a
# framework function, shows only as the place in the framework that ran it.
# A frame in this source tree is the program's too. A thread started through
# QThread::start is the program's when any frame is shown past that one: the
# program's code is then on the starting thread's stack (the frame shown is
# the place that called it: the C library's under main, the framework's
# under a slot, a timer or another callback of the program's). A thread
# started where none of the program's code runs shows none, and is the
# framework's. The frame that called QThread::start is never shown, so a
# thread the framework starts for itself while the program's code runs (the
# file system model's gatherer, started under main) cannot be told from one
# the program asked for: it counts as the program's, and a race of the
# framework's on it fails. A thread started otherwise (std::thread) is the
# program's. The framework's pool ('Thread (pooled)') starts a thread for
# whoever first needs one and runs everyone's tasks on it: its start says
# nothing, its accesses tell. A report whose every access runs on a thread
# of the program's is the program's, whatever memory it touches: a framework
# object the program makes (a document, an image) keeps its state in memory
# the framework allocated, and two of the program's threads using it race
# all the same.
#
# Of a report the framework races with itself in, an access on a thread of
# the program's still makes it the program's when the program's code makes
# it (the first frame past the sanitizer's own is not the framework's), or
# when the framework makes it on memory of the program's: a heap block the
# program's code allocated, a global outside the framework's libraries, a
# stack. The framework drawing on its threads into its own image while the
# program's thread does the same passes; the program freeing on its thread
# what a thread of the framework reads does not. A stack that could not be
# restored counts as the program's, and so does a report with no access to
# judge. Mutexes and a sleep the accesses seem ordered by are left aside.
# Another kind of report (a leaked thread: its start; a signal-unsafe call:
# the stack under its heading) is the program's when a frame of it lies in
# the program. A fatal error (the sanitizer gave up) always fails.
set -euo pipefail
src="${1:?usage: tsan-verdict.sh SOURCE-ROOT [REPORT-FILE...]}"
shift
# /dev/null first: given no report file, awk would read its standard input.
awk -v src="${src%/}/" '
  # The sanitizer'"'"'s own runtime (its interceptors and allocator), as a
  # library of its own (gcc'"'"'s libtsan) or linked into the program
  # (clang'"'"'s, gcc'"'"'s -static-libtsan): known by its library, its
  # function names or its sources.
  function sanitizerFrame(line) {
    if (index(line, src)) return 0
    return line ~ /\((libtsan\.so|libclang_rt\.tsan)/ ||
      line ~ /^ +#[0-9]+ (___?interceptor_|__tsan_|__tsan::|__sanitizer_|__sanitizer::|__interception::)/ ||
      line ~ /\/(compiler-rt\/lib|libsanitizer)\/(tsan|sanitizer_common|interception)\// ||
      line ~ /[ \/](tsan|rtl|sanitizer_common)\/(tsan|sanitizer)_[A-Za-z0-9_]+\.(cpp|cc|inc|h):[0-9]/
  }
  function inFramework(line) { return !index(line, src) && line ~ /\(libQt6[^ ()]*\.so[^ ()]*\+0x[0-9a-f]+\)$/ }
  # A stack ends: what it tells of its access, its memory or its thread.
  function endStack(   restored, program) {
    restored = !unrestored && (frames > 0 || !promised)
    program = ownFrame || !restored || past
    if (kind == "access" && (program || frames > 0)) {
      n++; accThread[n] = thread
      # "program": the program'"'"'s code made it; "framework": the framework
      # made it with frames of the program'"'"'s below; "alone": no frame of
      # the program'"'"'s.
      accKind[n] = !program ? "alone" : (restored && first == 1) ? "framework" : "program"
      if (program && thread != "") programThread[thread] = 1
    } else if (kind == "alloc") {
      programMemory = (first == 2)
    } else if (kind == "start") {
      if (first != 1 || unrestored || (!pooled && past)) programThread[thread] = 1
    }
    kind = ""; thread = ""; promised = 0; frames = 0; ownFrame = 0; unrestored = 0; first = 0
    firstAt = ""; past = 0; pooled = 0
  }
  function flush(   i, own, foreign, threaded, alone) {
    endStack()
    if (inrep) {
      for (i = 1; i <= n; i++) {
        if (accKind[i] == "program" || (accKind[i] == "framework" && programMemory)) own++
        else foreign++
        if (accThread[i] == "") continue
        threaded++
        if (accThread[i] ~ /^T[0-9]+$/ && !(accThread[i] in programThread)) alone++
      }
      total++
      if (own || !foreign || (threaded && !alone)) { owned++; printf "%s", text }
    }
    inrep = 0; n = 0; programMemory = 0; text = ""
    split("", accThread); split("", accKind); split("", programThread)
  }
  /ThreadSanitizer: .*(Dying|CHECK failed|FATAL)|^FATAL: ThreadSanitizer/ { fatal++; print; next }
  /^WARNING: ThreadSanitizer:/ {
    flush(); inrep = 1; text = $0 "\n"
    leak = ($0 ~ /thread leak/)
    # A report of another kind may give its stack under the heading itself.
    kind = "access"; next
  }
  !inrep { next }
  { text = text $0 "\n" }
  /^SUMMARY: ThreadSanitizer:/ { flush(); next }
  /^  [A-Z]/ {
    endStack()
    promised = ($0 ~ /:$/)
    if ($0 ~ /^  Location is heap block/) kind = "alloc"
    else if ($0 ~ /^  Location is global /) programMemory = !inFramework($0)
    else if ($0 ~ /^  Location is /) programMemory = 1
    else if ($0 ~ /^  Thread T[0-9]+/) {
      if (leak) kind = "access"
      else {
        kind = "start"; match($0, /T[0-9]+/); thread = substr($0, RSTART, RLENGTH)
        pooled = ($0 ~ /^  Thread T[0-9]+ '"'"'Thread \(pooled\)'"'"'/)
      }
    } else if ($0 !~ /^  (Mutex |As if synchronized via sleep)/) {
      kind = "access"
      if ($0 ~ / by main thread/) thread = "main"
      else if (match($0, / by thread T[0-9]+/)) thread = substr($0, RSTART + 11, RLENGTH - 11)
      else if ($0 ~ / by /) thread = "?"
    }
    next
  }
  kind != "" && /^ +#[0-9]+ / {
    frames++
    if (index($0, src)) ownFrame = 1
    # The first frame past the sanitizer'"'"'s own, and the first past that one
    # at another address (not the same place inlined): the framework'"'"'s (1)
    # or not (2).
    at = match($0, /\([^ ()]+\+0x[0-9a-f]+\)$/) ? substr($0, RSTART) : $0
    if (!first) {
      if (!sanitizerFrame($0)) { first = inFramework($0) ? 1 : 2; firstAt = at }
    } else if (!past && at != firstAt) past = inFramework($0) ? 1 : 2
  }
  kind != "" && /^ +\[failed to restore the stack\]/ { unrestored = 1 }
  END {
    flush()
    printf "==== %d sanitizer reports, %d of them the program'"'"'s own, %d fatal\n", total, owned, fatal
    exit (owned > 0 || fatal > 0)
  }
' /dev/null "$@"
