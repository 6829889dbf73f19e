# Sourced by the scripts: steps that say nothing while all is well.

# Runs a command with its output kept aside; shows it only when the command
# fails, and returns its status.
quietly() {
  local log rc=0
  log="$(mktemp)"
  "$@" >"$log" 2>&1 || rc=$?
  [ "$rc" -eq 0 ] || cat "$log" >&2
  rm -f "$log"
  return "$rc"
}

# Configures a CMake build folder: silent when all is well, the whole output
# when CMake fails or warns.
configure() {
  local log rc=0
  log="$(mktemp)"
  cmake "$@" >"$log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ] || grep -q "CMake Warning" "$log"; then
    cat "$log" >&2
  fi
  rm -f "$log"
  return "$rc"
}
