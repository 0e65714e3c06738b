// Closing menus as a whole: every open menu at once for a reason (a click outside them all, the
// application losing the keyboard, the next showMenu), and telling the host which top-level
// menu closed and why; and what a closing submenu or a pointer on the menu bar means to the
// windows that stay.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "kelmo/control.hpp"
#include "kelmo/menu_bar.hpp"
#include "kelmo/menu_manager.hpp"
#include "menu/row_actions.hpp"
#include "window/menu_chain.hpp"
#include "window/menu_closing.hpp"

namespace Kelmo {

void OrvoMenuManager::setMenuClosedHandler(MenuClosedFunction handler) {
  menu_closed_handler = std::move(handler);
}

void OrvoMenuManager::CloseAllMenus(CloseReason why) {
  detail::CloseFor(why, [this] { RemoveOpenOrvoMenuForms(); });
}

bool OrvoMenuManager::AnyMenuOpen() const {
  return std::any_of(open_orvo_menu_forms.begin(), open_orvo_menu_forms.end(),
                     [](const OrvoMenuForm* form) { return form->Visible(); });
}

std::optional<std::string> OrvoMenuManager::ReportedName(const OrvoMenuForm& window) const {
  const auto found = form_layouts.find(&window);
  if (found == form_layouts.end() || !found->second.top_level) return std::nullopt;
  return found->second.rows_menu;
}

// A click on a menu window, the host's own CreateMenuForm windows included, is the menu's own.
// Anywhere else it closes the open menus first and then goes on to wherever it landed.
void OrvoMenuManager::Desktop_Clicking(Desktop* sender, const MouseEventArgs& e) {
  if (!AnyMenuOpen()) return;
  Form* hit = sender->WindowAt({e.X, e.Y});
  if (dynamic_cast<OrvoMenuForm*>(hit) != nullptr && InfoOf(hit) != nullptr) return;
  // A menu bar title whose menu is open closes it on its own click; closed here first, the
  // click would open it again.
  const auto* target = dynamic_cast<const Label*>(sender->ControlAt({e.X, e.Y}));
  if (target != nullptr && bar_title_menus.contains(target) && MenuOpenFrom(target)) return;
  CloseAllMenus(CloseReason::ClickedOutside);
}

void OrvoMenuManager::SubMenuHidden(OrvoMenuForm& window) {
  MenuInfo* info = InfoOf(&window);
  MenuInfo* parent_info = info ? InfoOf(info->GetParentMenuForm()) : nullptr;
  CustomMenuItem* lit = parent_info ? parent_info->GetHighlightedMenuItem() : nullptr;
  if (lit == nullptr || lit->GetNameLabel() != info->GetOpeningLabel()) return;
  const Control* hovered = Desktop::Current().Hovered();
  if (hovered == lit->GetImageLabel() || hovered == lit->GetNameLabel() ||
      hovered == lit->GetShortcutLabel())
    return;
  detail::RowActions::ClearHighlight(*lit, *parent_info);
}

// A bar's menu opens just under the bar, so the strip between the two counts as the bar.
bool OrvoMenuManager::PointerOnBarOf(const Form& top) const {
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(&top);
  const Label* title = info ? info->GetInovokedByLabel() : nullptr;
  if (title == nullptr || !bar_title_menus.contains(title)) return false;
  const auto* bar = dynamic_cast<const MenuBar*>(title->Parent());
  if (bar == nullptr || !bar->Visible()) return false;
  const Desktop& desktop = Desktop::Current();
  const Point pointer = desktop.PointerPosition();
  if (desktop.WindowAt(pointer) != bar->TopLevelControl()) return false;
  const Point corner = bar->PointToScreen({0, 0});
  Rectangle area{corner.X, corner.Y, bar->Width(), bar->Height()};
  if (top.Top() > area.Bottom()) area.Height = top.Top() - area.Y;
  return area.Contains(pointer);
}

void OrvoMenuManager::Desktop_Deactivated(Desktop* /*sender*/, const EventArgs& /*e*/) {
  if (AnyMenuOpen()) CloseAllMenus(CloseReason::ApplicationDeactivated);
}

}  // namespace Kelmo
