// What a row does under the pointer: highlight, selection, submenus, edge closing and clicks.
//
// Every handler starts from the label that raised the event and walks up to the window showing
// it and that window's MenuInfo. A label in no window, or a window without a record, makes the
// handler do nothing. Rows never call the manager: they hide windows themselves, and ask for the
// rest through two signals on the window (Enabled false then true to close, TabIndex toggled
// between 2 and 1 to open the selected row's submenu), whose listeners run inside the setters.
#include <any>
#include <string>

#include "kelmo/menu_item.hpp"
#include "menu/row_window.hpp"
#include "menu/trim.hpp"
#include "toolkit/control_access.hpp"

namespace Kelmo {
namespace {

// Columns of the icon cell from which leaving counts as leaving across the left edge.
constexpr int LEFT_BAND = 4;
// Columns of a command row's shortcut cell from which leaving counts as leaving to the right.
constexpr int RIGHT_BAND = 7;
// Rows of a cell from which leaving counts as leaving across the top or bottom edge.
constexpr int VERTICAL_BAND = 2;
// Only the first entry of a menu starts above this, and only its last row ends below
// window height minus this.
constexpr int FIRST_ENTRY_TOP = 2;
constexpr int LAST_ENTRY_MARGIN = 6;
// The two tab index values the submenu signal alternates between.
constexpr int SUBMENU_SIGNAL_HIGH = 2;
constexpr int SUBMENU_SIGNAL_LOW = 1;

enum class VerticalEdge { None, Top, Bottom };

// Whether a move at `y` in `lbl` was in the top band of the menu's first entry or the bottom
// band of its last one.
VerticalEdge AtVerticalEdge(const Control& lbl, const Control& window, int y) {
  if (y < VERTICAL_BAND && lbl.Top() < FIRST_ENTRY_TOP) return VerticalEdge::Top;
  if (y > lbl.Height() - VERTICAL_BAND - 1 &&
      lbl.Bounds().Bottom() > window.Height() - LAST_ENTRY_MARGIN)
    return VerticalEdge::Bottom;
  return VerticalEdge::None;
}

void SetRowBackColor(Label& image, Label& name, Label& shortcut, Color colour) {
  image.SetBackColor(colour);
  name.SetBackColor(colour);
  shortcut.SetBackColor(colour);
}

bool OwnsLabel(CustomMenuItem& item, const Label* lbl) {
  return item.GetImageLabel() == lbl || item.GetNameLabel() == lbl ||
         item.GetShortcutLabel() == lbl;
}

enum class ParentToo { No, Yes };

// Leaving a row across the menu's edge: the window hides (and its parent, when the pointer has
// left the whole cascade), and a top-level window's invoking label turns flat. No signal is sent,
// so the window stays in the manager's open list.
void CloseAcrossEdge(OrvoMenuForm& window, MenuInfo& info, ParentToo parent_too) {
  window.Hide();
  if (parent_too == ParentToo::Yes)
    if (Form* parent = info.GetParentMenuForm()) parent->Hide();
  if (Label* invoker = info.GetInovokedByLabel()) {
    invoker->SetBorderStyle(BorderStyle::None);
    info.SetInovokedByLabel(nullptr);
  }
}

// Records the row owning `lbl` as the window's selection: its trimmed name and its name label.
void RecordSelection(MenuInfo& info, Label* name_lbl) {
  if (name_lbl == nullptr) return;
  info.SetSelectedMenuItemName(detail::TrimWhiteSpace(name_lbl->Text()));
  info.SetSelectedMenuLabel(name_lbl);
}

}  // namespace

// --- Helpers ---------------------------------------------------------------------------------

Label* CustomMenuItem::GetNameMenuLabel(Label* lbl) {
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(detail::WindowOfRowLabel(lbl));
  if (!info || info->GetCustomMenuItemList() == nullptr) return nullptr;
  for (const auto& item : *info->GetCustomMenuItemList()) {
    if (!item || item->IsLine()) continue;
    if (OwnsLabel(*item, lbl)) return item->GetNameLabel();
  }
  return nullptr;
}

bool CustomMenuItem::BelongsToSameCMI(Label* lbl1, Label* lbl2) {
  if (lbl2 == nullptr) return false;
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(detail::WindowOfRowLabel(lbl1));
  if (!info || info->GetCustomMenuItemList() == nullptr) return false;
  for (const auto& item : *info->GetCustomMenuItemList()) {
    if (!item || item->IsLine()) continue;
    if (OwnsLabel(*item, lbl1) && OwnsLabel(*item, lbl2)) return true;
  }
  return false;
}

// --- Entering --------------------------------------------------------------------------------

void CustomMenuItem::Lbl_Enter(Control* sender, const EventArgs& /*e*/) {
  auto* lbl = dynamic_cast<Label*>(sender);
  OrvoMenuForm* window = detail::WindowOfRowLabel(lbl);
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(window);
  if (!info) return;

  info->SetLastAction(ENTERED);
  SetRowBackColor(*image_label, *name_label, *shortcut_label, highlight_colour);
  detail::ShowRowImage(*image_label, selcted_index);
  RecordSelection(*info, GetNameMenuLabel(lbl));
  window->DisableTimer();

  // Moving between the labels of one row leaves and re-enters; only another row closes the
  // submenu that the window has open.
  if (!BelongsToSameCMI(lbl, info->GetLastVisitedLabel())) {
    if (Form* submenu = info->GetSubMenuForm()) {
      submenu->Hide();
      info->SetSubMenuForm(nullptr);
    }
  }
}

void CustomMenuItem::Lbl_Menu_Enter(Control* sender, const EventArgs& /*e*/) {
  auto* lbl = dynamic_cast<Label*>(sender);
  OrvoMenuForm* window = detail::WindowOfRowLabel(lbl);
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(window);
  if (!info) return;

  SetRowBackColor(*image_label, *name_label, *shortcut_label, highlight_colour);
  detail::ShowRowImage(*shortcut_label, selcted_index);
  info->SetLastAction(ENTERED);
  RecordSelection(*info, GetNameMenuLabel(lbl));
  window->DisableTimer();

  // The manager opens the submenu of the selected row, recorded just above, when the tab index
  // changes. Within the same row the submenu is already open and is left alone.
  if (!BelongsToSameCMI(lbl, info->GetLastVisitedLabel())) {
    window->SetTabIndex(window->TabIndex() != SUBMENU_SIGNAL_HIGH ? SUBMENU_SIGNAL_HIGH
                                                                  : SUBMENU_SIGNAL_LOW);
  }
}

// --- Leaving ---------------------------------------------------------------------------------

// Leaving across an edge band hides the window; across the right, top or bottom band it also
// hides the parent, since the pointer has then left the whole cascade. No signal is sent.
void CustomMenuItem::Lbl_Leave(Control* sender, const EventArgs& /*e*/) {
  auto* lbl = dynamic_cast<Label*>(sender);
  OrvoMenuForm* window = detail::WindowOfRowLabel(lbl);
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(window);
  if (!info) return;

  info->SetLastAction(LEFT);
  info->SetLastVisitedLabel(lbl);
  SetRowBackColor(*image_label, *name_label, *shortcut_label, Color::Transparent());
  detail::ShowRowImage(*image_label, base_index);

  if (!(Lt || Rt || Tp || Bm)) return;
  CloseAcrossEdge(*window, *info, Rt || Tp || Bm ? ParentToo::Yes : ParentToo::No);
}

// A submenu row never reads Rt: moving right off it leads into its own submenu.
void CustomMenuItem::Lbl_Menu_Leave(Control* sender, const EventArgs& /*e*/) {
  auto* lbl = dynamic_cast<Label*>(sender);
  OrvoMenuForm* window = detail::WindowOfRowLabel(lbl);
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(window);
  if (!info) return;

  SetRowBackColor(*image_label, *name_label, *shortcut_label, Color::Transparent());
  detail::ShowRowImage(*shortcut_label, base_index);
  info->SetLastAction(LEFT);
  info->SetLastVisitedLabel(lbl);

  if (!(Lt || Tp || Bm)) return;
  CloseAcrossEdge(*window, *info, ParentToo::No);
}

// --- Clicking --------------------------------------------------------------------------------

void CustomMenuItem::Lbl_Click(Control* sender, const EventArgs& /*e*/) {
  auto* lbl = dynamic_cast<Label*>(sender);
  OrvoMenuForm* window = detail::WindowOfRowLabel(lbl);
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(window);
  if (!info) return;

  info->SetLastAction(CLICKED);
  // The callback comes last and may do anything to the menus (show, rename, add, even throw), so
  // everything it receives is copied before the signal gives control to listeners.
  const MyDelegateFunction callback = mcbf;
  const std::string reported_menu = menu_name;
  const auto* tag_name = std::any_cast<std::string>(&name_label->Tag());
  const std::string reported_item =
      tag_name != nullptr ? *tag_name : detail::TrimWhiteSpace(name_label->Text());

  window->Hide();
  if (Form* parent = info->GetParentMenuForm()) parent->Hide();

  // A listener of the closing signal may destroy a window its host owns.
  const detail::ControlRef alive(window);
  window->SetEnabled(false);
  if (alive.Get() != nullptr) window->SetEnabled(true);

  if (callback) callback(reported_menu, reported_item);
}

// --- Moving ----------------------------------------------------------------------------------
// Each move rewrites the row's edge flags, at most one of them set, tested in a fixed order: the
// cell's own side band first (only the icon cell has a left band, only a command row's shortcut
// cell a right band), then the menu's top and bottom bands.

void CustomMenuItem::UpdateEdgeFlags(Control* sender, const MouseEventArgs& e, SideBand band) {
  const OrvoMenuForm* window = detail::WindowOfRowLabel(sender);
  if (window == nullptr) return;
  Lt = Rt = Tp = Bm = false;
  if (band == SideBand::Left && e.X < LEFT_BAND) {
    Lt = true;
    return;
  }
  if (band == SideBand::Right && e.X > sender->Width() - RIGHT_BAND - 1) {
    Rt = true;
    return;
  }
  const VerticalEdge edge = AtVerticalEdge(*sender, *window, e.Y);
  Tp = edge == VerticalEdge::Top;
  Bm = edge == VerticalEdge::Bottom;
}

void CustomMenuItem::LblImg_Move(Control* sender, const MouseEventArgs& e) {
  UpdateEdgeFlags(sender, e, SideBand::Left);
}

void CustomMenuItem::LblName_Move(Control* sender, const MouseEventArgs& e) {
  UpdateEdgeFlags(sender, e, SideBand::None);
}

void CustomMenuItem::LblShrtCt_Move(Control* sender, const MouseEventArgs& e) {
  UpdateEdgeFlags(sender, e, SideBand::Right);
}

// A submenu row's right cell has no right band: moving right off it leads into its submenu.
void CustomMenuItem::LblExpand_Move(Control* sender, const MouseEventArgs& e) {
  UpdateEdgeFlags(sender, e, SideBand::None);
}

}  // namespace Kelmo
