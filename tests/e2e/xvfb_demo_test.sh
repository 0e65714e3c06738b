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
# - with the X resource Xft.dpi at 144 the demo's window is 150 % as large; with KELMO_SCALE=2 as
#   well, 200 %: its File menu is twice as large in a screenshot, its frame two pixels wide.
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
# Starts the demo with the given environment (VAR=value ...) and waits for its window.
start_demo() {
  start_app "$@" "$demo"
  wait_for "the demo's main window" xdotool search --onlyvisible --name '^Kelmo demo$'
}
start_demo

read -r win_x win_y _ _ < <(geometry "$(xdotool search --onlyvisible --name '^Kelmo demo$' | head -n1)")

# File is the menu bar's first title: from (2, 1), 22 high, as wide as its text plus 14.
glide $((win_x + 12)) $((win_y + 12))
xdotool click 1
wait_for "the File menu" has_menus 1
read -r file_x file_y file_w file_h < <(deepest_menu)

# Hovering Open... (the second row) paints it white; the first row keeps its shading. The pointer
# goes down into the menu first: along the bar it would open the other titles' menus.
glide "$pointer_x" "$(row_y "$file_y" 0 0)"
glide $((file_x + 60)) "$(row_y "$file_y" 1 0)"
expect_pixel hover-open "$(name_cell_x "$file_x" "$file_w")" "$(row_y "$file_y" 1 0)" FFFFFF
[[ $(pixel "$work/hover-open.png" "$(name_cell_x "$file_x" "$file_w")" "$(row_y "$file_y" 0 0)") != FFFFFF ]] ||
  fail "the row New is highlighted while the pointer is on Open..."

# Recent (fourth row, one separator above) opens its submenu on entry.
glide $((file_x + 60)) "$(row_y "$file_y" 3 1)"
wait_for "the Recent submenu" has_menus 2
read -r recent_x recent_y _ _ < <(deepest_menu)
[[ $recent_x -gt $((file_x + file_w / 2)) ]] || fail "Recent opened at x=$recent_x, not right of File"

# Into the submenu in 64-pixel jumps along its first row: a jump lands deep in the row after
# crossing its left band, which must not count as leaving. The row lights up under the pointer.
glide $((recent_x + 60)) "$pointer_y" 64
expect_pixel jump-into-recent "$(name_cell_x "$recent_x" "$(deepest_menu | cut -d' ' -f3)")" "$pointer_y" FFFFFF
has_menus 2 || fail "the Recent submenu closed as the pointer jumped into it"

# Down to Older (third row, one separator above).
glide $((recent_x + 60)) "$(row_y "$recent_y" 2 1)"
wait_for "the Older submenu" has_menus 3
read -r older_x older_y older_w _ < <(deepest_menu)

# The second row of the third level, draft.odt: highlighted while hovered, before the click.
glide $((older_x + 60)) "$pointer_y"
glide $((older_x + 60)) "$(row_y "$older_y" 1 0)"
expect_pixel hover-draft "$(name_cell_x "$older_x" "$older_w")" "$(row_y "$older_y" 1 0)" FFFFFF

xdotool click 1
wait_for "the click's callback line" grep -qx 'Older > draft.odt' "$work/demo.out"
# The clicked menu and the menu it was opened from close; File, two levels up, may stay.
wait_for "Older and Recent to close" at_most_menus 1
echo "clicked: Older > draft.odt"
# Escape closes what is left, so each check below starts with no menu open.
if has_menus 1; then xdotool key Escape; fi
wait_for "every menu to close" at_most_menus 0

# The canvas, right of where the menus open and clear of the menu bar.
canvas_x=$((win_x + 400))
canvas_y=$((win_y + 150))
file_label_x=$((win_x + 12))
bar_y=$((win_y + 12))

# Opens File with a click on its label (the pointer goes there along the bar).
open_file_by_click() {
  glide "$pointer_x" "$bar_y"
  glide "$file_label_x" "$bar_y"
  xdotool click 1
  wait_for "the File menu" has_menus 1
}

# Escape closes the open menu.
open_file_by_click
xdotool key Escape
wait_for "Escape to close File" at_most_menus 0
echo "Escape closed File"

