// Filling a menu window with its rows, sizing it, and placing it on the screen.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kelmo/desktop.hpp"
#include "kelmo/font.hpp"
#include "kelmo/menu_manager.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/diagnostics.hpp"
#include "window/menu_metrics.hpp"
#include "window/menu_scroll.hpp"

namespace Kelmo {
namespace {

using namespace detail::metrics;

// How wide the row's shortcut text is drawn; a submenu row shows a mark, not text.
int ShortcutTextWidth(CustomMenuItem& item) {
  const Label* cell = item.GetShortcutLabel();
  const std::shared_ptr<Font> font = cell->Font();
  return font != nullptr && !cell->Text().empty() ? font->Measure(cell->Text()).Width : 0;
}

void Refuse(const char* call, const char* argument) {
  detail::Diagnose(std::string(call) + ": " + argument + " is nullptr; pass a live widget");
}

// Moves a span [v, v + size) back inside [low, high): first off the far edge, then off the near
// one, so a span longer than the room starts at its near edge.
std::int64_t KeepInside(std::int64_t v, std::int64_t size, std::int64_t low, std::int64_t high) {
  if (v + size > high) v = high - size;
  return v < low ? low : v;
}

// With fitting on, a window taller than its screen is cut to it; with fitting off, one cut by an
// earlier placement gets its rows' height back.
void FitHeight(OrvoMenuForm& window, const Rectangle& screen, bool fit) {
  if (fit)
    detail::MenuFormAccess::FitHeight(window, screen.Height);
  else
    detail::MenuFormAccess::Uncut(window);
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
  // Every name cell takes the widest name's width and the gap after it, so the shortcut cells
  // and submenu marks form one column clear of every name, and every separator spans the names
  // and that column. Until its first layout a name cell is exactly its text; from then on it is
  // a whole cell, gap included, and keeps its width, so a later layout of the same menu only
  // ever widens it. Names and shortcuts past their caps end in an ellipsis.
  int name_width = MIN_NAME_WIDTH;
  int shortcut_width = SHORTCUT_CELL.Width;
  for (auto& item : list) {
    if (!item || item->IsLine()) continue;
    const Label* name = item->GetNameLabel();
    const int width =
        name->AutoSize() ? std::min(name->Width(), MAX_NAME_WIDTH) + NAME_GAP : name->Width();
    name_width = std::max(name_width, std::min(width, MAX_NAME_WIDTH + NAME_GAP));
    shortcut_width = std::max(shortcut_width, ShortcutTextWidth(*item) + SHORTCUT_ROOM);
  }
  shortcut_width = std::min(shortcut_width, MAX_SHORTCUT_WIDTH);
  for (auto& item : list) {
    if (!item) continue;
    if (item->IsLine()) {
      item->GetLineLabel()->SetSize({name_width + shortcut_width, SEPARATOR_HEIGHT});
      continue;
    }
    Label* name = item->GetNameLabel();
    name->SetAutoSize(false);
    // The padding keeps the name, whole or cut short, off the shortcut column.
    name->SetPadding({0, 0, NAME_GAP, 0});
    name->SetSize({name_width, ROW_HEIGHT});
    item->GetShortcutLabel()->SetSize({shortcut_width, ROW_HEIGHT});
  }
}

void OrvoMenuManager::AddMenuItems2Panel(Panel* imge_pane, Panel* name_pane, MenuItemList& list) {
  if (!imge_pane) return Refuse("AddMenuItems2Panel", "imge_pane");
  if (!name_pane) return Refuse("AddMenuItems2Panel", "name_pane");
  RemovePreviousMenuItems(imge_pane, name_pane);
  MakeNamesEqualSized(list);
  // A long menu's columns are given thousands of labels: room for them all is made once.
  std::size_t rows = 0;
  std::size_t lines = 0;
  for (const auto& item : list)
    if (item) ++(item->IsLine() ? lines : rows);
  detail::ControlAccess::ReserveChildren(*imge_pane, imge_pane->Controls().Count() + rows);
  detail::ControlAccess::ReserveChildren(*name_pane,
                                         name_pane->Controls().Count() + 2 * rows + lines);
  // Running positions are 64-bit: however many rows a menu has, each sits at its true place.
  std::int64_t next_y = 0;
  for (auto& item : list) {
    if (!item) continue;
    const int y = detail::ClampToInt(next_y);
    if (item->IsLine()) {
      Label* line = item->GetLineLabel();
      line->SetLocation({SEPARATOR_INDENT, y});
      name_pane->Controls().Add(line);
      next_y += line->Height() + ENTRY_GAP;
      continue;
    }
    Label* name = item->GetNameLabel();
    item->GetImageLabel()->SetLocation({0, y});
    imge_pane->Controls().Add(item->GetImageLabel());
    name->SetLocation({0, y});
    name_pane->Controls().Add(name);
    item->GetShortcutLabel()->SetLocation({name->Width(), y});
    name_pane->Controls().Add(item->GetShortcutLabel());
    next_y += ROW_PITCH;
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
    h += ENTRY_GAP;
  }
  mncntrl->SetHeight(detail::ClampToInt(h));
  mncntrl->SetWidth(detail::ClampToInt(w));
}

// ---- Screen placement ------------------------------------------------------------------------
//
// Positions are worked out in 64 bits from the screen's own edges (its origin plus its size), so
// a label or screen anywhere in int's range places its menu without wrapping round.

void OrvoMenuManager::setFitToScreen(bool fit) { fit_to_screen = fit; }

bool OrvoMenuManager::fitToScreen() const { return fit_to_screen; }

void OrvoMenuManager::Prepare2ShowMenu(OrvoMenuForm* menu_form, Control* lbl) {
  if (!menu_form) return Refuse("Prepare2ShowMenu", "menu_form");
  if (!lbl) return Refuse("Prepare2ShowMenu", "lbl");
  // The corner inside the border: an invoking label is already sunken when it gets here.
  Prepare2ShowMenu(menu_form, lbl->PointToScreen({0, 0}), lbl->Size());
}

void OrvoMenuManager::Prepare2ShowMenu(OrvoMenuForm* menu_form, Point lbl_top_left,
                                       Kelmo::Size lbl_sz) {
  if (!menu_form) return Refuse("Prepare2ShowMenu", "menu_form");
  const Rectangle screen = Desktop::Current().ScreenOf(lbl_top_left);
  FitHeight(*menu_form, screen, fit_to_screen);
  menu_form->SetLocation(lbl_top_left);
  const std::int64_t left = menu_form->Left();
  const std::int64_t top = menu_form->Top();
  const std::int64_t below = top + lbl_sz.Height;
  const std::int64_t right = left + lbl_sz.Width;
  const std::int64_t height = menu_form->Height();
  const std::int64_t width = menu_form->Width();
  const std::int64_t screen_right = std::int64_t{screen.X} + screen.Width;
  const std::int64_t screen_bottom = std::int64_t{screen.Y} + screen.Height;

  // Reaching the screen's right or bottom edge exactly counts as not fitting.
  const bool fits_right = left + width < screen_right;
  const bool fits_below = below + height < screen_bottom;
  std::int64_t x = fits_right ? left : right - width;
  std::int64_t y = fits_below ? below : top - height;
  if (fit_to_screen) {
    x = KeepInside(x, width, screen.X, screen_right);
    y = KeepInside(y, height, screen.Y, screen_bottom);
  }
  menu_form->SetLocation({detail::ClampToInt(x), detail::ClampToInt(y)});
}

void OrvoMenuManager::Prepare2ShowSubMenu(OrvoMenuForm* menu_form, Control* lbl) {
  if (!menu_form) return Refuse("Prepare2ShowSubMenu", "menu_form");
  if (!lbl) return Refuse("Prepare2ShowSubMenu", "lbl");
  Control* parent = lbl->TopLevelControl();
  if (!parent) {
    detail::Diagnose(
        "Prepare2ShowSubMenu: the row label is in no window; a submenu is placed "
        "beside the window that shows its row");
    return;
  }
  // Level with the row as it shows, scrolled or not.
  const Point row = lbl->PointToScreen({0, 0});
  const Rectangle screen = Desktop::Current().ScreenOf(row);
  FitHeight(*menu_form, screen, fit_to_screen);
  const std::int64_t width = menu_form->Width();
  const std::int64_t rightward = std::int64_t{parent->Left()} - SUBMENU_OVERLAP + parent->Width();
  if (!fit_to_screen) {
    // No screen-edge check: the submenu always opens to the right.
    menu_form->SetLocation({detail::ClampToInt(rightward), row.Y});
    return;
  }

  // A submenu opens to the right while it fits there; one whose parent opened leftward keeps
  // going leftward while that fits, so a chain never folds back over itself. Ending on an edge
  // counts as inside.
  const std::int64_t leftward = std::int64_t{parent->Left()} + SUBMENU_OVERLAP - width;
  const std::int64_t screen_right = std::int64_t{screen.X} + screen.Width;
  const std::int64_t screen_bottom = std::int64_t{screen.Y} + screen.Height;
  const bool fits_right = rightward + width <= screen_right;
  const bool fits_left = leftward >= screen.X;
  const MenuInfo* parent_info = InfoOf(parent);
  const Form* grandparent = parent_info ? parent_info->GetParentMenuForm() : nullptr;
  const bool parent_went_left = grandparent && parent->Left() < grandparent->Left();
  std::int64_t x = 0;
  if (parent_went_left)
    x = fits_left || !fits_right ? leftward : rightward;
  else
    x = fits_right || !fits_left ? rightward : leftward;
  x = KeepInside(x, width, screen.X, screen_right);
  const std::int64_t y = KeepInside(row.Y, menu_form->Height(), screen.Y, screen_bottom);
  menu_form->SetLocation({detail::ClampToInt(x), detail::ClampToInt(y)});
}

}  // namespace Kelmo
