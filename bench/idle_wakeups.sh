#!/usr/bin/env bash
# How often an idle program wakes: runs a program (the demo, say) on an X server of its own
# (Xvfb), waits for its window, leaves it alone, and counts the context switches of its main
# thread (voluntary and involuntary, from /proc/<pid>/status) over a number of seconds with no
# input at all. A loop that sleeps until input or the next timer switches next to never.
#
#   bench/idle_wakeups.sh <program> [seconds, default 10] [window name, default 'Kelmo demo']
set -euo pipefail

program=$1
seconds=${2:-10}
window=${3:-Kelmo demo}
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  # Only the processes this script started, by their ids.
  if [[ -n "$app_pid" ]]; then kill "$app_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
# The pointer rests in a corner, over no window.
for _ in $(seq 1 100); do xdotool mousemove 1279 1023 >/dev/null 2>&1 && break; sleep 0.1; done

# A sanitized build reports libdbus's process-wide allocations at exit; they are not counted here.
LSAN_OPTIONS=detect_leaks=0 "$program" >"$work/out" 2>"$work/err" &
app_pid=$!
for _ in $(seq 1 200); do
  xdotool search --onlyvisible --name "^$window\$" >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name "^$window\$" >/dev/null || { echo "no window '$window'"; exit 1; }
# The first frames, the window manager's absence noticed: then nothing should happen.
sleep 1

switches() {
  awk '/^(non)?voluntary_ctxt_switches/ { total += $2 } END { print total }' "/proc/$app_pid/status"
}
before=$(switches)
sleep "$seconds"
after=$(switches)
count=$((after - before))
echo "$(basename "$program"): $count wake-ups of the main thread in $seconds s with no input" \
  "($(awk -v c="$count" -v s="$seconds" 'BEGIN { printf "%.1f", c / s }') a second)"
