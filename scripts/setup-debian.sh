#!/usr/bin/env bash
# Installs the Debian 12 packages Kelmo needs, and only those that are missing; packages already
# installed are left at their version (nothing is upgraded).
#
#   setup-debian.sh demo     what building and running the demo needs
#   setup-debian.sh tests    that, plus the tools of the full check (scripts/test.sh)
#   setup-debian.sh docs     what building the library needs, and Doxygen for its reference
set -euo pipefail

# Building the library and the demo, fonts for its text, and SDL2 for real windows.
DEMO_PACKAGES=(
  build-essential cmake pkg-config
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libpng-dev
  fontconfig fonts-dejavu-core
  libsdl2-dev
)
# The test frameworks, the second compiler with its fuzzing and sanitizer runtimes, the
# formatter, a face for the text tests' CJK fallback, and the X server, pointer driver and
# screenshot tools of the end-to-end test.
TEST_PACKAGES=(
  clang libclang-rt-14-dev clang-format
  libgtest-dev googletest libbenchmark-dev
  fonts-noto-cjk
  xvfb xdotool imagemagick x11-utils
)

# The reference documentation, generated from the public headers (the `docs` target).
DOC_PACKAGES=(doxygen)

case "${1:-}" in
  demo) packages=("${DEMO_PACKAGES[@]}") ;;
  docs) packages=("${DEMO_PACKAGES[@]}" "${DOC_PACKAGES[@]}") ;;
  tests) packages=("${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: $0 demo|tests|docs" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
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
# --no-upgrade: a package that is installed already (even when named here as a dependency of
# another) keeps its version; only missing ones are installed.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  --no-upgrade "${missing[@]}"
