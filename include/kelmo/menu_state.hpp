// The state of one open menu window, and the small types that travel with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kelmo/export.hpp"

namespace Kelmo {

class CustomMenuItem;
class Form;
class Label;
class OrvoMenuManager;

// The last thing the pointer did in a menu window.
enum LASTACTION : std::int32_t {
  NOT_ENTERED = 0,  // nothing yet: the window was never entered
  ENTERED = 1,      // the pointer entered a row
  LEFT = 2,         // the pointer left a row
  CLICKED = 3,      // a command row was clicked
};

// The host's click callback: the menu's name and the item's name as the host added it.
using MyDelegateFunction =
    std::function<void(const std::string& menuname, const std::string& itemname)>;

// Why a top-level menu window closed, as the manager's closed handler reports it.
enum class CloseReason {
  ItemClicked,             // a click, Enter or Space on a command row
  PointerLeft,             // the pointer left across one of the menu's edges
  TimedOut,                // the window's auto-hide timer ran out before the pointer came
  Escape,                  // the Escape key
  ClickedOutside,          // a click outside every menu window
  ApplicationDeactivated,  // the keyboard went to another application
  Replaced,                // the next showMenu, or another call of the host's
};

// Told that a top-level menu window closed: the menu whose rows it shows, and why.
using MenuClosedFunction = std::function<void(const std::string& menuname, CloseReason reason)>;

// A menu's entries in screen order; the menu definition owns them.
using MenuItemList = std::vector<std::unique_ptr<CustomMenuItem>>;

// The blackboard of one menu window, held in the window's Tag as std::shared_ptr<MenuInfo>.
//
// The rows' pointer handlers, the keyboard and the manager's signal handlers share it. Entering
// a row highlights it (the row highlighted before goes plain: a window shows one highlighted row
// at most), records it as selected (name and name label) and sets ENTERED; leaving a row takes
// its highlight away, records the label left (which later tells "another row" from "the same
// row") and sets LEFT; a click sets CLICKED. The keyboard moves the highlight and the selection
// the same way. The submenu signal records the opened submenu here and this window as the
// submenu's parent, hiding the one another row had open; entering another command row hides the
// recorded submenu and forgets it. The closing signal (the window's Enabled going false) makes
// the manager flatten and forget the invoking label and clear the selected name. Hiding the
// window, by whatever path, hides its open submenu and flattens and forgets its invoking label;
// showing it forgets the label left last, so the first row entered counts as another row. A
// submenu row whose submenu is open stays highlighted while the pointer is elsewhere (the lit
// trail of the open chain), until its submenu hides or another row of its window is highlighted.
//
// A record outlives its window when a host keeps it; once its menu is deleted it holds an empty
// list and points at nothing.
class KELMO_API MenuInfo {
 public:
  // `cmlst` is the menu definition's own list, not a copy; it must outlive the record.
  explicit MenuInfo(MenuItemList* cmlst);
  ~MenuInfo();
  MenuInfo(const MenuInfo&) = delete;
  MenuInfo& operator=(const MenuInfo&) = delete;

  MenuItemList* GetCustomMenuItemList() { return cmitm_list; }
  void SetSubMenuForm(Form* f) { sub_menu_form = f; }
  Form* GetSubMenuForm() const { return sub_menu_form; }
  void SetParentMenuForm(Form* f) { parent_menu_form = f; }
  Form* GetParentMenuForm() const { return parent_menu_form; }
  void SetSelectedMenuItemName(std::optional<std::string> name) {
    selected_menuitem_name = std::move(name);
  }
  // Returns the stored name and clears it: a second call returns std::nullopt.
  std::optional<std::string> GetSelectedMenuItemName() {
    return std::exchange(selected_menuitem_name, std::nullopt);
  }
  void SetSelectedMenuLabel(Label* l) { selected_menu_label = l; }
  Label* GetSelectedMenuLabel() const { return selected_menu_label; }
  void SetLastAction(LASTACTION a) { last_action = a; }
  LASTACTION GetLastAction() const { return last_action; }
  void SetInovokedByLabel(Label* l) { inovoked_by_label = l; }
  Label* GetInovokedByLabel() const { return inovoked_by_label; }
  void SetLastVisitedLabel(Label* l) { last_visited_label = l; }
  Label* GetLastVisitedLabel() const { return last_visited_label; }
  // The row drawn highlighted, by the pointer or the keyboard, or nullptr. Only the rows set it,
  // as they paint themselves.
  CustomMenuItem* GetHighlightedMenuItem() const { return highlighted_menuitem; }
  // The name label of the submenu row this window was last opened from, or nullptr for a window
  // no submenu row opened.
  void SetOpeningLabel(Label* l) { opening_label = l; }
  Label* GetOpeningLabel() const { return opening_label; }

 private:
  friend class CustomMenuItem;
  friend class OrvoMenuManager;
  void SetHighlightedMenuItem(CustomMenuItem* item) { highlighted_menuitem = item; }
  // The menu is going: the record lets go of its list for an empty one of its own, and of
  // everything else.
  void Detach();

  MenuItemList* cmitm_list;          // the menu's entries, shared with its definition
  Form* sub_menu_form = nullptr;     // the submenu opened from this window
  Form* parent_menu_form = nullptr;  // the window whose submenu row opened this one
  std::optional<std::string> selected_menuitem_name;  // trimmed name of the row last entered
  Label* selected_menu_label = nullptr;               // name label of the row last entered
  Label* inovoked_by_label = nullptr;              // host label shown from; top-level windows only
  Label* last_visited_label = nullptr;             // the label the pointer last left
  LASTACTION last_action = NOT_ENTERED;            // the last pointer action in the window
  CustomMenuItem* highlighted_menuitem = nullptr;  // the one row drawn highlighted
  Label* opening_label = nullptr;                  // the submenu row's name label that opened it
  MenuItemList no_entries;                         // the list of a record whose menu was deleted
};

}  // namespace Kelmo
