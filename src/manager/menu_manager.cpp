// The manager's registry of named menus and the calls that add and edit their items.
#include "kelmo/menu_manager.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "menu/marked_rows.hpp"
#include "menu/row_actions.hpp"
#include "menu/trim.hpp"
#include "toolkit/diagnostics.hpp"
#include "window/menu_chain.hpp"
#include "window/menu_closing.hpp"

namespace Kelmo {
namespace {

// Image indices arrive as int; only their low 16 bits count, read as a signed value.
std::int16_t Narrow(int index) { return static_cast<std::int16_t>(index); }

// A label refuses an image index below -1 (none), and a row shows its indices only later, when
// it is highlighted; refusing such indices up front keeps a bad row out of the menu.
bool IndicesUsable(const char* call, int init, int sel) {
  for (const int index : {init, sel}) {
    if (Narrow(index) >= -1) continue;
    detail::Diagnose(std::string(call) + ": image index " + std::to_string(index) + " reads as " +
                     std::to_string(Narrow(index)) +
                     " in 16 bits; pass -1 for no image or an index from 0 on");
    return false;
  }
  return true;
}

// Calls `act` on every row whose displayed name, without surrounding white space, is exactly
// `item_name`; `act` returns false to stop the walk.
// The walk indexes the list afresh at each step: setting Enabled raises EnabledChanged, whose
// handlers may add entries to this very menu and so reallocate the list.
template <class Act>
void ForEachMatch(OrvoMenu& menu, const std::string& item_name, Act act) {
  MenuItemList& list = menu.getMenuItemList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    CustomMenuItem* item = list[i].get();
    if (!item || item->IsLine()) continue;
    if (detail::TrimWhiteSpace(item->GetNameLabel()->Text()) != item_name) continue;
    if (!act(*item)) return;
  }
}

void EnableRow(CustomMenuItem& item, bool enable) {
  item.GetImageLabel()->SetEnabled(enable);
  item.GetNameLabel()->SetEnabled(enable);
  item.GetShortcutLabel()->SetEnabled(enable);
}

}  // namespace

OrvoMenuManager& OrvoMenuManager::getInstance() {
  // Never destroyed: its windows must outlive every static that might still touch the desktop.
  static auto* instance = new OrvoMenuManager;
  return *instance;
}

// The manager listens, for its whole life, to the windows that close and to the desktop's clicks
// and deactivation, which close open menus; and tells the windows' edge watch what leaving a
// scroll strip closes and whether the pointer is on the menu bar a chain was opened from.
OrvoMenuManager::OrvoMenuManager() {
  detail::SetMenuClosingListener(
      {[this](OrvoMenuForm& window) { SubMenuHidden(window); },
       [this](const OrvoMenuForm& window) { return ReportedName(window); },
       [this](const std::string& menu, CloseReason why) {
         // A copy: the handler may replace itself.
         if (const MenuClosedFunction handler = menu_closed_handler) handler(menu, why);
       }});
  detail::SetStripEdgeCloses(&detail::RowActions::ClosesAcrossEdge);
  detail::SetOpenedFromUnderPointer([this](const Form& top) { return PointerOnBarOf(top); });
  Desktop& desktop = Desktop::Current();
  desktop.Clicking +=
      [this](Desktop* sender, const MouseEventArgs& e) { Desktop_Clicking(sender, e); };
  desktop.Deactivated +=
      [this](Desktop* sender, const EventArgs& e) { Desktop_Deactivated(sender, e); };
}

OrvoMenuManager::~OrvoMenuManager() = default;

OrvoMenu* OrvoMenuManager::FindMenu(const std::string& name) {
  const auto found = menu_store.find(name);
  return found == menu_store.end() ? nullptr : found->second.get();
}

OrvoMenu* OrvoMenuManager::FindMenuFor(const char* call, const std::string& name) {
  OrvoMenu* menu = FindMenu(name);
  if (!menu)
    detail::Diagnose(std::string(call) + ": menu '" + name +
                     "' is not registered; call newMenu first");
  return menu;
}

