// Internal: the pointer on its way from a submenu row to the submenu that row opened.
//
// A hand heading for an open submenu rarely travels along its row: it cuts across the rows below
// or above, and where the submenu hangs below its parent it leaves the parent altogether and
// crosses open desktop before it arrives. While the pointer stays inside the triangle between
// where it left the submenu row and the submenu's two near corners, nothing on the way may take
// the submenu away:
// - a row it enters highlights at once, but its action (hiding the open submenu, opening its
//   own) waits until the pointer has rested in it (not moved) for AIM_DELAY_MS, or runs as soon
//   as the pointer turns out of the triangle;
// - leaving the parent across an edge band closes nothing until the pointer has rested
//   AIM_DELAY_MS outside both windows, or turns out of the triangle outside them.
// Reaching the submenu, or entering a row outside the triangle, ends the journey. There is one
// pointer, so there is one journey at a time.
#pragma once

#include <functional>

#include "kelmo/control.hpp"
#include "kelmo/menu_form.hpp"

namespace Kelmo::detail {

// How long the pointer must rest, unmoved, before what its journey held back happens after all.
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
  // The pointer has just left `window` across an edge band, and `close` is what that closes.
  // True when the pointer is on its way from `window` to its open submenu: `close` then waits,
  // and runs once the pointer has rested AIM_DELAY_MS outside both windows or turned out of the
  // triangle outside them; it is dropped when the pointer comes back into a window of the chain
  // first. False when the caller should close now.
  static bool PostponeClosing(OrvoMenuForm& window, std::function<void()> close);
};

}  // namespace Kelmo::detail
