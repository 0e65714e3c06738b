// Internal: the one rule by which a pointer leaving a menu window across its edge closes menus.
//
// Every part of a menu window the pointer can be over (the cells of its rows, its two columns,
// its scroll strips) tells the window, at each move, which of the window's edge bands the
// pointer is in, if any, and what leaving across that band closes: the window alone, or the
// window and the one it was opened from. The frame remembers nothing of its own: it lies beyond
// every band, so the pointer crossing it keeps the band it came from.
//
// A band is judged by where the pointer went, not by where it was: whenever the pointer leaves
// a part, it has left across the band only if it is now outside the window, beyond that band's
// own edge. Moving on into another cell or row of the same window, across the gap between rows
// or onto the frame closes nothing, and neither does leaving across some other edge. Even across
// its band's edge, a pointer that went into another window of the same chain (the submenu, the
// parent) or onto the menu bar the chain was opened from is still with the menus; and one on its
// way to the open submenu closes nothing until it gives up (see SubmenuAim).
#pragma once

#include "kelmo/menu_form.hpp"

namespace Kelmo::detail {

// The edge band of the window the pointer was last seen in.
enum class Band { None, Left, Right, Top, Bottom };

// What leaving the window across the band closes.
enum class BandCloses {
  Window,           // the window, with the submenus it has open
  WindowAndParent,  // the window and the window it was opened from: the pointer left the cascade
};

struct EdgeWatch {
  // A move over a part of `window`: the band the pointer is in now (Band::None for none).
  static void Note(OrvoMenuForm& window, Band band, BandCloses closes = BandCloses::Window);
  // The pointer left a part of `window`: the rule above.
  static void PartLeft(OrvoMenuForm& window);
  // Forgets the band (a window shown or hidden starts with none).
  static void Forget(OrvoMenuForm& window) { Note(window, Band::None); }
};

}  // namespace Kelmo::detail
