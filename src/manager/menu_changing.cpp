// Menus that change while the program runs: emptied and refilled, or removed.
//
// Rows own their labels and windows only borrow them, so freeing a row takes its labels out of
// every window on its own. What needs care is everything else that points at rows: the windows
// built for submenu rows (the window cache is keyed by the row's label, and a new label at the
// same address would find a stale window), and the records of the windows that show the menu
// (highlighted row, selected and last visited labels). Those go first, then the rows.
//
// Both calls run as one closing operation, so the host hears of the menus they closed only once
// the manager is consistent again: a closed handler, or an item's callback that clears its own
// menu, may call the manager freely.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kelmo/menu_manager.hpp"
#include "menu/row_actions.hpp"
#include "window/menu_closing.hpp"

namespace Kelmo {

void OrvoMenuManager::DestroyStoredWindows(
    const std::function<bool(const Control* key, const Form* window)>& doomed) {
  std::vector<std::unique_ptr<OrvoMenuForm>> going;
  for (auto it = menuform_store.begin(); it != menuform_store.end();) {
    if (doomed(it->first, it->second.get())) {
      going.push_back(std::move(it->second));
      it = menuform_store.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& window : going) ForgetForm(window.get());
}

void OrvoMenuManager::FreeRows(MenuItemList& rows) {
  std::unordered_set<const Control*> row_labels;
  for (const auto& item : rows)
    if (item && !item->IsLine()) row_labels.insert(item->GetNameLabel());
  DestroyStoredWindows([&](const Control* key, const Form*) { return row_labels.contains(key); });

  const auto forget_rows = [&rows](Control* window) {
    MenuInfo* info = InfoOf(window);
    if (!info || info->GetCustomMenuItemList() != &rows) return;
    if (CustomMenuItem* lit = info->GetHighlightedMenuItem())
      detail::RowActions::ClearHighlight(*lit, *info);
    info->SetSelectedMenuItemName(std::nullopt);
    info->SetSelectedMenuLabel(nullptr);
    info->SetLastVisitedLabel(nullptr);
    info->SetLastAction(NOT_ENTERED);
  };
  for (auto& [key, window] : menuform_store) forget_rows(window.get());
  for (Form* window : host_forms) forget_rows(window);

  // Out of the list before they go: a Disposed handler of a row's label then finds the menu
  // already empty rather than half torn down.
  MenuItemList going = std::move(rows);
  rows.clear();
}

bool OrvoMenuManager::clearMenu(const std::string& name) {
  OrvoMenu* menu = FindMenuFor("clearMenu", name);
  if (!menu) return false;
  detail::CloseFor(CloseReason::Replaced, [&] {
    RemoveOpenOrvoMenuForms();
    FreeRows(menu->getMenuItemList());
    for (auto& [window, laid_out] : form_layouts)
      if (laid_out.rows_menu == name) laid_out.refill = true;
  });
  return true;
}

bool OrvoMenuManager::deleteMenu(const std::string& name) {
  OrvoMenu* menu = FindMenuFor("deleteMenu", name);
  if (!menu) return false;
  // `name` may live in something freed below.
  const std::string key = name;
  detail::CloseFor(CloseReason::Replaced, [&] {
    RemoveOpenOrvoMenuForms();
    FreeRows(menu->getMenuItemList());
    // Every record of the menu's windows lets go of it: a host may keep one past its window.
    const auto shows_menu = [&](const Form* window) {
      const auto found = form_layouts.find(window);
      return found != form_layouts.end() && found->second.rows_menu == key;
    };
    for (auto& [label, window] : menuform_store)
      if (MenuInfo* info = InfoOf(window.get()); info && shows_menu(window.get())) info->Detach();
    for (Form* window : host_forms)
      if (MenuInfo* info = InfoOf(window); info && shows_menu(window)) info->Detach();
    DestroyStoredWindows([&](const Control*, const Form* window) { return shows_menu(window); });
    // What is left of the menu's windows are the host's own, which live on with no rows.
    std::erase_if(form_layouts, [&](const auto& entry) { return entry.second.rows_menu == key; });
    point_labels.erase(key);
    menu_store.erase(key);
  });
  return true;
}

}  // namespace Kelmo
