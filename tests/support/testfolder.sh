# Sourced by the shell tests: a temporary folder of the test's own, which
# goes with the test however the test ends, together with every process the
# test started, as testfolder.cpp does for the test programs.
#
# make_test_folder sets `work` to the folder and points TMPDIR at it: every
# process the test starts from then on runs with TMPDIR in it, also one in a
# process group or a session of its own. end_test_folder, for the test's
# EXIT trap, kills those processes and removes the folder.
#
# ctest kills a test at its time limit with SIGKILL, together with every
# process under it, and a stopped test run kills what is left of the tests
# a few seconds after its signal: no trap runs then. The folder's janitor,
# no child of the test's and in a session of its own, makes the folder,
# waits for the test's end, and then does what end_test_folder does.

# Sets `__parent` and `__started` to a process's parent and start time
# (empty once it has ended).
__stat_of() {
  local line fields
  __parent=""
  __started=""
  { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 0
  # After the name: the state, the parent, ..., the start time (the 20th).
  read -ra fields <<<"${line##*) }"
  __parent="${fields[1]}"
  __started="${fields[19]}"
}

# Kills every process that runs with TMPDIR in the folder, until a pass
# finds none (one may start another while it is killed). The environment a
# process shows is the one it started with: the test itself and the janitor
# do not show the folder, and a process that has ended shows none.
__end_what_runs_in() {
  local pattern found=1 file pid
  # shellcheck disable=SC2001 # each character that a pattern reads
  pattern="^TMPDIR=$(sed 's|[][\.*^$]|\\&|g' <<<"$1")\(/.*\)\?$"
  while [ "$found" = 1 ]; do
    found=0
    # shellcheck disable=SC2046 # one word for each file
    for file in $(env -u TMPDIR grep -lsz -- "$pattern" /proc/[0-9]*/environ); do
      pid="${file//[^0-9]/}"
      [ "$pid" = "$$" ] || ! kill -s KILL "$pid" 2>/dev/null || found=1
    done
  done
}

# The janitor: waits until it is out of the test's process tree (the
# process that started it has ended), makes the folder and says its path,
# then waits for the test's end. A test that is gone before it reads the
# path leaves the folder to the janitor all the same.
__janitor() {
  local test="$1" started="$2" folder ancestor=$PPID
  trap '' PIPE
  while [ "$ancestor" -gt 1 ]; do
    if [ "$ancestor" = "$test" ]; then
      sleep 0.01
      ancestor=$BASHPID
    fi
    __stat_of "$ancestor"
    ancestor="${__parent:-0}"
  done
  folder="$(mktemp -d)"
  echo "$folder"
  exec >/dev/null
  __stat_of "$test"
  while [ "$__started" = "$started" ]; do
    sleep 0.2
    __stat_of "$test"
  done
  __end_what_runs_in "$folder"
  rm -rf --one-file-system -- "$folder"
}

# Whether a process runs (one that has ended and waits for its parent to
# hear of it does not). Read by the shell alone: the tests ask often.
runs() {
  local line
  { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
  line="${line##*) }"
  [ "${line%% *}" != Z ]
}

make_test_folder() {
  __stat_of "$$"
  # shellcheck disable=SC2016 # expanded by the janitor's shell
  work="$(setsid -f bash -c 'source "$0"; __janitor "$@"' "${BASH_SOURCE[0]}" "$$" "$__started" </dev/null 2>/dev/null)"
  if [ -z "$work" ] || [ ! -d "$work" ]; then
    echo "no temporary folder of the test's own" >&2
    exit 1
  fi
  export TMPDIR="$work"
}

end_test_folder() {
  [ -z "${work:-}" ] || {
    # The shell then says nothing of each job it kills.
    disown -a
    __end_what_runs_in "$work"
    rm -rf --one-file-system -- "$work"
  }
}