void OrvoMenuManager::AddRow(OrvoMenu& menu, std::unique_ptr<CustomMenuItem> row) {
  if (!row->IsLine()) row->GetNameLabel()->SetUseMnemonic(access_keys);
  menu.addMenuItem(std::move(row));
}

CustomMenuItem* OrvoMenuManager::FindRowFor(const char* call, const std::string& menu_name,
                                            const std::string& item_name, OrvoMenu** menu) {
  OrvoMenu* found_menu = FindMenuFor(call, menu_name);
  if (!found_menu) return nullptr;
  if (menu) *menu = found_menu;
  CustomMenuItem* row = nullptr;
  ForEachMatch(*found_menu, item_name, [&](CustomMenuItem& item) {
    row = &item;
    return false;
  });
  if (!row)
    detail::Diagnose(std::string(call) + ": menu '" + menu_name + "' has no item '" + item_name +
                     "'; name an item as it was added, without surrounding white space");
  return row;
}

bool OrvoMenuManager::newMenu(const std::string& name, std::shared_ptr<ImageList> imglst) {
  // Labels and submenu rows name their menu by their text without surrounding white space, so a
  // name with such space could never be shown; it is refused here, where the mistake is made.
  if (const std::string trimmed = detail::TrimWhiteSpace(name); trimmed != name) {
    detail::Diagnose("newMenu: the name '" + name +
                     "' begins or ends with white space, which a label's text or a submenu row "
                     "never matches; register it as '" +
                     trimmed + "'");
    return false;
  }
  if (FindMenu(name)) {
    detail::Diagnose("newMenu: a menu named '" + name +
                     "' is already registered; the first one is kept");
    return false;
  }
  menu_store.emplace(name, std::make_unique<OrvoMenu>(name, std::move(imglst)));
  return true;
}

bool OrvoMenuManager::addMenuItem(const std::string& menuname, int init, int sel,
                                  const std::string& name, const std::string& shrtkt,
                                  MyDelegateFunction mdf) {
  OrvoMenu* menu = FindMenuFor("addMenuItem", menuname);
  if (!menu) return false;
  if (!IndicesUsable("addMenuItem", init, sel)) return false;
  AddRow(*menu, std::make_unique<CustomMenuItem>(menu->getImageList(), Narrow(init), Narrow(sel),
                                                 name, shrtkt, std::move(mdf), menuname));
  return true;
}

bool OrvoMenuManager::addParentMenuItem(const std::string& menuname, int init, int sel,
                                        const std::string& name) {
  OrvoMenu* menu = FindMenuFor("addParentMenuItem", menuname);
  if (!menu) return false;
  if (!IndicesUsable("addParentMenuItem", init, sel)) return false;
  AddRow(*menu,
         std::make_unique<CustomMenuItem>(menu->getImageList(), Narrow(init), Narrow(sel), name));
  return true;
}

bool OrvoMenuManager::addMenuItemsSeparator(const std::string& menuname) {
  OrvoMenu* menu = FindMenuFor("addMenuItemsSeparator", menuname);
  if (!menu) return false;
  AddRow(*menu, std::make_unique<CustomMenuItem>());
  return true;
}

bool OrvoMenuManager::addCheckMenuItem(const std::string& menuname, const std::string& name,
                                       const std::string& shrtkt, bool checked,
                                       MyDelegateFunction mdf) {
  OrvoMenu* menu = FindMenuFor("addCheckMenuItem", menuname);
  if (!menu) return false;
  auto row =
      detail::MarkedRows::Make(detail::RowMark::Check, name, shrtkt, std::move(mdf), menuname, {});
  detail::MarkedRows::SetChecked(menu->getMenuItemList(), *row, checked);
  AddRow(*menu, std::move(row));
  return true;
}

bool OrvoMenuManager::addRadioMenuItem(const std::string& menuname, const std::string& group,
                                       const std::string& name, const std::string& shrtkt,
                                       bool checked, MyDelegateFunction mdf) {
  OrvoMenu* menu = FindMenuFor("addRadioMenuItem", menuname);
  if (!menu) return false;
  auto row = detail::MarkedRows::Make(detail::RowMark::Radio, name, shrtkt, std::move(mdf),
                                      menuname, group);
  detail::MarkedRows::SetChecked(menu->getMenuItemList(), *row, checked);
  AddRow(*menu, std::move(row));
  return true;
}

