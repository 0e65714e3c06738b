// A registered menu's definition: its entries, image list and column backgrounds.
#include <string>
#include <utility>

#include "kelmo/menu_item.hpp"
#include "toolkit/diagnostics.hpp"

namespace Kelmo {

// The image list is taken by shared pointer, so this menu shares it with the caller; the entry
// list starts empty and both images start unset.
OrvoMenu::OrvoMenu(const std::string& menuname, std::shared_ptr<ImageList> imagelist)
    : menu_name(menuname), image_list(std::move(imagelist)) {}

void OrvoMenu::addMenuItem(std::unique_ptr<CustomMenuItem> mnuitem) {
  // A null item is reported through Diagnose and dropped, so menuitem_list holds only non-null
  // items; nothing here checks for a duplicate item.
  if (!mnuitem) {
    detail::Diagnose("OrvoMenu::addMenuItem: menu '" + menu_name +
                     "' was given no item; pass an item made with a CustomMenuItem constructor");
    return;
  }
  // Items are appended in call order, and no member here reorders them.
  menuitem_list.push_back(std::move(mnuitem));
}

// The image and its layout are replaced together; nothing is redrawn here.
void OrvoMenu::setMenuLeftImage(std::shared_ptr<Image> lft_img, ImageLayout stretch) {
  left_img = std::move(lft_img);
  left_img_stretch = stretch;
}

void OrvoMenu::setMenuRightImage(std::shared_ptr<Image> rgt_img, ImageLayout layout) {
  right_img = std::move(rgt_img);
  right_img_stretch = layout;
}

// --- Reserved operations ---------------------------------------------------------------------
// Menus are shown, edited and closed through the manager, which also owns their windows; a
// definition alone cannot do these, so each one only says where to go instead.

namespace {

// Builds the message "OrvoMenu::<call>: menu '<name>' cannot do this itself; <instead>" and
// reports it through Diagnose; it neither throws nor changes the menu.
void Unsupported(const std::string& call, const std::string& menu, const std::string& instead) {
  detail::Diagnose("OrvoMenu::" + call + ": menu '" + menu + "' cannot do this itself; " + instead);
}

}  // namespace

void OrvoMenu::showMenu() { Unsupported("showMenu", menu_name, "call OrvoMenuManager::showMenu"); }

void OrvoMenu::hideMenu() {
  Unsupported("hideMenu", menu_name,
              "open menus close by themselves or on the next OrvoMenuManager::showMenu");
}

// The name is ignored and nothing is removed.
void OrvoMenu::deleteMenuItem(const std::string& /*name*/) {
  Unsupported("deleteMenuItem", menu_name,
              "items cannot be removed; call OrvoMenuManager::enableMenuItem to disable it");
}

// The index is ignored and nothing is inserted.
void OrvoMenu::insertMenuItem(int /*indx*/) {
  Unsupported("insertMenuItem", menu_name, "call OrvoMenuManager::addMenuItem to append an item");
}

void OrvoMenu::renameMenuItem() {
  Unsupported("renameMenuItem", menu_name, "call OrvoMenuManager::renameMenuItem");
}

void OrvoMenu::changeBackgroundImage() {
  Unsupported("changeBackgroundImage", menu_name, "call OrvoMenuManager::setMenuBackground");
}

// The order is left as it is; only the diagnostic is raised.
void OrvoMenu::menuItemMoveUp() {
  Unsupported("menuItemMoveUp", menu_name,
              "items keep their order; add them in the wanted order with "
              "OrvoMenuManager::addMenuItem");
}

void OrvoMenu::menuItemMoveDown() {
  Unsupported("menuItemMoveDown", menu_name,
              "items keep their order; add them in the wanted order with "
              "OrvoMenuManager::addMenuItem");
}

void OrvoMenu::enableMenuItem(const std::string& /*name*/) {
  Unsupported("enableMenuItem", menu_name, "call OrvoMenuManager::enableMenuItem");
}

}  // namespace Kelmo
