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
  echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
  # sudo asks for the password on the terminal, not through the kept output.
  [ -z "$SUDO" ] || sudo -v
  quietly $SUDO apt-get update -qq
  quietly $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
