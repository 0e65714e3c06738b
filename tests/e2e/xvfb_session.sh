# Sourced by the Xvfb scripts: an X server of their own, one program under test, polling, the
# real pointer and screenshots. Set `work` (a folder) and `app` (a short name for the program's
# output files, $work/$app.out and $work/$app.err) before sourcing; then call start_xvfb and
# start_app. Menus are found by their windows' name, OrvoMenuForm.

# A sanitized program would otherwise fail on what the system's own libraries keep until exit;
# the list of suppressions used is not printed, so that the program's stderr stays empty.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xvfb_lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir -p "$work"
rm -f "$work"/*.png "$work/$app.out" "$work/$app.err"

xvfb_pid=""
app_pid=""
cleanup() {
  # Only the processes this script started, by their ids.
  if [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- $app stdout" >&2
  cat "$work/$app.out" >&2 || true
  echo "--- $app stderr" >&2
  cat "$work/$app.err" >&2 || true
  exit 1
}

# Polls a command until it succeeds: generous, because CI machines can be slow and sanitized.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

# An X server of our own, on a display number it picks itself; the pointer starts where it is.
# It keeps its root window's properties (the X resources) when its last client disconnects.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  wait_for "Xvfb to report its display" test -s "$work/display"
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for "Xvfb to accept clients" xdotool getmouselocation
  echo "Xvfb on $DISPLAY (pid $xvfb_pid)"
  eval "$(xdotool getmouselocation --shell | sed -n 's/^X=/pointer_x=/p; s/^Y=/pointer_y=/p')"
}

# start_app [VAR=value...] <program> [arguments...]: runs it in the background with that
# environment, its output in $work.
start_app() {
  env "$@" >"$work/$app.out" 2>"$work/$app.err" &
  app_pid=$!
}

# Waits for the program to end by itself; fails unless it ended with 0 and wrote no stderr (an
# X error at exit, say).
expect_clean_exit() {
  local why=$1 status=0
  app_exited() { ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for "$why to end the $app" app_exited
  wait "$app_pid" || status=$?
  app_pid=""
  [[ $status -eq 0 ]] || fail "the $app exited with status $status after $why"
  [[ ! -s "$work/$app.err" ]] || fail "the $app wrote to stderr"
}

# The program prints each chosen item; waits until `line` has been printed `count` times.
printed() { [[ $(grep -cx "$1" "$work/$app.out") -ge $2 ]]; }

# x y width height of a window, from xdotool's shell output.
geometry() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

menu_count() { xdotool search --onlyvisible --name '^OrvoMenuForm$' 2>/dev/null | wc -l; }
has_menus() { [[ $(menu_count) -ge $1 ]]; }
at_most_menus() { [[ $(menu_count) -le $1 ]]; }

# The geometry of the right-most open menu: submenus open to the right of their parent.
deepest_menu() {
  local best="" w x y width height
  for w in $(xdotool search --onlyvisible --name '^OrvoMenuForm$'); do
    read -r x y width height < <(geometry "$w")
    if [[ -z "$best" || $x -gt ${best%% *} ]]; then best="$x $y $width $height"; fi
  done
  echo "$best"
}

# Moves the real pointer in steps (4 pixels unless a third argument says otherwise), along x
# first and then along y, as a hand would (and without brushing other rows on the way into a
# submenu). One xdotool process makes every step, so a busy machine does not slow the hand down
# past a menu's two-second timer.
glide() {
  local to_x=$1 to_y=$2 step=${3:-4} moves=()
  while [[ $pointer_x -ne $to_x ]]; do
    if ((to_x > pointer_x)); then pointer_x=$((pointer_x + (to_x - pointer_x < step ? to_x - pointer_x : step)))
    else pointer_x=$((pointer_x - (pointer_x - to_x < step ? pointer_x - to_x : step))); fi
    moves+=(mousemove "$pointer_x" "$pointer_y" sleep 0.005)
  done
  while [[ $pointer_y -ne $to_y ]]; do
    if ((to_y > pointer_y)); then pointer_y=$((pointer_y + (to_y - pointer_y < step ? to_y - pointer_y : step)))
    else pointer_y=$((pointer_y - (pointer_y - to_y < step ? pointer_y - to_y : step))); fi
    moves+=(mousemove "$pointer_x" "$pointer_y" sleep 0.005)
  done
  if ((${#moves[@]} > 0)); then xdotool "${moves[@]}"; fi
}

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }

# Takes a screenshot of the X screen and checks one pixel, retrying while the program repaints.
expect_pixel() {
  local name=$1 x=$2 y=$3 want=$4 got=""
  for _ in $(seq 1 50); do
    import -window root "$work/$name.png"
    got=$(pixel "$work/$name.png" "$x" "$y")
    if [[ "$got" == "$want" ]]; then
      echo "$name: ($x, $y) is #$got"
      return 0
    fi
    sleep 0.1
  done
  fail "$name: pixel ($x, $y) is #$got, expected #$want"
}

# Rows are 20 pixels high on a 22-pixel pitch after a 1-pixel frame, and a separator takes 4.
# The centre of row `index` that has `separators` separators above it:
row_y() { echo $(($1 + 1 + 22 * $2 + 4 * $3 + 10)); }
# A point in the name cell's empty right end (the shortcut cell is the last 60 pixels).
name_cell_x() { echo $(($1 + $2 - 60 - 8)); }
