#!/usr/bin/env bash
# Runs a program that shows its window through the SDL2 backend with no display at all: it must
# give up at once with exit code 1 and one diagnostic line, rather than wait for ever on one of
# SDL's drivers that show nothing.
#
#   no_display_test.sh <program>
set -uo pipefail

start=$(date +%s%N)
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$1" 2>&1)
status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
echo "$output"
echo "exit code $status after $elapsed_ms ms"
[[ $status -eq 1 ]] || { echo "FAIL: expected exit code 1"; exit 1; }
[[ $(wc -l <<<"$output") -eq 1 && $output == "kelmo: Sdl::Run: no display"* ]] ||
  { echo "FAIL: expected one diagnostic line from Sdl::Run"; exit 1; }
echo "PASS"
