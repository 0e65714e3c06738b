// Internal: a menu window's record, and the chain of open windows it belongs to.
//
// A chain is a top-level menu window and the submenus opened from it, one under another: each
// window's record names the window it was opened from (its parent) and the submenu it has open.
// Only visible windows count as open, so the chain of a window reaches up only as far as its
// ancestors are visible.
#pragma once

#include <functional>
#include <memory>

#include "kelmo/control.hpp"
#include "kelmo/menu_state.hpp"

namespace Kelmo::detail {

// The record the manager attached to `window` as std::shared_ptr<MenuInfo>; nullptr when the
// window is nullptr or carries none. Holding the returned pointer keeps the record alive for the
// caller even if the window's Tag is replaced meanwhile.
std::shared_ptr<MenuInfo> MenuInfoOf(const Control* window);

// The window `window` was opened from, when that one is still visible; nullptr otherwise.
Form* OpenParentOf(const Form& window);

// Whether two distinct windows are open in one chain: one was opened, directly or further down,
// from the other, or both from a third.
bool InSameChain(const Form& a, const Form& b);

// Whether the pointer, now that it has left something in `window`, is over another window of
// `window`'s chain: leaving that way is moving within the menus, not leaving them.
bool PointerInOtherWindowOfChain(const Form& window);

// Whether the pointer, now outside `window`, is still with its menus: over another window of its
// chain, or over what the chain was opened from where that keeps a chain open (a menu bar, as
// the layer that knows bars says through SetOpenedFromUnderPointer).
bool PointerStillWithMenus(const Form& window);
// Told the top window of a chain when the pointer has left the chain's windows: true when the
// pointer is on what opened that window and keeps it open there.
void SetOpenedFromUnderPointer(std::function<bool(const Form& top)> answer);

// Hides `window` and every window it was opened from, the top-level one first; each takes its
// open submenus with it as it hides.
void HideChain(Form& window);

}  // namespace Kelmo::detail
