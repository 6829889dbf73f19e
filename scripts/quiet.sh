# Sourced by the scripts: steps that say nothing while all is well, and what
# a stop (Ctrl+C, SIGTERM, a closed terminal) must not leave behind.

# Runs a command with its output kept aside; shows it only when the command
# fails, and returns its status. The output is kept in memory: a file for it
# would stay where a stop ends the shell.
quietly() {
  local out rc=0
  out="$("$@" 2>&1)" || rc=$?
  [ "$rc" -eq 0 ] || printf '%s\n' "$out" >&2
  return "$rc"
}

# Configures a CMake build folder: silent when all is well, the whole output
# when CMake fails or warns.
configure() {
  local out rc=0
  out="$(cmake "$@" 2>&1)" || rc=$?
  if [ "$rc" -ne 0 ] || grep -q "CMake Warning" <<<"$out"; then
    printf '%s\n' "$out" >&2
  fi
  return "$rc"
}

# CMake writes each file it generates under a temporary name (the file's
# name and ".tmp" with five hex digits) and renames it when it is whole: a
# stop leaves the one it was writing. Removes those in the build folders.
remove_cmake_leftovers() {
  local folder
  for folder in "$@"; do
    [ ! -d "$folder" ] ||
      find "$folder" -type f -name '*.tmp[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]' -delete 2>/dev/null || true
  done
}

# A stop ends the script with the signal's status (128 + its number)
# through its EXIT trap, which bash runs at no death by a signal it does
# not trap, once the command it runs has ended, and first removes what
# CMake was writing in the build folders given. The script ends so also
# where the command catches the signal and ends with a status of its own,
# which would read as the command's failure (libFuzzer). A signal ignored
# when the script started stays ignored.
exit_at_a_stop() {
  local signal folders=""
  [ $# -eq 0 ] || folders="$(printf ' %q' "$@")"
  for signal in INT TERM HUP; do
    # shellcheck disable=SC2064 # the folders and the status are meant to be fixed here
    trap "remove_cmake_leftovers$folders; exit $((128 + $(kill -l "$signal")))" "$signal"
  done
}
