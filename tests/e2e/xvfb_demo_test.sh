#!/usr/bin/env bash
# Drives the demo on a real X server (its own Xvfb) with the real pointer and keyboard:
# - opens File, hovers a row (checked in a screenshot of the X screen: the row under the pointer
#   is drawn in the white highlight), jumps into File > Recent in 64-pixel steps (the submenu stays
#   open), walks on into the third level and clicks an item (checked in the line the demo prints);
# - Escape closes a menu; Down, Down, Enter chooses its second item; F10 opens File with its first
#   row highlighted; Alt+E opens Edit and the pointer sliding along the menu bar opens View, where
#   a click on the check row Status Bar takes its tick away (checked in screenshots); a click on
#   the canvas closes an open menu; one jump from a row's middle to well outside the menu closes
#   it;
# - after a context menu and submenus, File > Exit ends the demo with 0 and no X error;
# - with its window near the screen's right edge, File > Recent > Older all lie on the screen,
#   Older opened to the left of Recent;
# - with the X resource Xft.dpi at 144 the demo's window is 150 % as large; with KELMO_SCALE=2 as
#   well, 200 %: its File menu is twice as large in a screenshot, its frame two pixels wide.
# The demo prints each menu's closing and its reason (--log-closing), so each check sees why a
# menu closed, not only that it did. Where the pointer enters a menu it has just opened, it does
# so in the same xdotool command, at the place the menu opens (checked once it is drawn): a menu
# hides by itself two seconds after opening if the pointer has not come, and a loaded machine can
# take that long to tell that a window is drawn.
#
#   xvfb_demo_test.sh <kelmo_example_demo> <work folder>
set -euo pipefail

demo=$1
work=$2
app=demo
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
start_xvfb

# --- The demo ------------------------------------------------------------------------------
BAR_COLOUR=E4E8F0
demo_window() { xdotool search --onlyvisible --name '^Kelmo demo$' | head -n1; }
# The demo's window is mapped and its first frame drawn: the menu bar's colour right of the titles
# (250 of the window's 560 layout pixels in, at any scale).
window_drawn() {
  local id width
  id=$(demo_window)
  [[ -n "$id" ]] || return 1
  read -r win_x win_y width _ < <(geometry "$id")
  screen_pixel_is window $((win_x + width * 250 / 560)) $((win_y + 12)) "$BAR_COLOUR"
}

