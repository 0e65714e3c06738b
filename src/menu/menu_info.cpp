// The open-menu record: made with the menu's list, and let go of it when the menu is deleted.
#include "kelmo/menu_item.hpp"
#include "kelmo/menu_state.hpp"

namespace Kelmo {

MenuInfo::MenuInfo(MenuItemList* cmlst) : cmitm_list(cmlst) {}

MenuInfo::~MenuInfo() = default;

void MenuInfo::Detach() {
  cmitm_list = &no_entries;
  sub_menu_form = parent_menu_form = nullptr;
  selected_menuitem_name.reset();
  selected_menu_label = inovoked_by_label = last_visited_label = opening_label = nullptr;
  last_action = NOT_ENTERED;
  highlighted_menuitem = nullptr;
}

}  // namespace Kelmo
