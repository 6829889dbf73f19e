#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Vellumory.
set -euo pipefail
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
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