# Down, Down, Enter: the first key takes the first row, the second the next, Enter chooses it.
open_file_by_click
xdotool key Down Down Return
wait_for "Down, Down, Enter to choose Open..." printed 'File > Open...' 1
wait_for "File to close after the choice" at_most_menus 0
echo "Down, Down, Enter chose File > Open..."

# F10 opens File with its first row highlighted: Enter chooses New.
xdotool key F10
wait_for "F10 to open File" has_menus 1
read -r file_x file_y file_w _ < <(deepest_menu)
expect_pixel f10-new "$(name_cell_x "$file_x" "$file_w")" "$(row_y "$file_y" 0 0)" FFFFFF
xdotool key Return
wait_for "F10, Enter to choose New" printed 'File > New' 1
wait_for "File to close after the choice" at_most_menus 0
# Alt+F opens it too: Down, Enter then choose the second row.
xdotool key alt+f
wait_for "Alt+F to open File" has_menus 1
xdotool key Down Return
wait_for "Alt+F, Down, Enter to choose Open..." printed 'File > Open...' 2
echo "F10 and Alt+F open File from the keyboard"

# Alt+E opens Edit (six rows and two separators: 140 high) with its first row highlighted.
xdotool key alt+e
wait_for "Alt+E to open Edit" has_menus 1
read -r edit_x edit_y edit_w edit_h < <(deepest_menu)
[[ $edit_h -eq 140 ]] || fail "Alt+E opened a menu $edit_h pixels high, not Edit's 140"
expect_pixel alt-e-undo "$(name_cell_x "$edit_x" "$edit_w")" "$(row_y "$edit_y" 0 0)" FFFFFF
# The pointer slides right along the bar from File, over Edit, until the next title's menu
# replaces Edit: View's (eight rows and three separators: 188 high).
view_x=$edit_x
view_h=$edit_h
while [[ ${view_x:-$edit_x} -eq $edit_x && $pointer_x -lt $((edit_x + 200)) ]]; do
  glide $((pointer_x + 4)) "$bar_y"
  sleep 0.05
  read -r view_x view_y view_w view_h < <(deepest_menu) || true
done
[[ ${view_h:-0} -eq 188 && $view_x -gt $edit_x ]] ||
  fail "sliding from Edit along the bar opened a menu ${view_h:-0} high at x=${view_x:-?}, not View"
echo "Alt+E opened Edit; sliding along the bar opened View"

# Status Bar (fifth row, two separators above) is checked: its tick crosses the image cell at
# (15, 10). A click on the row unchecks it; View shown again by Alt+V draws no tick there.
mark_x=$((view_x + 1 + 15))
mark_y=$((view_y + 1 + 22 * 4 + 4 * 2 + 10))
expect_pixel status-bar-checked "$mark_x" "$mark_y" 000000
glide "$pointer_x" "$(row_y "$view_y" 0 0)"
glide $((view_x + 60)) "$pointer_y"
glide $((view_x + 60)) "$(row_y "$view_y" 4 2)"
xdotool click 1
wait_for "the click to toggle Status Bar" printed 'View > Status Bar' 1
wait_for "View to close after the choice" at_most_menus 0
xdotool key alt+v
wait_for "Alt+V to open View" has_menus 1
unticked=""
for _ in $(seq 1 50); do
  import -window root "$work/status-bar-unchecked.png"
  unticked=$(pixel "$work/status-bar-unchecked.png" "$mark_x" "$mark_y")
  [[ "$unticked" == 000000 ]] || break
  sleep 0.1
done
[[ "$unticked" != 000000 ]] || fail "Status Bar still shows its tick after the click unchecked it"
xdotool key Escape
wait_for "Escape to close View" at_most_menus 0
echo "a click on View > Status Bar took its tick away (#000000 -> #$unticked)"

# A click on the canvas closes the open menu (and opens nothing).
open_file_by_click
glide "$canvas_x" "$bar_y"
glide "$canvas_x" "$canvas_y"
xdotool click 1
wait_for "a click on the canvas to close File" at_most_menus 0
echo "a click on the canvas closed File"