bool OrvoMenuManager::setMenuItemChecked(const std::string& menu_name, const std::string& item_name,
                                         bool checked) {
  OrvoMenu* menu = nullptr;
  CustomMenuItem* row = FindRowFor("setMenuItemChecked", menu_name, item_name, &menu);
  if (!row) return false;
  if (!detail::MarkedRows::SetChecked(menu->getMenuItemList(), *row, checked)) {
    detail::Diagnose("setMenuItemChecked: item '" + item_name + "' of menu '" + menu_name +
                     "' is neither a check nor a radio item; add it with addCheckMenuItem or "
                     "addRadioMenuItem");
    return false;
  }
  return true;
}

std::optional<bool> OrvoMenuManager::isMenuItemChecked(const std::string& menu_name,
                                                       const std::string& item_name) {
  CustomMenuItem* row = FindRowFor("isMenuItemChecked", menu_name, item_name);
  if (!row) return std::nullopt;
  return detail::MarkedRows::Checked(*row);
}

void OrvoMenuManager::setAccessKeys(bool on) {
  access_keys = on;
  for (auto& [name, menu] : menu_store)
    for (const auto& item : menu->getMenuItemList())
      if (item && !item->IsLine()) item->GetNameLabel()->SetUseMnemonic(on);
  for (MenuBar* bar : menu_bars) bar->ShowAccessKeys(on);
}

bool OrvoMenuManager::renameMenuItem(const std::string& menu_name, const std::string& item_name,
                                     const std::string& newname) {
  OrvoMenu* menu = FindMenuFor("renameMenuItem", menu_name);
  if (!menu) return false;
  // The Tag keeps the name the row was added with, so the callback still reports that name.
  ForEachMatch(*menu, item_name, [&](CustomMenuItem& item) {
    item.GetNameLabel()->SetText(newname);
    return true;
  });
  return true;
}

bool OrvoMenuManager::enableMenuItem(const std::string& menu_name, const std::string& item_name,
                                     bool enable) {
  OrvoMenu* menu = FindMenuFor("enableMenuItem", menu_name);
  if (!menu) return false;
  ForEachMatch(*menu, item_name, [&](CustomMenuItem& item) {
    EnableRow(item, enable);
    return true;
  });
  return true;
}

bool OrvoMenuManager::enableAllMenuItems(const std::string& menu_name, bool enable) {
  OrvoMenu* menu = FindMenuFor("enableAllMenuItems", menu_name);
  if (!menu) return false;
  // By index, for the same reason as ForEachMatch: EnabledChanged handlers may add entries.
  MenuItemList& list = menu->getMenuItemList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (CustomMenuItem* item = list[i].get(); item && !item->IsLine()) EnableRow(*item, enable);
  return true;
}

bool OrvoMenuManager::setMenuItemTextColour(const std::string& menu_name,
                                            const std::string& item_name, Color textcolor) {
  OrvoMenu* menu = FindMenuFor("setMenuItemTextColour", menu_name);
  if (!menu) return false;
  ForEachMatch(*menu, item_name, [&](CustomMenuItem& item) {
    // The image cell too: a check or radio mark is drawn in the row's text colour.
    item.GetImageLabel()->SetForeColor(textcolor);
    item.GetNameLabel()->SetForeColor(textcolor);
    item.GetShortcutLabel()->SetForeColor(textcolor);
    return false;
  });
  return true;
}

bool OrvoMenuManager::setMenuBackground(const std::string& menuname, std::shared_ptr<Image> img_lft,
                                        ImageLayout stretch1, std::shared_ptr<Image> img_rgt,
                                        ImageLayout stretch2) {
  // Hosts rely on this call succeeding whatever the name, so an unknown one is only reported.
  OrvoMenu* menu = FindMenuFor("setMenuBackground", menuname);
  if (!menu) return true;
  menu->setMenuLeftImage(std::move(img_lft), stretch1);
  menu->setMenuRightImage(std::move(img_rgt), stretch2);
  return true;
}

}  // namespace Kelmo
