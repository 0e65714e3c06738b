// Internal: the row actions the keyboard shares with the pointer, for the manager's keyboard.
#pragma once

#include <string>

#include "kelmo/menu_form.hpp"
#include "kelmo/menu_item.hpp"
#include "kelmo/menu_state.hpp"
#include "window/menu_scroll.hpp"

namespace Kelmo::detail {

struct RowActions {
  // A submenu row, as opposed to a command row or a separator.
  static bool OpensSubMenu(const CustomMenuItem& item);
  // Whether the keyboard's highlight may land on the entry: an enabled row shown in `window`.
  static bool Reachable(CustomMenuItem& item, const OrvoMenuForm& window);
  // The row's name as typed characters look for it: the displayed text, trimmed.
  static std::string DisplayedName(CustomMenuItem& item);
  // The highlight arrives on the row, drawn and recorded as when the pointer enters it (the row
  // highlighted before goes plain), scrolled into view, but no submenu opens or closes.
  static void Highlight(CustomMenuItem& item, OrvoMenuForm& window, MenuInfo& info);
  // The row goes plain.
  static void ClearHighlight(CustomMenuItem& item, MenuInfo& info);
  // A command row's click (its menus close, its callback runs), or a submenu row's opening.
  static void Activate(CustomMenuItem& item, OrvoMenuForm& window, MenuInfo& info);
  // What leaving a scrolled window across a strip's outer edge closes: what leaving that edge
  // from the menu's first (Top) or last (Bottom) entry shown does. The window alone when that is
  // a submenu row or a separator, or the window has no record.
  static BandCloses ClosesAcrossEdge(OrvoMenuForm& window, MenuEdge edge);
};

}  // namespace Kelmo::detail
