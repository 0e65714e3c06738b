#!/usr/bin/env bash
# Installs what Kelmo needs to build, test and run its demo on Debian 12, and only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang clang-format
  libgtest-dev googletest libbenchmark-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libpng-dev
  fontconfig fonts-dejavu-core fonts-noto-cjk
  libsdl2-dev xvfb xdotool imagemagick x11-utils
)

missing=()
for package in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: every package is already installed"
  exit 0
fi

# apt-get needs root; a normal user goes through sudo, root runs it directly.
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
