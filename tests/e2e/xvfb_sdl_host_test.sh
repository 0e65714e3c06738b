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
# The program prints each closing of the menu and its reason (--log-closing), so each check sees
# why the menu closed, not only that it did.
#
#   xvfb_sdl_host_test.sh <kelmo_example_sdl_host> <work folder>
set -euo pipefail

program=$1
work=$2
app=sdl_host
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
start_xvfb

start_app "$program" --log-closing
host_window() { xdotool search --onlyvisible --name '^Kelmo in an SDL loop$' | head -n1; }
wait_for "the program's window" host_window
read -r win_x win_y _ _ < <(geometry "$(host_window)")

# The square is 60 x 60 around (200, 150) of the 400 x 300 canvas; the program draws it in its
# own loop, which also shows that its window is drawn before the pointer moves in.
expect_pixel red-square $((win_x + 200)) $((win_y + 150)) C83C3C

# A right-click at a canvas point clear of the square opens the context menu there: its corner 2
# pixels right of and 25 below the click.
click_x=$((win_x + 80))
click_y=$((win_y + 60))
menu_at_x=$((click_x + 2))
menu_at_y=$((click_y + 25))
# Opens the menu and waits until its window is mapped (the same turn of the program's loop draws
# its first frame), for steps that act on it with keys or clicks.
open_context_menu() {
  path_to "$click_x" "$click_y"
  path_do click 3
  go
  await "the context menu" has_menus 1
}

# Green, the second row: the pointer goes in with the click that opens the menu, in the same
# xdotool command (a menu hides by itself if the pointer has not come in two seconds, and a loaded
# machine can take that long to tell that a window is drawn); the row is highlighted under it,
# then clicked.
choose_green() {
  path_to "$click_x" "$click_y"
  path_do click 3
  path_jump $((menu_at_x + 60)) "$(row_y "$menu_at_y" 1 0)"
  go
  await_menu "the context menu" 1 || return
  [[ "$menu_x $menu_y" == "$menu_at_x $menu_at_y" ]] ||
    fail "the context menu opened at ($menu_x, $menu_y), not at ($menu_at_x, $menu_at_y) by the click"
  expect_pixel hover-green "$(name_cell_x "$menu_x" "$menu_w")" "$pointer_y" FFFFFF || return
  xdotool click 1
  await "the Green callback's line" printed_in_step 'Canvas > Green' || return
  await "the menu to close after the choice" printed_in_step 'Canvas closed: ItemClicked' || return
  await "the menu's window to hide" at_most_menus 0 || return
  expect_pixel green-square $((win_x + 200)) $((win_y + 150)) 3CB450 || return
  echo "the context menu's Green recoloured the program's square"
}
run_step "Green" choose_green

# A click on the canvas beside the menu (the pointer jumps there): the menu closes and the program
# moves its square there.
click_beside_menu() {
  open_context_menu || return
  pointer_x=$((win_x + 320))
  pointer_y=$((win_y + 230))
  xdotool mousemove "$pointer_x" "$pointer_y" click 1
  await "the click on the canvas to close the menu" printed_in_step 'Canvas closed: ClickedOutside' ||
    return
  await "the menu's window to hide" at_most_menus 0 || return
  expect_pixel moved-square $((win_x + 320)) $((win_y + 230)) 3CB450 || return
  echo "a click on the canvas closed the menu and reached the program"
}
run_step "click beside" click_beside_menu

# Escape closes the menu. Then Ctrl+Q, the program's own shortcut: the keyboard is back with
# the program's window (on this X server without a window manager the pop-up had taken it).
escape_closes_menu() {
  open_context_menu || return
  xdotool key Escape
  await "Escape to close the menu" printed_in_step 'Canvas closed: Escape' || return
  await "the menu's window to hide" at_most_menus 0 || return
  echo "Escape closed the menu"
}
run_step "Escape" escape_closes_menu
xdotool key ctrl+q
expect_clean_exit "Ctrl+Q"
[[ $(grep -c ' > ' "$work/$app.out") -eq 1 ]] || fail "the program printed more than the one choice"
echo "Ctrl+Q ended the program with 0"
echo "PASS"
