// Menus under the keyboard. Keys reach menu windows through Desktop::PressKey, front to back;
// only the innermost open menu window (the front-most one, which is the one shown last) acts on
// them, and it takes only the keys it knows, so that anything else (Tab, shortcuts with Ctrl or
// Alt, Left in a top-level menu, Right anywhere but on a submenu row) goes on to the host's
// windows.
//
// The keyboard moves the same highlight as the pointer, through the rows' own actions: a row
// highlighted by a key looks and records exactly as one under the pointer, and a window shows
// the highlight of whichever moved last. Opening and choosing go through the rows' actions too,
// so the submenu and closing signals and the closed reports are the pointer's.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kelmo/menu_manager.hpp"
#include "menu/row_actions.hpp"
#include "menu/row_window.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/text/access_keys.hpp"
#include "toolkit/text/utf8.hpp"
#include "window/menu_closing.hpp"

namespace Kelmo {
namespace {

using detail::RowActions;

// How far PageUp and PageDown move the highlight.
constexpr std::ptrdiff_t PAGE_ROWS = 10;

// The rows of a window the highlight can land on, in screen order.
struct Rows {
  std::vector<CustomMenuItem*> reachable;
  // Where the highlighted row sits among them: its index when reachable, else the index of the
  // first reachable row after it; std::nullopt when no row is highlighted.
  std::optional<std::size_t> at;
  bool on_row = false;  // the highlighted row itself is reachable
};

Rows RowsOf(OrvoMenuForm& window, MenuInfo& info) {
  Rows rows;
  CustomMenuItem* highlighted = info.GetHighlightedMenuItem();
  MenuItemList* list = info.GetCustomMenuItemList();
  if (list == nullptr) return rows;
  for (const auto& entry : *list) {
    if (!entry) continue;
    if (entry.get() == highlighted) rows.at = rows.reachable.size();
    if (!RowActions::Reachable(*entry, window)) continue;
    if (entry.get() == highlighted) rows.on_row = true;
    rows.reachable.push_back(entry.get());
  }
  return rows;
}

// ASCII letters match without regard to case, everything else exactly.
char32_t Folded(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

bool StartsWith(const std::string& name, char32_t character) {
  if (name.empty()) return false;
  std::size_t pos = 0;
  return Folded(detail::NextCodePoint(name, pos)) == Folded(character);
}

// The row a navigation key moves the highlight to, or nullptr for none.
CustomMenuItem* Target(const Rows& rows, const KeyEventArgs& key) {
  const auto& list = rows.reachable;
  if (list.empty()) return nullptr;
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(list.size());
  const bool none = !rows.at.has_value();
  // The rows just after and just before the highlighted one (-1 or count when there is none).
  const std::ptrdiff_t after =
      none ? 0 : static_cast<std::ptrdiff_t>(*rows.at) + (rows.on_row ? 1 : 0);
  const std::ptrdiff_t before = none ? count - 1 : static_cast<std::ptrdiff_t>(*rows.at) - 1;
  std::ptrdiff_t index = 0;
  switch (key.KeyCode) {
    case Key::Down:
      index = none ? 0 : (after < count ? after : 0);
      break;
    case Key::Up:
      index = before >= 0 ? before : count - 1;
      break;
    case Key::Home:
      index = 0;
      break;
    case Key::End:
      index = count - 1;
      break;
    case Key::PageDown:
      index = none ? 0 : std::min(after + PAGE_ROWS - 1, count - 1);
      break;
    case Key::PageUp:
      index = none ? count - 1 : std::max(before - PAGE_ROWS + 1, std::ptrdiff_t{0});
      break;
    case Key::Character:
      // The next row after the highlighted one whose name starts with the character, wrapping
      // round to the highlighted row itself last.
      for (std::ptrdiff_t step = 0; step < count; ++step) {
        CustomMenuItem* row = list[static_cast<std::size_t>((after + step) % count)];
        if (StartsWith(RowActions::DisplayedName(*row), key.Character)) return row;
      }
      return nullptr;
    default:
      return nullptr;
  }
  return list[static_cast<std::size_t>(std::clamp(index, std::ptrdiff_t{0}, count - 1))];
}

// The rows among `rows` whose access key is `character`.
std::vector<CustomMenuItem*> WithAccessKey(const Rows& rows, char32_t character) {
  std::vector<CustomMenuItem*> found;
  for (CustomMenuItem* row : rows.reachable) {
    const detail::AccessKeyText name = detail::ParseAccessKeys(row->GetNameLabel()->Text());
    if (name.key_index && detail::SameAccessKey(name.key, character)) found.push_back(row);
  }
  return found;
}

// The first of `candidates` after the highlighted row, wrapping round.
CustomMenuItem* NextOf(const Rows& rows, const std::vector<CustomMenuItem*>& candidates) {
  const std::size_t after = !rows.at ? 0 : *rows.at + (rows.on_row ? 1 : 0);
  for (std::size_t step = 0; step < rows.reachable.size(); ++step) {
    CustomMenuItem* row = rows.reachable[(after + step) % rows.reachable.size()];
    if (std::find(candidates.begin(), candidates.end(), row) != candidates.end()) return row;
  }
  return nullptr;
}

}  // namespace

OrvoMenuForm* OrvoMenuManager::InnermostMenuWindow() const {
  for (Form* window : Desktop::Current().VisibleWindows()) {
    auto* menu = dynamic_cast<OrvoMenuForm*>(window);
    if (menu != nullptr && InfoOf(menu) != nullptr) return menu;
  }
  return nullptr;
}

void OrvoMenuManager::Menu_KeyDown(Control* sender, const KeyEventArgs& e) {
  auto* window = dynamic_cast<OrvoMenuForm*>(sender);
  if (window == nullptr || e.Handled || e.Ctrl || e.Alt || window != InnermostMenuWindow()) return;
  // Held: a closing listener may replace the window's Tag, or a host destroy its own window.
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(window);
  if (!info) return;
  CustomMenuItem* highlighted = info->GetHighlightedMenuItem();
  if (highlighted != nullptr && !RowActions::Reachable(*highlighted, *window))
    highlighted = nullptr;
  const bool top_level = info->GetParentMenuForm() == nullptr;

  // Keys a menu leaves to others: a menu bar moves to the neighbouring menu on these. Right
  // opens a submenu only from its highlighted row; with none highlighted (an empty menu, or all
  // rows disabled) it has nothing to open.
  if ((e.KeyCode == Key::Left && top_level) ||
      (e.KeyCode == Key::Right &&
       (highlighted == nullptr || !RowActions::OpensSubMenu(*highlighted))))
    return;
  switch (e.KeyCode) {
    case Key::Down:
    case Key::Up:
    case Key::Home:
    case Key::End:
    case Key::PageDown:
    case Key::PageUp:
    case Key::Character:
    case Key::Enter:
    case Key::Space:
    case Key::Right:
    case Key::Left:
    case Key::Escape:
      break;
    default:
      return;
  }
  e.Handled = true;
  window->DisableTimer();

  switch (e.KeyCode) {
    case Key::Enter:
    case Key::Space:
    case Key::Right:
      if (highlighted != nullptr) Choose(*window, info, *highlighted);
      break;
    case Key::Left:
      CloseSubMenuByKey(*window, *info);
      break;
    case Key::Escape:
      if (top_level) {
        const detail::ControlRef alive(window);
        detail::CloseFor(CloseReason::Escape, [&] {
          RemoveOpenOrvoMenuForms();
          if (alive.Get() != nullptr) window->Hide();
        });
      } else {
        CloseSubMenuByKey(*window, *info);
      }
      break;
    default: {
      const Rows rows = RowsOf(*window, *info);
      // An access key chooses its row when no other row has it, and moves among the rows that
      // share it; a character that is no row's access key is type-ahead.
      if (e.KeyCode == Key::Character && access_keys) {
        const std::vector<CustomMenuItem*> keyed = WithAccessKey(rows, e.Character);
        if (keyed.size() == 1) {
          Choose(*window, info, *keyed.front());
          break;
        }
        if (CustomMenuItem* next = NextOf(rows, keyed)) {
          MoveHighlightByKey(*window, *info, *next);
          break;
        }
      }
      if (CustomMenuItem* target = Target(rows, e)) MoveHighlightByKey(*window, *info, *target);
      break;
    }
  }
}

void OrvoMenuManager::HighlightFirstRow(const Label* invoker) {
  const auto found = menuform_store.find(invoker);
  if (found == menuform_store.end() || !found->second->Visible()) return;
  OrvoMenuForm& window = *found->second;
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(&window);
  if (!info) return;
  window.DisableTimer();
  const Rows rows = RowsOf(window, *info);
  if (!rows.reachable.empty()) MoveHighlightByKey(window, *info, *rows.reachable.front());
}

void OrvoMenuManager::MoveHighlightByKey(OrvoMenuForm& window, MenuInfo& info,
                                         CustomMenuItem& target) {
  CustomMenuItem* before = info.GetHighlightedMenuItem();
  if (before == &target) return;
  // Moving off a submenu row takes its open submenu away; moving onto one opens nothing yet.
  if (before != nullptr && RowActions::OpensSubMenu(*before)) {
    const auto found = menuform_store.find(before->GetNameLabel());
    if (found != menuform_store.end()) {
      OrvoMenuForm* submenu = found->second.get();
      if (MenuInfo* sub_info = InfoOf(submenu);
          sub_info && sub_info->GetParentMenuForm() == &window)
        submenu->Hide();  // with whatever it has open
      if (info.GetSubMenuForm() == submenu) info.SetSubMenuForm(nullptr);
    }
  }
  RowActions::Highlight(target, window, info);
}

// Right, Enter and Space on a submenu row open its submenu with the first row highlighted, and
// the keys go there; on a command row Enter and Space do what a click does, then every open menu
// closes.
void OrvoMenuManager::Choose(OrvoMenuForm& window, const std::shared_ptr<MenuInfo>& info,
                             CustomMenuItem& row) {
  if (!RowActions::OpensSubMenu(row)) {
    detail::CloseFor(CloseReason::ItemClicked, [&] {
      RemoveOpenOrvoMenuForms();
      RowActions::Activate(row, window, *info);
    });
    return;
  }
  // The submenu signal opens the submenu of the selected row: make sure that is this one.
  RowActions::Highlight(row, window, *info);
  RowActions::Activate(row, window, *info);
  const auto found = menuform_store.find(row.GetNameLabel());
  if (found == menuform_store.end()) return;
  OrvoMenuForm* submenu = found->second.get();
  const std::shared_ptr<MenuInfo> sub_info = detail::MenuInfoOf(submenu);
  if (!submenu->Visible() || !sub_info || sub_info->GetParentMenuForm() != &window) return;
  // The keyboard is in the submenu from now on, as the pointer would be.
  submenu->DisableTimer();
  const Rows rows = RowsOf(*submenu, *sub_info);
  if (!rows.reachable.empty()) MoveHighlightByKey(*submenu, *sub_info, *rows.reachable.front());
}

// Left and Escape in a submenu close it and whatever it has open; the keys go back to its
// parent, where the row that opened it is highlighted.
void OrvoMenuManager::CloseSubMenuByKey(OrvoMenuForm& window, MenuInfo& info) {
  auto* parent = dynamic_cast<OrvoMenuForm*>(info.GetParentMenuForm());
  window.Hide();  // with whatever it has open
  const std::shared_ptr<MenuInfo> parent_info = detail::MenuInfoOf(parent);
  if (!parent_info) return;
  if (parent_info->GetSubMenuForm() == &window) parent_info->SetSubMenuForm(nullptr);
  const auto opener =
      std::find_if(menuform_store.begin(), menuform_store.end(),
                   [&](const auto& entry) { return entry.second.get() == &window; });
  if (opener == menuform_store.end()) return;
  MenuItemList* list = parent_info->GetCustomMenuItemList();
  if (list == nullptr) return;
  for (const auto& entry : *list) {
    if (entry && !entry->IsLine() && entry->GetNameLabel() == opener->first &&
        RowActions::Reachable(*entry, *parent)) {
      RowActions::Highlight(*entry, *parent, *parent_info);
      return;
    }
  }
}

// A window shown shows no highlight but the pointer's: one that the keyboard left on a row when
// the window last closed goes. (One under the resting pointer stays, as it would have anyway.)
void OrvoMenuManager::DropKeyboardHighlight(OrvoMenuForm& window) {
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(&window);
  CustomMenuItem* row = info ? info->GetHighlightedMenuItem() : nullptr;
  if (row == nullptr) return;
  const Control* hovered = Desktop::Current().Hovered();
  if (hovered != nullptr && (hovered == row->GetImageLabel() || hovered == row->GetNameLabel() ||
                             hovered == row->GetShortcutLabel()))
    return;
  RowActions::ClearHighlight(*row, *info);
}

}  // namespace Kelmo