# Starts the demo with the given environment (VAR=value ...) and arguments after them, and waits
# until its window is drawn.
start_demo() {
  local environment=() arguments=()
  while (($# > 0)) && [[ $1 == *=* ]]; do
    environment+=("$1")
    shift
  done
  arguments=("$@")
  start_app "${environment[@]}" "$demo" --log-closing "${arguments[@]}"
  wait_for "the demo's main window" window_drawn
}
start_demo

# Where menus open: a title's menu 2 pixels right of the title's left edge, just under the bar
# (File's corner 4 right of and 25 below the window's); a context menu 2 right of and 25 below the
# click; a submenu over its parent's right frame (3 pixels in), its top at its row's top.
MENU_DX=2
MENU_DY=25
file_menu_x=$((win_x + 4))
file_menu_y=$((win_y + 25))
submenu_x() { echo $(($1 + $2 - 3)); }
row_top() { echo $(($1 + 1 + 22 * $2 + 4 * $3)); }
# The menu just drawn is where it was expected to open.
expect_menu_at() {
  [[ "$menu_x $menu_y" == "$1 $2" ]] || fail "$3 opened at ($menu_x, $menu_y), not at ($1, $2)"
}

# The titles along the bar, the canvas right of where the menus open and clear of the bar.
file_label_x=$((win_x + 12))
help_label_x=$((win_x + 128))
bar_y=$((win_y + 12))
canvas_x=$((win_x + 400))
canvas_y=$((win_y + 150))

# Opens File with a click on its title (the pointer goes there along the bar) and goes on at once
# into its row `row` (below `separators` separators) in one move; then waits for File to be
# drawn where it should be.
open_file_and_enter() {
  path_to "$pointer_x" "$bar_y"
  path_to "$file_label_x" "$bar_y"
  path_do click 1
  path_jump $((file_menu_x + 60)) "$(row_y "$file_menu_y" "$1" "$2")"
  go
  await_menu "the File menu" 1 || return
  expect_menu_at "$file_menu_x" "$file_menu_y" File
  read -r file_x file_y file_w file_h <<<"$menu_x $menu_y $menu_w $menu_h"
}

# Moves the pointer in one move (a quick hand) to a point.
jump_to() {
  path_jump "$1" "$2"
  go
}

# Hovering Open... (the second row) paints it white; the first row keeps its shading. Recent
# (fourth row, one separator above) opens its submenu on entry; the pointer goes into it in
# 64-pixel jumps along its first row (a jump lands deep in the row after crossing its left band,
# which must not count as leaving), down to Older, and over into the third level's second row,
# which it clicks.
walk_three_levels() {
  open_file_and_enter 1 0 || return
  expect_pixel hover-open "$(name_cell_x "$file_x" "$file_w")" "$pointer_y" FFFFFF || return
  [[ $(pixel "$work/hover-open.png" "$(name_cell_x "$file_x" "$file_w")" "$(row_y "$file_y" 0 0)") != FFFFFF ]] ||
    fail "the row New is highlighted while the pointer is on Open..."

  path_to $((file_x + 60)) "$(row_y "$file_y" 3 1)"
  path_to $(($(submenu_x "$file_x" "$file_w") + 60)) "$pointer_y" 64
  go
  await_menu "the Recent submenu" 2 || return
  expect_menu_at "$(submenu_x "$file_x" "$file_w")" "$(row_top "$file_y" 3 1)" Recent
  read -r recent_x recent_y recent_w _ <<<"$menu_x $menu_y $menu_w $menu_h"
  expect_pixel jump-into-recent "$(name_cell_x "$recent_x" "$recent_w")" "$pointer_y" FFFFFF || return
  has_menus 2 || fail "the Recent submenu closed as the pointer jumped into it"

  path_to $((recent_x + 60)) "$(row_y "$recent_y" 2 1)"
  path_jump $(($(submenu_x "$recent_x" "$recent_w") + 60)) "$(row_y "$(row_top "$recent_y" 2 1)" 1 0)"
  go
  await_menu "the Older submenu" 3 || return
  expect_menu_at "$(submenu_x "$recent_x" "$recent_w")" "$(row_top "$recent_y" 2 1)" Older
  read -r older_x older_y older_w _ <<<"$menu_x $menu_y $menu_w $menu_h"
  expect_pixel hover-draft "$(name_cell_x "$older_x" "$older_w")" "$pointer_y" FFFFFF || return

  xdotool click 1
  await "the click's callback line" printed_in_step 'Older > draft.odt' || return
  # The clicked menu and the menu it was opened from close; File, two levels up, may stay.
  await "Older and Recent to close" at_most_menus 1 || return
  echo "clicked: Older > draft.odt"
  # Escape closes what is left, so each step below starts with no menu open.
  if has_menus 1; then xdotool key Escape; fi
  await "every menu to close" at_most_menus 0
}
run_step "three levels" walk_three_levels

# Opens File with a click on its title and waits until its window is mapped (the same turn of the
# demo's loop draws its first frame), for steps that act on it with keys or clicks.
open_file_by_click() {
  path_to "$pointer_x" "$bar_y"
  path_to "$file_label_x" "$bar_y"
  path_do click 1
  go
  await "the File menu" has_menus 1
}

escape_closes_file() {
  open_file_by_click || return
  xdotool key Escape
  await "Escape to close File" printed_in_step 'File closed: Escape' || return
  await "File's window to hide" at_most_menus 0 || return
  echo "Escape closed File"
}
run_step "Escape" escape_closes_file

# The first key takes the first row, the second the next, Enter chooses it.
down_down_enter() {
  open_file_by_click || return
  xdotool key Down Down Return
  await "Down, Down, Enter to choose Open..." printed_in_step 'File > Open...' || return
  await "File to close after the choice" printed_in_step 'File closed: ItemClicked' || return
  echo "Down, Down, Enter chose File > Open..."
}
run_step "Down, Down, Enter" down_down_enter

# F10 opens File with its first row highlighted: Enter chooses New. Alt+F opens it too: Down,
# Enter then choose the second row. Menus opened from the keyboard do not hide by themselves.
keyboard_opens_file() {
  xdotool key F10
  await_menu "F10 to open File" 1 || return
  read -r file_x file_y file_w file_h <<<"$menu_x $menu_y $menu_w $menu_h"
  expect_pixel f10-new "$(name_cell_x "$file_x" "$file_w")" "$(row_y "$file_y" 0 0)" FFFFFF || return
  xdotool key Return
  await "F10, Enter to choose New" printed_in_step 'File > New' || return
  await "File to close after the choice" at_most_menus 0 || return
  xdotool key alt+f
  await_menu "Alt+F to open File" 1 || return
  xdotool key Down Return
  await "Alt+F, Down, Enter to choose Open..." printed_in_step 'File > Open...' || return
  await "File to close after the choice" at_most_menus 0 || return
  echo "F10 and Alt+F open File from the keyboard"
}
run_step "F10 and Alt+F" keyboard_opens_file

# Alt+E opens Edit (six rows and two separators: 140 high) with its first row highlighted. The
# pointer slides right along the bar from File, over Edit, until the next title's menu replaces
# Edit: View's (eight rows and three separators: 188 high), which it enters as soon as it shows
# (before it is drawn: the slide has already used some of the menu's two seconds). Status Bar
# (fifth row, two separators above) is checked: its tick crosses the image cell at (15, 10). A
# click on the row unchecks it; View shown again by Alt+V draws no tick there.
slide_to_view_and_uncheck() {
  glide "$file_label_x" "$bar_y"
  xdotool key alt+e
  await_menu "Alt+E to open Edit" 1 || return
  read -r edit_x edit_y edit_w edit_h <<<"$menu_x $menu_y $menu_w $menu_h"
  [[ $edit_h -eq 140 ]] || fail "Alt+E opened a menu $edit_h pixels high, not Edit's 140"
  expect_pixel alt-e-undo "$(name_cell_x "$edit_x" "$edit_w")" "$(row_y "$edit_y" 0 0)" FFFFFF || return
  local view_x=$edit_x view_h=$edit_h view_y view_w
  while [[ ${view_x:-$edit_x} -eq $edit_x && $pointer_x -lt $((edit_x + 200)) ]]; do
    glide $((pointer_x + 4)) "$bar_y"
    read -r view_x view_y view_w view_h < <(deepest_menu) || true
    if timed_out_in_step; then return 2; fi
  done
  [[ ${view_h:-0} -eq 188 && $view_x -gt $edit_x ]] ||
    fail "sliding from Edit along the bar opened a menu ${view_h:-0} high at x=${view_x:-?}, not View"
  jump_to $((view_x + 60)) "$(row_y "$view_y" 0 0)"
  await_menu "View to be drawn" 1 || return
  echo "Alt+E opened Edit; sliding along the bar opened View"

  local mark_x=$((view_x + 1 + 15)) mark_y=$((view_y + 1 + 22 * 4 + 4 * 2 + 10))
  expect_pixel status-bar-checked "$mark_x" "$mark_y" 000000 || return
  glide $((view_x + 60)) "$(row_y "$view_y" 4 2)"
  xdotool click 1
  await "the click to toggle Status Bar" printed_in_step 'View > Status Bar' || return
  await "View to close after the choice" printed_in_step 'View closed: ItemClicked' || return
  await "View's window to hide" at_most_menus 0 || return
  xdotool key alt+v
  await_menu "Alt+V to open View" 1 || return
  await "Status Bar's tick to go" eval '! screen_pixel_is status-bar-unchecked "$mark_x" "$mark_y" 000000' ||
    return
  has_menus 1 || fail "View closed before its Status Bar row was seen"
  xdotool key Escape
  await "Escape to close View" printed_in_step 'View closed: Escape' || return
  echo "a click on View > Status Bar took its tick away (#000000 -> #$got)"
}
run_step "Status Bar" slide_to_view_and_uncheck

# A click on the canvas closes the open menu (and opens nothing). Help, the last title, opens it,
# and the pointer jumps from its title to the canvas, over no other title (a slow glide there
# could take longer than the menu's two seconds on a loaded machine).
canvas_click_closes_help() {
  glide "$pointer_x" "$bar_y"
  glide "$help_label_x" "$bar_y"
  xdotool click 1
  await "the Help menu" has_menus 1 || return
  jump_to "$canvas_x" "$canvas_y"
  xdotool click 1
  await "a click on the canvas to close Help" printed_in_step 'Help closed: ClickedOutside' || return
  await "Help's window to hide" at_most_menus 0 || return
  echo "a click on the canvas closed Help"
}
run_step "canvas click" canvas_click_closes_help

# One jump from the middle of Open... to 100 pixels right of the menu closes it: the pointer
# left across the right edge, though no motion sample landed near it.
jump_out_closes_file() {
  open_file_and_enter 1 0 || return
  expect_pixel before-jump "$(name_cell_x "$file_x" "$file_w")" "$pointer_y" FFFFFF || return
  jump_to $((file_x + file_w + 100)) "$pointer_y"
  await "the jump out of File to close it" printed_in_step 'File closed: PointerLeft' || return
  await "File's window to hide" at_most_menus 0 || return
  echo "one jump out across the right edge closed File"
}
run_step "jump out" jump_out_closes_file

# A context menu at the pointer over the canvas; its second row, Copy, clicked.
context_menu_copy() {
  path_to "$canvas_x" "$canvas_y"
  path_do click 3
  path_jump $((canvas_x + MENU_DX + 60)) "$(row_y $((canvas_y + MENU_DY)) 1 0)"
  go
  await_menu "the context menu" 1 || return
  expect_menu_at $((canvas_x + MENU_DX)) $((canvas_y + MENU_DY)) "the context menu"
  xdotool click 1
  await "the context menu's callback line" printed_in_step 'Context > Copy' || return
  await "the context menu to close" printed_in_step 'Context closed: ItemClicked' || return
  await "the context menu's window to hide" at_most_menus 0
}
run_step "context menu" context_menu_copy

# File > Recent, then down to Exit (the fifth row, below two separators), which Recent's closing
# lets through; the click ends the demo with 0 and no X error.
exit_from_file() {
  open_file_and_enter 0 0 || return
  glide $((file_x + 60)) "$(row_y "$file_y" 3 1)"
  await "the Recent submenu" has_menus 2 || return
  glide $((file_x + 60)) "$(row_y "$file_y" 4 2)"
  await "Recent to close as the pointer leaves its row" at_most_menus 1
}
run_step "File > Exit" exit_from_file
xdotool click 1
expect_clean_exit "File > Exit"
grep -qx 'File > Exit' "$work/demo.out" || fail "File > Exit was not chosen"
echo "File > Exit ended the demo with 0"

# SDL turns SIGTERM into a quit request, so the demo leaves its loop and ends normally.
stop_demo() {
  kill -TERM "$app_pid"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [[ $status -eq 0 ]] || fail "the demo exited with status $status"
  [[ ! -s "$work/demo.err" ]] || fail "the demo wrote to stderr"
}

# --- Near the screen's right edge --------------------------------------------------------------
# With fitting on, every menu stays on the screen: the window's corner at x = 900 puts File's
# right edge near x = 1090 and Recent's at the screen's edge, where Older, the third level, would
# cross it; it opens to the left of Recent instead. The keyboard opens them (F10, Down to Recent,
# Right, Down to Older, Right).
xdotool mousemove 1270 1010
pointer_x=1270
pointer_y=1010
start_demo --at 900,100
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
right_edge_submenus() {
  xdotool key F10
  await_menu "F10 to open File" 1 || return
  xdotool key Down Down Down Right
  await_menu "Right to open Recent" 2 || return
  read -r recent_x _ _ _ <<<"$menu_x $menu_y $menu_w $menu_h"
  xdotool key Down Down Right
  await "Right to open Older" has_menus 3 || return
  local w x y width height older_x=0 older_y=-1 older_w=0
  for w in $(xdotool search --onlyvisible --name '^OrvoMenuForm$'); do
    read -r x y width height < <(geometry "$w")
    ((x >= 0 && y >= 0 && x + width <= screen_w && y + height <= screen_h)) ||
      fail "a menu at ($x, $y), $width x $height, crosses the $screen_w x $screen_h screen's edge"
    # Older is the lowest of the three: its row is Recent's fourth.
    if ((y > older_y)); then older_x=$x older_y=$y older_w=$width; fi
  done
  ((older_x + older_w <= recent_x + 4)) ||
    fail "Older opened at x=$older_x, $older_w wide, not to the left of Recent at x=$recent_x"
  # One Escape a menu, each once the last closed: the keyboard goes back to the window that had it
  # as a pop-up hides, and a key sent meanwhile would go to the window just hidden.
  local open
  for open in 2 1 0; do
    xdotool key Escape
    await "Escape to close a menu" at_most_menus "$open" || return
  done
  await "Escape to close File" printed_in_step 'File closed: Escape' || return
  echo "near the right edge File > Recent > Older lie on the screen, Older left of Recent"
}
run_step "right edge" right_edge_submenus
stop_demo

# --- At the display's density ----------------------------------------------------------------
main_window_geometry() { geometry "$(demo_window)"; }

# Desktops tell X programs their scale through the X resource Xft.dpi: 144 dots per inch is 150 %.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t144\n')"
start_demo
read -r _ _ width height < <(main_window_geometry)
[[ "$width x $height" == "840 x 540" ]] || fail "at Xft.dpi 144 the window is $width x $height, not 840 x 540"
stop_demo
echo "Xft.dpi 144: the window is 840 x 540 device pixels"

# KELMO_SCALE overrides the display's scale. The pointer waits out of the way, where no menu
# opens under it.
start_demo KELMO_SCALE=2
read -r _ _ width height < <(main_window_geometry)
[[ "$width x $height" == "1120 x 720" ]] || fail "at KELMO_SCALE=2 the window is $width x $height, not 1120 x 720"
scale_2_file() {
  xdotool key F10
  await_menu "F10 to open File at 200 %" 1 || return
  [[ "$menu_w x $menu_h" == "$((2 * file_w)) x $((2 * file_h))" ]] ||
    fail "at 200 % File is $menu_w x $menu_h, not twice $file_w x $file_h"
  # In a screenshot: the first row's highlight where twice the layout puts it, and the frame, two
  # pixels wide, in the colour it has at 100 %.
  expect_pixel scale-2-new $((menu_x + 2 * (file_w - 60 - 8))) $((menu_y + 2 * 11)) FFFFFF || return
  local frame x
  frame=$(pixel "$work/hover-open.png" $((file_x + file_w - 1)) $((file_y + file_h / 2)))
  for x in $((menu_x + menu_w - 1)) $((menu_x + menu_w - 2)); do
    got=$(pixel "$work/scale-2-new.png" "$x" $((menu_y + menu_h / 2)))
    [[ "$got" == "$frame" ]] || fail "at 200 % the frame at x=$x is #$got, not #$frame"
  done
  [[ $(pixel "$work/scale-2-new.png" $((menu_x + menu_w - 3)) $((menu_y + menu_h / 2))) != "$frame" ]] ||
    fail "at 200 % the frame is wider than two pixels"
  xdotool key Escape
  await "Escape to close File at 200 %" printed_in_step 'File closed: Escape' || return
  echo "KELMO_SCALE=2: the window is 1120 x 720 and File is $menu_w x $menu_h device pixels"
}
run_step "200 %" scale_2_file
stop_demo
echo "PASS"
