// Filling a menu window with its rows, sizing it, and placing it on the screen.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kelmo/desktop.hpp"
#include "kelmo/font.hpp"
#include "kelmo/menu_manager.hpp"
#include "toolkit/diagnostics.hpp"

namespace Kelmo {
namespace {

constexpr int ROW_HEIGHT = 20;       // name cell height once laid out
constexpr int ROW_GAP = 2;           // space under every entry
constexpr int MIN_NAME_WIDTH = 100;  // narrowest name column
constexpr int MAX_NAME_WIDTH = 300;  // widest name column; longer names are cut
constexpr int SHORTCUT_WIDTH = 60;   // the narrowest shortcut column, which separators also span
constexpr int SHORTCUT_ROOM = 8;     // a wider column leaves this after its widest shortcut
constexpr int SEPARATOR_INDENT = 4;  // separators start this far into the text column
constexpr int SUBMENU_OVERLAP = 3;   // a submenu covers its parent's right edge by this

// How wide the row's shortcut text is drawn; a submenu row shows a mark, not text.
int ShortcutTextWidth(CustomMenuItem& item) {
  const Label* cell = item.GetShortcutLabel();
  const std::shared_ptr<Font> font = cell->Font();
  return font != nullptr && !cell->Text().empty() ? font->Measure(cell->Text()).Width : 0;
}

void Refuse(const char* call, const char* argument) {
  detail::Diagnose(std::string(call) + ": " + argument + " is nullptr; pass a live widget");
}

}  // namespace

// ---- Content layout --------------------------------------------------------------------------

void OrvoMenuManager::RemovePreviousMenuItems(Panel* img_panel, Panel* name_panel) {
  if (!img_panel) return Refuse("RemovePreviousMenuItems", "img_panel");
  if (!name_panel) return Refuse("RemovePreviousMenuItems", "name_panel");
  img_panel->Controls().Clear();
  // The icon column could sit inside the text column in a host's own arrangement; it stays.
  const std::vector<Control*> children(name_panel->Controls().begin(),
                                       name_panel->Controls().end());
  for (Control* child : children)
    if (child != img_panel) name_panel->Controls().Remove(child);
}

void OrvoMenuManager::MakeNamesEqualSized(MenuItemList& list) {
  // Every name cell takes the widest name's width, so the shortcut cells and submenu marks form
  // one column, and every separator spans the names and that column. Once laid out, a name cell
  // keeps its width, so a later layout of the same menu only ever widens it.
  int name_width = MIN_NAME_WIDTH;
  int shortcut_width = SHORTCUT_WIDTH;
  for (auto& item : list) {
    if (!item || item->IsLine()) continue;
    const int width = item->GetNameLabel()->Width();
    if (width > name_width) name_width = std::min(width, MAX_NAME_WIDTH);
    shortcut_width = std::max(shortcut_width, ShortcutTextWidth(*item) + SHORTCUT_ROOM);
  }
  for (auto& item : list) {
    if (!item) continue;
    if (item->IsLine()) {
      item->GetLineLabel()->SetSize({name_width + shortcut_width, 2});
      continue;
    }
    Label* name = item->GetNameLabel();
    name->SetAutoSize(false);
    name->SetSize({name_width, ROW_HEIGHT});
    item->GetShortcutLabel()->SetSize({shortcut_width, ROW_HEIGHT});
  }
}

void OrvoMenuManager::AddMenuItems2Panel(Panel* imge_pane, Panel* name_pane, MenuItemList& list) {
  if (!imge_pane) return Refuse("AddMenuItems2Panel", "imge_pane");
  if (!name_pane) return Refuse("AddMenuItems2Panel", "name_pane");
  RemovePreviousMenuItems(imge_pane, name_pane);
  MakeNamesEqualSized(list);
  // Running positions are 64-bit: however many rows a menu has, each sits at its true place.
  std::int64_t next_y = 0;
  for (auto& item : list) {
    if (!item) continue;
    const int y = detail::ClampToInt(next_y);
    if (item->IsLine()) {
      Label* line = item->GetLineLabel();
      line->SetLocation({SEPARATOR_INDENT, y});
      name_pane->Controls().Add(line);
      next_y += line->Height() + ROW_GAP;
      continue;
    }
    Label* name = item->GetNameLabel();
    item->GetImageLabel()->SetLocation({0, y});
    imge_pane->Controls().Add(item->GetImageLabel());
    name->SetLocation({0, y});
    name_pane->Controls().Add(name);
    item->GetShortcutLabel()->SetLocation({name->Width(), y});
    name_pane->Controls().Add(item->GetShortcutLabel());
    next_y += ROW_HEIGHT + ROW_GAP;
  }
}

void OrvoMenuManager::ResizePanel(OrvoMenuForm* mncntrl, Panel* /*panel*/,
                                  const std::string& panel_name) {
  if (!mncntrl) return Refuse("ResizePanel", "mncntrl");
  OrvoMenu* menu = FindMenuFor("ResizePanel", panel_name);
  if (!menu) return;
  // The width is that of the last row, as wide as every other once laid out; the 2 pixels after
  // the last entry are the frame's top and bottom lines.
  std::int64_t h = 0;
  std::int64_t w = 0;
  for (auto& item : menu->getMenuItemList()) {
    if (!item) continue;
    if (item->IsLine()) {
      h += item->GetLineLabel()->Height();
    } else {
      h += item->GetNameLabel()->Height();
      w = std::int64_t{item->GetImageLabel()->Width()} + item->GetNameLabel()->Width() +
          item->GetShortcutLabel()->Width();
    }
    h += ROW_GAP;
  }
  mncntrl->SetHeight(detail::ClampToInt(h));
  mncntrl->SetWidth(detail::ClampToInt(w));
}

// ---- Screen placement ------------------------------------------------------------------------

void OrvoMenuManager::Prepare2ShowMenu(OrvoMenuForm* menu_form, Control* lbl) {
  if (!menu_form) return Refuse("Prepare2ShowMenu", "menu_form");
  if (!lbl) return Refuse("Prepare2ShowMenu", "lbl");
  // The corner inside the border: an invoking label is already sunken when it gets here.
  Prepare2ShowMenu(menu_form, lbl->PointToScreen({0, 0}), lbl->Size());
}

void OrvoMenuManager::Prepare2ShowMenu(OrvoMenuForm* menu_form, Point lbl_top_left,
                                       Kelmo::Size lbl_sz) {
  if (!menu_form) return Refuse("Prepare2ShowMenu", "menu_form");
  menu_form->SetLocation(lbl_top_left);
  // 64-bit sums: a label anywhere in int's range places its menu without wrapping round.
  const std::int64_t left = menu_form->Left();
  const std::int64_t top = menu_form->Top();
  const std::int64_t below = top + lbl_sz.Height;
  const std::int64_t right = left + lbl_sz.Width;
  const std::int64_t height = menu_form->Height();
  const std::int64_t width = menu_form->Width();
  const Rectangle screen = Screen::PrimaryBounds();

  // Reaching the screen's right or bottom edge exactly counts as not fitting.
  const bool fits_right = left + width < screen.Width;
  const bool fits_below = below + height < screen.Height;
  menu_form->SetLocation({detail::ClampToInt(fits_right ? left : right - width),
                          detail::ClampToInt(fits_below ? below : top - height)});
}

void OrvoMenuManager::Prepare2ShowSubMenu(OrvoMenuForm* menu_form, Control* lbl) {
  if (!menu_form) return Refuse("Prepare2ShowSubMenu", "menu_form");
  if (!lbl) return Refuse("Prepare2ShowSubMenu", "lbl");
  const Control* parent = lbl->TopLevelControl();
  if (!parent) {
    detail::Diagnose(
        "Prepare2ShowSubMenu: the row label is in no window; a submenu is placed "
        "beside the window that shows its row");
    return;
  }
  // No screen-edge check: the submenu always opens to the right, level with its row.
  menu_form->SetLocation(
      {detail::ClampToInt(std::int64_t{parent->Left()} - SUBMENU_OVERLAP + parent->Width()),
       lbl->PointToScreen({0, 0}).Y});
}

}  // namespace Kelmo
