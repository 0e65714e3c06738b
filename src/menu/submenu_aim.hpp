// Internal: the pointer on its way from a submenu row to the submenu that row opened.
//
// A hand heading for an open submenu rarely travels along its row: it cuts across the rows below
// or above. Those rows highlight as the pointer crosses them, but acting on them (hiding the
// open submenu, opening theirs) would take away the menu the hand is reaching for. So while the
// pointer stays inside the triangle between where it left the submenu row and the submenu's two
// near corners, a row it enters waits: its action runs only once the pointer has rested in it
// (not moved) for AIM_DELAY_MS, or as soon as it turns out of the triangle. Reaching the
// submenu, or entering a row outside the triangle, ends the journey. There is one pointer, so
// there is one journey at a time.
#pragma once

#include <functional>

#include "kelmo/control.hpp"
#include "kelmo/menu_form.hpp"

namespace Kelmo::detail {

// How long the pointer must rest, unmoved, in a crossed row before the row acts after all.
constexpr int AIM_DELAY_MS = 300;

class SubmenuAim {
 public:
  // A move over a submenu row at the pointer's position: where a journey would start from.
  static void NoteSubMenuRowMove();
  // A submenu row of `window` was left while `submenu`, opened from `window`, is visible: the
  // journey starts at the row's last move.
  static void Start(OrvoMenuForm& window, Form& submenu);
  // The pointer entered a row of `window`: a journey toward a submenu that has reached it, or
  // any window other than the one it started from, is over.
  static void Arrived(const OrvoMenuForm& window);
  // A row of `window` whose name label is `row` was entered from another row. True when the
  // pointer is on its way to the open submenu: the row's action `act` then waits until the
  // pointer has rested AIM_DELAY_MS in the row (it runs only if `row` and `window` are still
  // alive then). False when the row should act at once; a journey in progress then ends.
  static bool Hold(OrvoMenuForm& window, Label& row, std::function<void(OrvoMenuForm&)> act);
  // The pointer moved in the row whose name label is `row`. A row waiting to act waits on, from
  // this move, while the pointer still heads for the submenu; once it turns away, it acts now.
  static void MovedIn(OrvoMenuForm& window, const Label& row);
  // The pointer left a row: a waiting action of that row is dropped.
  static void RowLeft(const Label& row);
};

}  // namespace Kelmo::detail