# One jump from the middle of Open... to 100 pixels right of the menu closes it: the pointer
# left across the right edge, though no motion sample landed near it.
open_file_by_click
read -r file_x file_y file_w _ < <(deepest_menu)
glide "$pointer_x" "$(row_y "$file_y" 0 0)"
glide $((file_x + 60)) "$(row_y "$file_y" 1 0)"
expect_pixel before-jump "$(name_cell_x "$file_x" "$file_w")" "$pointer_y" FFFFFF
pointer_x=$((file_x + file_w + 100))
xdotool mousemove "$pointer_x" "$pointer_y"
wait_for "the jump out of File to close it" at_most_menus 0
echo "one jump out across the right edge closed File"

# A context menu, a submenu, then File > Exit: the demo ends with 0 and no X error.
glide "$canvas_x" "$canvas_y"
xdotool click 3
wait_for "the context menu" has_menus 1
read -r context_x context_y _ _ < <(deepest_menu)
glide $((context_x + 60)) "$pointer_y"
glide $((context_x + 60)) "$(row_y "$context_y" 1 0)"
xdotool click 1
wait_for "the context menu's callback line" printed 'Context > Copy' 1
wait_for "the context menu to close" at_most_menus 0

open_file_by_click
read -r file_x file_y file_w _ < <(deepest_menu)
glide "$pointer_x" "$(row_y "$file_y" 0 0)"
glide $((file_x + 60)) "$(row_y "$file_y" 3 1)"
wait_for "the Recent submenu" has_menus 2
# Exit is the fifth row, below two separators.
glide $((file_x + 60)) "$(row_y "$file_y" 4 2)"
wait_for "Recent to close as the pointer leaves its row" at_most_menus 1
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
}

main_window_geometry() { geometry "$(xdotool search --onlyvisible --name '^Kelmo demo$' | head -n1)"; }

# --- At the display's density ----------------------------------------------------------------
# Desktops tell X programs their scale through the X resource Xft.dpi: 144 dots per inch is 150 %.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t144\n')"
start_demo
read -r _ _ width height < <(main_window_geometry)
[[ "$width x $height" == "840 x 540" ]] || fail "at Xft.dpi 144 the window is $width x $height, not 840 x 540"
stop_demo
echo "Xft.dpi 144: the window is 840 x 540 device pixels"

# KELMO_SCALE overrides the display's scale. The pointer waits out of the way, where no menu
# opens under it.
xdotool mousemove 1270 1010
start_demo KELMO_SCALE=2
read -r _ _ width height < <(main_window_geometry)
[[ "$width x $height" == "1120 x 720" ]] || fail "at KELMO_SCALE=2 the window is $width x $height, not 1120 x 720"
xdotool key F10
wait_for "F10 to open File at 200 %" has_menus 1
read -r menu_x menu_y menu_w menu_h < <(deepest_menu)
[[ "$menu_w x $menu_h" == "$((2 * file_w)) x $((2 * file_h))" ]] ||
  fail "at 200 % File is $menu_w x $menu_h, not twice $file_w x $file_h"
# In a screenshot: the first row's highlight where twice the layout puts it, and the frame, two
# pixels wide, in the colour it has at 100 %.
expect_pixel scale-2-new $((menu_x + 2 * (file_w - 60 - 8))) $((menu_y + 2 * 11)) FFFFFF
frame=$(pixel "$work/hover-open.png" $((file_x + file_w - 1)) $((file_y + file_h / 2)))
for x in $((menu_x + menu_w - 1)) $((menu_x + menu_w - 2)); do
  got=$(pixel "$work/scale-2-new.png" "$x" $((menu_y + menu_h / 2)))
  [[ "$got" == "$frame" ]] || fail "at 200 % the frame at x=$x is #$got, not #$frame"
done
[[ $(pixel "$work/scale-2-new.png" $((menu_x + menu_w - 3)) $((menu_y + menu_h / 2))) != "$frame" ]] ||
  fail "at 200 % the frame is wider than two pixels"
xdotool key Escape
wait_for "Escape to close File at 200 %" at_most_menus 0
stop_demo
[[ ! -s "$work/demo.err" ]] || fail "the demo at 200 % wrote to stderr"
echo "KELMO_SCALE=2: the window is 1120 x 720 and File is $menu_w x $menu_h device pixels"
echo "PASS"
