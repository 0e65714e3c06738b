# Sourced by the Xvfb scripts: an X server of their own, one program under test, polling, the
# real pointer and screenshots. Set `work` (a folder) and `app` (a short name for the program's
# output files, $work/$app.out and $work/$app.err) before sourcing; then call start_xvfb and
# start_app. Menus are found by their windows' name, OrvoMenuForm.
#
# Nothing here waits for a time: every wait polls for the state it needs (a window mapped, a
# menu drawn, a pixel, a line printed), so a loaded machine only makes the scripts slower. What a
# loaded machine can still change is the menus' own two-second auto-hide, which hides a menu the
# pointer has not entered yet. So the scripts move the pointer into a menu in the same xdotool
# command that opens it, where they can, and act on other menus as soon as their windows are
# mapped; the programs run with --log-closing, and a step whose menu hid by its timer all the same
# is run again (run_step).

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
  # What the screen showed then, for the one who reads the failure.
  if [[ -n "$xvfb_pid" ]]; then
    import -window root "$work/failure.png" 2>/dev/null && echo "the screen: $work/failure.png" >&2
    local w
    for w in $(xdotool search --onlyvisible --name '^OrvoMenuForm$' 2>/dev/null); do
      echo "a menu shows at $(geometry "$w")" >&2
    done
  fi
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

# --- Steps and the menus' auto-hide ----------------------------------------------------------
# A step's output is what the program printed after the step began.
step_mark=0
printed_in_step() { tail -n +"$((step_mark + 1))" "$work/$app.out" | grep -qx "$1"; }
# A menu hid by its two-second timer during this step.
timed_out_in_step() { tail -n +"$((step_mark + 1))" "$work/$app.out" | grep -q ' closed: TimedOut$'; }

# await WHAT COMMAND...: as wait_for, but returns 2 as soon as a menu hid by its timer in this
# step, for run_step to run the step again. Steps end with `|| return` after each await.
await() {
  local what=$1
  shift
  for _ in $(seq 1 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    if timed_out_in_step; then return 2; fi
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

# run_step NAME FUNCTION: runs a step, and again (three tries in all) when it returned 2 because a
# menu it opened hid by its timer before the pointer or a key reached it, which only a machine too
# loaded to move the pointer in two seconds makes happen. Whatever the step left open is closed
# first. The step's own checks fail the script at once.
run_step() {
  local name=$1 status
  for _ in 1 2 3; do
    step_mark=$(wc -l <"$work/$app.out")
    status=0
    "$2" || status=$?
    if ((status == 0)); then return 0; fi
    ((status == 2)) || fail "$name: the step ended with status $status"
    echo "$name: a menu hid by its timer before the pointer reached it; once more"
    for _ in $(seq 1 10); do
      has_menus 1 || break
      xdotool key Escape
      wait_for "a menu to close" at_most_menus "$(($(menu_count) - 1))"
    done
    at_most_menus 0 || fail "$name: menus stay open after Escape"
  done
  fail "$name: a menu hid by its timer before the pointer reached it, three times"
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

# A pointer path, made of steps and other xdotool commands and then run by one xdotool process,
# so a busy machine does not slow the hand down between them: path_to adds steps (4 pixels unless
# a third argument says otherwise), along x first and then along y, as a hand would (and without
# brushing other rows on the way into a submenu); path_do adds commands (a click, a key); go runs
# the path. pointer_x and pointer_y follow.
path=()
path_to() {
  local to_x=$1 to_y=$2 step=${3:-4}
  while [[ $pointer_x -ne $to_x ]]; do
    if ((to_x > pointer_x)); then pointer_x=$((pointer_x + (to_x - pointer_x < step ? to_x - pointer_x : step)))
    else pointer_x=$((pointer_x - (pointer_x - to_x < step ? pointer_x - to_x : step))); fi
    path+=(mousemove "$pointer_x" "$pointer_y" sleep 0.005)
  done
  while [[ $pointer_y -ne $to_y ]]; do
    if ((to_y > pointer_y)); then pointer_y=$((pointer_y + (to_y - pointer_y < step ? to_y - pointer_y : step)))
    else pointer_y=$((pointer_y - (pointer_y - to_y < step ? pointer_y - to_y : step))); fi
    path+=(mousemove "$pointer_x" "$pointer_y" sleep 0.005)
  done
}
# One move straight to a point, as a quick hand makes.
path_jump() {
  pointer_x=$1
  pointer_y=$2
  path+=(mousemove "$pointer_x" "$pointer_y")
}
path_do() { path+=("$@"); }
go() {
  if ((${#path[@]} > 0)); then xdotool "${path[@]}"; fi
  path=()
}
glide() {
  path_to "$@"
  go
}

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }

# screen_pixel_is NAME X Y WANT: takes a screenshot of the X screen ($work/NAME.png) and compares
# one pixel; the last value read stays in `got`.
got=""
screen_pixel_is() {
  import -window root "$work/$1.png" || return 1
  got=$(pixel "$work/$1.png" "$2" "$3")
  [[ "$got" == "$4" ]]
}

# Checks one pixel of the screen, polling while the program repaints: returns 2 (for run_step)
# when a menu hid by its timer meanwhile.
expect_pixel() {
  local name=$1 x=$2 y=$3 want=$4 status=0
  got=""
  await "$name: pixel ($x, $y) to be #$want" screen_pixel_is "$name" "$x" "$y" "$want" ||
    status=$?
  ((status == 0)) || return "$status"
  echo "$name: ($x, $y) is #$got"
}

# A menu's frame: its outermost pixels are drawn in this colour at every scale.
FRAME_COLOUR=696969
# True when `count` menus show and the right-most is drawn: its window mapped and its first frame
# on the screen, as its frame's colour in two opposite corners tells (until the first frame, the
# screen shows what lay under the window). Its geometry is left in menu_x menu_y menu_w menu_h.
menu_drawn() {
  has_menus "$1" || return 1
  read -r menu_x menu_y menu_w menu_h < <(deepest_menu)
  [[ -n "$menu_h" ]] || return 1
  import -window root -crop "${menu_w}x${menu_h}+${menu_x}+${menu_y}" +repage "$work/menu.png" ||
    return 1
  [[ $(convert "$work/menu.png" -format "%[hex:p{0,0}] %[hex:p{$((menu_w - 1)),$((menu_h - 1))}]" info:) == \
    "$FRAME_COLOUR $FRAME_COLOUR" ]]
}

# Waits until `count` menus show and the newest is drawn (see menu_drawn), before the pointer
# moves in; returns 2 when a menu hid by its timer first.
await_menu() { await "$1" menu_drawn "$2"; }

# Rows are 20 pixels high on a 22-pixel pitch after a 1-pixel frame, and a separator takes 4.
# The centre of row `index` that has `separators` separators above it:
row_y() { echo $(($1 + 1 + 22 * $2 + 4 * $3 + 10)); }
# A point in the name cell's empty right end (the shortcut cell is the last 60 pixels).
name_cell_x() { echo $(($1 + $2 - 60 - 8)); }
