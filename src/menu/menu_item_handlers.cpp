// What a row does: its actions (highlight, clear, select, activate), which the pointer and the
// keyboard share, and the pointer handlers that call them, with the edge bands its cells tell
// the window's edge watch about.
//
// Every handler starts from the label that raised the event and finds the window showing it and
// that window's MenuInfo; a label in no window, or in a window without a record, makes the
// handler do nothing. A row knows its own labels, so telling which row a label belongs to, or
// whether two labels share a row, costs the same in a menu of any length. Rows never call the
// manager: they hide windows themselves, and ask for the rest through two signals on the window
// (Enabled false then true to close, TabIndex toggled between 2 and 1 to open the selected row's
// submenu), whose listeners run inside the setters.
#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "kelmo/desktop.hpp"
#include "kelmo/menu_item.hpp"
#include "menu/marked_rows.hpp"
#include "menu/row_actions.hpp"
#include "menu/row_window.hpp"
#include "menu/trim.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/text/access_keys.hpp"
#include "window/edge_watch.hpp"
#include "window/menu_closing.hpp"
#include "window/menu_metrics.hpp"
#include "window/menu_scroll.hpp"
#include "window/submenu_aim.hpp"

namespace Kelmo {
namespace {

using namespace detail::metrics;

// The two tab index values the submenu signal alternates between.
constexpr int SUBMENU_SIGNAL_HIGH = 2;
constexpr int SUBMENU_SIGNAL_LOW = 1;

// Whether a move at `y` in `lbl` was in the top band of the menu's first entry or the bottom
// band of its last one, as the rows show: in a scrolled window only a row whose edge shows on the
// window's own edge counts, not one scrolled out under a strip.
detail::Band AtVerticalEdge(const Control& lbl, const Control& window, int y) {
  const Control& column = *lbl.Parent();
  const int column_top = detail::OriginInRoot(column).Y;
  const int shown_top = detail::OriginInRoot(lbl).Y;
  const int shown_bottom = shown_top + lbl.Height();
  if (y < VERTICAL_BAND && shown_top >= column_top && shown_top - FRAME < FIRST_ENTRY_TOP)
    return detail::Band::Top;
  if (y > lbl.Height() - VERTICAL_BAND - 1 && shown_bottom <= column_top + column.Height() &&
      shown_bottom - FRAME > window.Height() - LAST_ENTRY_MARGIN)
    return detail::Band::Bottom;
  return detail::Band::None;
}

// Where a row label is shown: the label, its menu window and that window's record.
struct RowPlace {
  Label* label = nullptr;
  OrvoMenuForm* window = nullptr;
  std::shared_ptr<MenuInfo> info;  // held, so a handler may replace the window's Tag safely
};

std::optional<RowPlace> PlaceOf(Control* sender) {
  auto* lbl = dynamic_cast<Label*>(sender);
  OrvoMenuForm* window = detail::WindowOfRowLabel(lbl);
  std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(window);
  if (!info) return std::nullopt;
  return RowPlace{lbl, window, std::move(info)};
}

// The row of `info`'s list whose name label is `name`, when `window` shows it; else nullptr.
CustomMenuItem* RowNamed(const Label* name, MenuInfo& info, const OrvoMenuForm& window) {
  MenuItemList* list = info.GetCustomMenuItemList();
  if (name == nullptr || list == nullptr || detail::WindowOfRowLabel(name) != &window)
    return nullptr;
  for (const auto& item : *list)
    if (item && !item->IsLine() && item->GetNameLabel() == name) return item.get();
  return nullptr;
}

}  // namespace

// --- Finding rows ----------------------------------------------------------------------------

bool CustomMenuItem::OwnsLabel(const Control* lbl) const {
  return lbl != nullptr &&
         (lbl == image_label.get() || lbl == name_label.get() || lbl == shortcut_label.get());
}

Label* CustomMenuItem::GetNameMenuLabel(Label* lbl) {
  return OwnsLabel(lbl) ? name_label.get() : nullptr;
}

bool CustomMenuItem::BelongsToSameCMI(Label* lbl1, Label* lbl2) {
  return OwnsLabel(lbl1) && OwnsLabel(lbl2);
}

Label& CustomMenuItem::SwappingCell() { return opens_submenu ? *shortcut_label : *image_label; }

// --- Row actions -----------------------------------------------------------------------------

void CustomMenuItem::Highlight(MenuInfo& info) {
  CustomMenuItem* before = info.GetHighlightedMenuItem();
  if (before != nullptr && before != this) before->ClearHighlight(info);
  for (Label* lbl : {image_label.get(), name_label.get(), shortcut_label.get()})
    lbl->SetBackColor(highlight_colour);
  detail::ShowRowImage(SwappingCell(), selcted_index);
  info.SetHighlightedMenuItem(this);
}

void CustomMenuItem::ClearHighlight(MenuInfo& info) {
  for (Label* lbl : {image_label.get(), name_label.get(), shortcut_label.get()})
    lbl->SetBackColor(Color::Transparent());
  detail::ShowRowImage(SwappingCell(), base_index);
  if (info.GetHighlightedMenuItem() == this) info.SetHighlightedMenuItem(nullptr);
}

void CustomMenuItem::Select(OrvoMenuForm& window, MenuInfo& info) {
  info.SetLastAction(ENTERED);
  info.SetSelectedMenuItemName(detail::TrimWhiteSpace(name_label->Text()));
  info.SetSelectedMenuLabel(name_label.get());
  window.DisableTimer();
}

void CustomMenuItem::Activate(OrvoMenuForm& window, MenuInfo& info) {
  if (opens_submenu) {
    // The manager opens the submenu of the selected row when the tab index changes.
    window.SetTabIndex(window.TabIndex() != SUBMENU_SIGNAL_HIGH ? SUBMENU_SIGNAL_HIGH
                                                                : SUBMENU_SIGNAL_LOW);
    return;
  }
  info.SetLastAction(CLICKED);
  // A check row toggles and a radio row is checked before anything closes, so the callback
  // already reads the new state.
  if (mark_cell != nullptr)
    if (MenuItemList* rows = info.GetCustomMenuItemList())
      detail::MarkedRows::SetChecked(
          *rows, *this, mark_cell->Mark() == detail::RowMark::Radio || !mark_cell->Checked());
  // The callback comes last and may do anything to the menus (show, rename, add, even throw), so
  // everything it receives is copied before the signal gives control to listeners.
  const MyDelegateFunction callback = mcbf;
  const std::string reported_menu = menu_name;
  const auto* tag_name = std::any_cast<std::string>(&name_label->Tag());
  const std::string reported_item =
      tag_name != nullptr ? *tag_name : detail::TrimWhiteSpace(name_label->Text());

  // A choice closes the whole chain, from the top-level window down. The menus closed are
  // reported once the callback has returned.
  detail::CloseFor(CloseReason::ItemClicked, [&] {
    detail::HideChain(window);

    // A listener of the closing signal may destroy a window its host owns.
    const detail::ControlRef alive(&window);
    window.SetEnabled(false);
    if (alive.Get() != nullptr) window.SetEnabled(true);

    if (callback) callback(reported_menu, reported_item);
  });
}

// Moving between the labels of one row leaves and re-enters it; only another row closes the
// submenu that the window has open, or opens this row's own. A row the pointer only crosses on
// its way to the open submenu highlights at once but acts once the pointer rests in it.
void CustomMenuItem::Enter(OrvoMenuForm& window, MenuInfo& info, bool from_another_row) {
  Highlight(info);
  Select(window, info);
  detail::SubmenuAim::Arrived(window);
  LightTrail(window);
  if (!from_another_row) return;
  const bool crossing = detail::SubmenuAim::Hold(window, *name_label, [this](OrvoMenuForm& w) {
    // Acts only if the pointer still rests here with the row highlighted.
    const std::shared_ptr<MenuInfo> now = detail::MenuInfoOf(&w);
    if (now && now->GetHighlightedMenuItem() == this && OwnsLabel(Desktop::Current().Hovered()))
      ActOnEntry(w, *now);
  });
  if (!crossing) ActOnEntry(window, info);
}

// A submenu row opens its submenu (the one another row has open hides first); a command row
// closes the submenu the window has open.
void CustomMenuItem::ActOnEntry(OrvoMenuForm& window, MenuInfo& info) {
  if (opens_submenu) {
    Activate(window, info);
  } else if (Form* submenu = info.GetSubMenuForm()) {
    submenu->Hide();
    info.SetSubMenuForm(nullptr);
  }
}

// --- Pointer handlers ------------------------------------------------------------------------

void CustomMenuItem::Lbl_Enter(Control* sender, const EventArgs& /*e*/) {
  const std::optional<RowPlace> place = PlaceOf(sender);
  if (!place) return;
  Enter(*place->window, *place->info,
        !BelongsToSameCMI(place->label, place->info->GetLastVisitedLabel()));
}

// A submenu row whose submenu is open stays highlighted as the pointer leaves it: the open chain
// shows a lit trail. Whether leaving closes anything is the window's edge watch's to say, once
// the journey toward the open submenu, if this starts one, is under way.
void CustomMenuItem::Lbl_Leave(Control* sender, const EventArgs& /*e*/) {
  const std::optional<RowPlace> place = PlaceOf(sender);
  if (!place) return;
  MenuInfo& info = *place->info;
  info.SetLastAction(LEFT);
  info.SetLastVisitedLabel(place->label);
  Form* submenu = info.GetSubMenuForm();
  const bool submenu_open =
      opens_submenu && submenu != nullptr && detail::OpenParentOf(*submenu) == place->window;
  const std::shared_ptr<MenuInfo> sub_info = submenu_open ? detail::MenuInfoOf(submenu) : nullptr;
  if (sub_info == nullptr || sub_info->GetOpeningLabel() != name_label.get()) ClearHighlight(info);

  // Moving between the row's own cells is not leaving the row.
  const Desktop& desktop = Desktop::Current();
  if (!OwnsLabel(desktop.ControlAt(desktop.PointerPosition()))) {
    detail::SubmenuAim::RowLeft(*name_label);
    if (submenu_open) {
      // The submenu waited while the pointer rested on its row; from here it counts its own
      // seconds again, until the pointer reaches it.
      if (auto* window = dynamic_cast<OrvoMenuForm*>(submenu))
        detail::MenuFormAccess::RestartAutoHide(*window);
      detail::SubmenuAim::Start(*place->window, *submenu);
    }
  }
  detail::EdgeWatch::PartLeft(*place->window);
}

// The pointer arrived in `window`: the rows that opened it and the windows above it light up
// again where rows crossed on the way took the highlight.
void CustomMenuItem::LightTrail(OrvoMenuForm& window) {
  std::size_t steps = Desktop::Current().VisibleWindows().size();
  for (Form* below = &window; below != nullptr && steps > 0; --steps) {
    const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(below);
    auto* above = dynamic_cast<OrvoMenuForm*>(info ? detail::OpenParentOf(*below) : nullptr);
    const std::shared_ptr<MenuInfo> above_info = detail::MenuInfoOf(above);
    if (above_info == nullptr || above_info->GetSubMenuForm() != below) return;
    CustomMenuItem* opener = RowNamed(info->GetOpeningLabel(), *above_info, *above);
    if (opener == nullptr) return;
    if (above_info->GetHighlightedMenuItem() != opener) opener->Highlight(*above_info);
    below = above;
  }
}

void CustomMenuItem::Lbl_Click(Control* sender, const EventArgs& /*e*/) {
  const std::optional<RowPlace> place = PlaceOf(sender);
  if (!place) return;
  Activate(*place->window, *place->info);
}

// Each move tells the window which of its edge bands the pointer is in, tested in a fixed order:
// the cell's own side band first (only the icon cell has a left band, only a command row's
// shortcut cell a right band), then the menu's top and bottom bands. Leaving a command row
// across any of them but the left one leaves the whole cascade; a submenu row's bands, and the
// left one, close only the row's own window.
//
// A window shows the highlight of whichever of pointer and keyboard moved last: a pointer moving
// on a row whose highlight the keyboard took away takes it back, as if arriving from another row.
void CustomMenuItem::Lbl_Move(Control* sender, const MouseEventArgs& e, SideBand side) {
  OrvoMenuForm* window = detail::WindowOfRowLabel(sender);
  if (window == nullptr) return;
  if (opens_submenu) detail::SubmenuAim::NoteSubMenuRowMove();
  detail::SubmenuAim::MovedIn(*window, *name_label);
  if (const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(window);
      info && info->GetHighlightedMenuItem() != this) {
    Enter(*window, *info, true);
    // Opening a submenu may have moved or hidden things; the band below still describes this
    // move, which is all it ever records.
  }
  const detail::BandCloses cascade =
      opens_submenu ? detail::BandCloses::Window : detail::BandCloses::WindowAndParent;
  if (side == SideBand::Left && e.X < LEFT_BAND)
    return detail::EdgeWatch::Note(*window, detail::Band::Left);
  if (side == SideBand::Right && e.X > sender->Width() - RIGHT_BAND - 1)
    return detail::EdgeWatch::Note(*window, detail::Band::Right, cascade);
  detail::EdgeWatch::Note(*window, AtVerticalEdge(*sender, *window, e.Y), cascade);
}

// --- The keyboard's way to the row actions ----------------------------------------------------

namespace detail {

bool RowActions::OpensSubMenu(const CustomMenuItem& item) { return item.opens_submenu; }

bool RowActions::Reachable(CustomMenuItem& item, const OrvoMenuForm& window) {
  return !item.is_line && item.name_label->Enabled() &&
         WindowOfRowLabel(item.name_label.get()) == &window;
}

std::string RowActions::DisplayedName(CustomMenuItem& item) {
  if (item.is_line) return {};
  const std::string& text = item.name_label->Text();
  return TrimWhiteSpace(item.name_label->UseMnemonic() ? ParseAccessKeys(text).shown : text);
}

void RowActions::Highlight(CustomMenuItem& item, OrvoMenuForm& window, MenuInfo& info) {
  item.Highlight(info);
  item.Select(window, info);
  if (MenuScroll* scroll = MenuFormAccess::Scroll(window)) scroll->ScrollIntoView(*item.name_label);
}

BandCloses RowActions::ClosesAcrossEdge(OrvoMenuForm& window, MenuEdge edge) {
  const std::shared_ptr<MenuInfo> info = MenuInfoOf(&window);
  MenuItemList* list = info ? info->GetCustomMenuItemList() : nullptr;
  if (list == nullptr) return BandCloses::Window;
  // The entry at that edge of the menu, among those this window shows.
  const auto shown = [&](const std::unique_ptr<CustomMenuItem>& item) {
    if (item == nullptr) return false;
    const Label* lbl = item->is_line ? item->line_label.get() : item->name_label.get();
    return WindowOfRowLabel(lbl) == &window;
  };
  const CustomMenuItem* entry = nullptr;
  if (edge == MenuEdge::Top) {
    const auto found = std::find_if(list->begin(), list->end(), shown);
    if (found != list->end()) entry = found->get();
  } else {
    const auto found = std::find_if(list->rbegin(), list->rend(), shown);
    if (found != list->rend()) entry = found->get();
  }
  // A separator there, like a submenu row, closes the window alone.
  return entry != nullptr && !entry->is_line && !entry->opens_submenu ? BandCloses::WindowAndParent
                                                                      : BandCloses::Window;
}

void RowActions::ClearHighlight(CustomMenuItem& item, MenuInfo& info) { item.ClearHighlight(info); }

void RowActions::Activate(CustomMenuItem& item, OrvoMenuForm& window, MenuInfo& info) {
  item.Activate(window, info);
}

}  // namespace detail
}  // namespace Kelmo
