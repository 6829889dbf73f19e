#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Vellumory. Says
# nothing when all are there; apt's output is shown only when it fails.
set -euo pipefail
source "$(dirname "$0")/quiet.sh"
pkgs=(build-essential cmake pkg-config
      qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
      libsqlcipher-dev sqlcipher libssl-dev libfontconfig-dev libcurl4-openssl-dev
      clang clang-format libclang-rt-14-dev
      fonts-dejavu-core poppler-utils
      desktop-file-utils appstream)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # Debian installs no sudo where root has a password: say what to run as
  # root instead of failing on a missing command.
  if [ -n "$SUDO" ] && ! command -v sudo >/dev/null 2>&1; then
    script="$(cd "$(dirname "$0")" && pwd)/install-deps.sh"
    # Quoted for root's shell, then once more for the single quotes of su -c.
    inner="bash $(printf '%q' "$script")"
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "They are installed with sudo, and this system has no sudo. Install them as root:" >&2
    echo "  su -c '${inner//\'/\'\\\'\'}'" >&2
    echo "(with root's password), then run this command again." >&2
    exit 1
  fi
  echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
  # sudo asks for the password on the terminal, not through the kept output.
  [ -z "$SUDO" ] || sudo -v
  quietly $SUDO apt-get update -qq
  quietly $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
