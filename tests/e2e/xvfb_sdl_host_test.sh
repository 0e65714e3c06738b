#!/usr/bin/env bash
# Drives examples/sdl_host, a plain SDL program with its own window and loop, on a real X server
# (its own Xvfb) with the real pointer and keyboard:
# - the program draws its canvas (a red square) in its own loop;
# - a right-click on the canvas opens the Kelmo context menu at the pointer; a click on Green
#   runs its callback (the line it prints) and the program repaints the square green;
# - a left click on the canvas while the menu is open closes it and still reaches the program,
#   which moves the square there;
# - Escape closes the menu; then Ctrl+Q, the program's own shortcut, reaches the program: it ends
#   with 0 and no X error.
#
#   xvfb_sdl_host_test.sh <kelmo_example_sdl_host> <work folder>
set -euo pipefail

program=$1
work=$2
app=sdl_host
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
start_xvfb

start_app "$program"
wait_for "the program's window" xdotool search --onlyvisible --name '^Kelmo in an SDL loop$'
read -r win_x win_y _ _ < <(geometry "$(xdotool search --onlyvisible --name '^Kelmo in an SDL loop$' | head -n1)")

# The square is 60 x 60 around (200, 150) of the 400 x 300 canvas.
expect_pixel red-square $((win_x + 200)) $((win_y + 150)) C83C3C

# Opens the context menu with a right-click at a canvas point clear of the square.
open_context_menu() {
  glide $((win_x + 80)) $((win_y + 60))
  xdotool click 3
  wait_for "the context menu" has_menus 1
  read -r menu_x menu_y menu_w _ < <(deepest_menu)
}

open_context_menu
# The menu opens at the pointer: its corner a few pixels right of and below the click.
((menu_x >= pointer_x && menu_x <= pointer_x + 8 && menu_y >= pointer_y && menu_y <= pointer_y + 30)) ||
  fail "the context menu opened at ($menu_x, $menu_y), not at the click ($pointer_x, $pointer_y)"

# Green, the second row: highlighted under the pointer, then clicked.
glide $((menu_x + 60)) "$pointer_y"
glide $((menu_x + 60)) "$(row_y "$menu_y" 1 0)"
expect_pixel hover-green "$(name_cell_x "$menu_x" "$menu_w")" "$(row_y "$menu_y" 1 0)" FFFFFF
xdotool click 1
wait_for "the Green callback's line" printed 'Canvas > Green' 1
wait_for "the menu to close after the choice" at_most_menus 0
expect_pixel green-square $((win_x + 200)) $((win_y + 150)) 3CB450
echo "the context menu's Green recoloured the program's square"

# A click on the canvas beside the menu: the menu closes and the program moves its square there.
open_context_menu
glide $((win_x + 320)) $((win_y + 230))
xdotool click 1
wait_for "the click on the canvas to close the menu" at_most_menus 0
expect_pixel moved-square $((win_x + 320)) $((win_y + 230)) 3CB450
echo "a click on the canvas closed the menu and reached the program"

# Escape closes the menu. Then Ctrl+Q, the program's own shortcut: the keyboard is back with
# the program's window (on this X server without a window manager the pop-up had taken it).
open_context_menu
xdotool key Escape
wait_for "Escape to close the menu" at_most_menus 0
echo "Escape closed the menu"
xdotool key ctrl+q
expect_clean_exit "Ctrl+Q"
[[ $(grep -c . "$work/$app.out") -eq 1 ]] || fail "the program printed more than the one choice"
echo "Ctrl+Q ended the program with 0"
echo "PASS"
