// The menu bar: title labels that open their menus through the manager, follow the pointer
// along the bar while a menu is open, and answer Left, Right and Alt with an access key.
//
// The bar adds no way of showing menus of its own: every title opens its menu with showMenu from
// its label, so the label sinks, the window is cached and placed, and the menu closes, exactly as
// for any invoking label. Which of its menus is open the bar reads from the manager each time
// (the menus close by many paths it never hears of).
#include "kelmo/menu_bar.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "kelmo/menu_manager.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/diagnostics.hpp"
#include "toolkit/text/access_keys.hpp"

namespace Kelmo {
namespace {

constexpr int BAR_HEIGHT = 24;
// Titles sit one pixel in from the bar's top and bottom, two from its left, with this much room
// on each side of their text.
constexpr int TITLE_INSET = 1;
constexpr int FIRST_TITLE_LEFT = 2;
constexpr int TITLE_PADDING = 7;

}  // namespace

struct MenuBar::AncestorWatch {
  detail::ControlRef ancestor;  // expires with the ancestor, whose events then need no removing
  int handler = 0;
};

MenuBar::MenuBar() {
  SetBackColor(SystemColors::Control());
  SetHeight(BAR_HEIGHT);
  SetDock(DockStyle::Top);
  OrvoMenuManager::getInstance().menu_bars.push_back(this);
}

MenuBar::~MenuBar() {
  OrvoMenuManager& manager = OrvoMenuManager::getInstance();
  std::erase(manager.menu_bars, this);
  for (const Title& title : m_titles) manager.bar_title_menus.erase(title.label.get());
  StopWatchingAncestors();
  if (m_key_window != nullptr) {
    m_key_window->KeyDown.Remove(m_key_handler);
    m_key_window->Disposed.Remove(m_disposed_handler);
  }
}

bool MenuBar::AddMenu(const std::string& title, const std::string& menuname) {
  if (title.empty()) {
    detail::Diagnose("MenuBar::AddMenu: the title for menu '" + menuname +
                     "' is empty; give the title people will read on the bar");
    return false;
  }
  OrvoMenuManager& manager = OrvoMenuManager::getInstance();
  auto label = std::make_unique<Label>();
  label->SetText(title);
  label->SetBackColor(Color::Transparent());
  label->SetTextAlign(ContentAlignment::MiddleCenter);
  label->SetUseMnemonic(manager.accessKeys());
  label->Click += [this](Control* sender, const EventArgs&) { Title_Click(sender); };
  label->MouseEnter += [this](Control* sender, const EventArgs&) { Title_Enter(sender); };
  label->MouseLeave += [this](Control* sender, const EventArgs&) { Title_Leave(sender); };
  label->MouseMove += [this](Control* sender, const MouseEventArgs&) { Title_Move(sender); };
  manager.bar_title_menus[label.get()] = menuname;
  Controls().Add(label.get());
  m_titles.push_back({std::move(label), menuname});
  LayOutTitles();
  return true;
}

Label* MenuBar::TitleAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return m_titles[static_cast<std::size_t>(index)].label.get();
}

bool MenuBar::Open(int index) {
  if (index < 0 || index >= Count()) {
    detail::Diagnose("MenuBar::Open: index " + std::to_string(index) + " is out of range (" +
                     std::to_string(Count()) + " titles); check Count() first");
    return false;
  }
  return OpenMenu(index, FirstRow::Highlighted);
}

void MenuBar::OnParentChanged() { FollowWindow(); }

// ---- Titles ---------------------------------------------------------------------------------

void MenuBar::ShowAccessKeys(bool on) {
  for (const Title& title : m_titles) title.label->SetUseMnemonic(on);
  LayOutTitles();
}

void MenuBar::LayOutTitles() {
  int left = FIRST_TITLE_LEFT;
  for (const Title& title : m_titles) {
    Label& label = *title.label;
    // The text as drawn: an auto-sized label measures it so, access keys taken out or not.
    label.SetAutoSize(true);
    const int text_width = label.Width();
    label.SetAutoSize(false);
    label.SetBounds(
        {left, TITLE_INSET, text_width + 2 * TITLE_PADDING, BAR_HEIGHT - 2 * TITLE_INSET});
    left = label.Bounds().Right();
  }
}

int MenuBar::IndexOf(const Control* title) const {
  for (std::size_t i = 0; i < m_titles.size(); ++i)
    if (m_titles[i].label.get() == title) return static_cast<int>(i);
  return -1;
}

int MenuBar::OpenIndex() const {
  const OrvoMenuManager& manager = OrvoMenuManager::getInstance();
  for (std::size_t i = 0; i < m_titles.size(); ++i)
    if (manager.MenuOpenFrom(m_titles[i].label.get())) return static_cast<int>(i);
  return -1;
}

// showMenu reports the menu it replaces before it returns, and a closed handler may add titles
// (moving them in memory) or destroy the bar with its labels; so nothing read before the call is
// trusted after it.
bool MenuBar::OpenMenu(int index, FirstRow first_row) {
  Label* label = TitleAt(index);
  const std::string menu = m_titles[static_cast<std::size_t>(index)].menu;
  const detail::ControlRef bar(this);
  OrvoMenuManager& manager = OrvoMenuManager::getInstance();
  if (!manager.showMenu(label, menu)) return false;
  if (bar.Get() != nullptr && first_row == FirstRow::Highlighted)
    manager.HighlightFirstRow(TitleAt(index));
  return true;
}

// ---- Pointer --------------------------------------------------------------------------------

// The desktop leaves a click on a title's open menu to the title (see the manager's clicks), so
// that the click closes the menu instead of closing it and opening it again.
void MenuBar::Title_Click(Control* sender) {
  const int index = IndexOf(sender);
  if (index < 0) return;
  if (OpenIndex() == index) {
    const detail::ControlRef bar(this);
    OrvoMenuManager::getInstance().CloseAllMenus(CloseReason::ClickedOutside);
    // The closed handler may have destroyed the bar, or opened a menu again: the title under
    // the pointer shows its thin border only when it finds none of the bar's menus open.
    if (bar.Get() != nullptr && OpenIndex() < 0)
      TitleAt(index)->SetBorderStyle(BorderStyle::FixedSingle);
    return;
  }
  OpenMenu(index, FirstRow::Plain);
}

void MenuBar::Title_Enter(Control* sender) {
  const int index = IndexOf(sender);
  if (index < 0) return;
  const int open = OpenIndex();
  if (open >= 0) {
    if (open != index) OpenMenu(index, FirstRow::Plain);
    return;
  }
  static_cast<Label*>(sender)->SetBorderStyle(BorderStyle::FixedSingle);
}

void MenuBar::Title_Leave(Control* sender) {
  auto* label = static_cast<Label*>(sender);
  if (label->BorderStyle() == BorderStyle::FixedSingle) label->SetBorderStyle(BorderStyle::None);
}

// A menu that closed while the pointer rested on a title leaves it flat; the next move shows
// the title under the pointer again.
void MenuBar::Title_Move(Control* sender) {
  auto* label = static_cast<Label*>(sender);
  if (label->BorderStyle() == BorderStyle::None && OpenIndex() < 0)
    label->SetBorderStyle(BorderStyle::FixedSingle);
}

// ---- Keys -----------------------------------------------------------------------------------

void MenuBar::StopWatchingAncestors() {
  for (const AncestorWatch& watch : m_ancestors)
    if (Control* ancestor = watch.ancestor.Get()) ancestor->ParentChanged.Remove(watch.handler);
  m_ancestors.clear();
}

void MenuBar::FollowWindow() {
  StopWatchingAncestors();
  for (Control* ancestor = Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
    const int handler = ancestor->ParentChanged +=
        [this](Control*, const EventArgs&) { FollowWindow(); };
    m_ancestors.push_back({detail::ControlRef(ancestor), handler});
  }
  Control* window = TopLevelControl();
  if (window == m_key_window) return;
  if (m_key_window != nullptr) {
    m_key_window->KeyDown.Remove(m_key_handler);
    m_key_window->Disposed.Remove(m_disposed_handler);
  }
  m_key_window = window;
  if (window == nullptr) return;
  m_key_handler = window->KeyDown += [this](Control*, const KeyEventArgs& e) { Window_KeyDown(e); };
  m_disposed_handler = window->Disposed +=
      [this](Control*, const EventArgs&) { m_key_window = nullptr; };
}

// Keys reach the host's window after every open menu window passed them on: Left and Right here
// are keys the open menu did not take (at its top level, or on a command row).
void MenuBar::Window_KeyDown(const KeyEventArgs& e) {
  if (e.Handled || m_titles.empty() || !Visible() || !Enabled()) return;
  const int count = Count();
  if (e.KeyCode == Key::Character && e.Alt && !e.Ctrl) {
    if (!OrvoMenuManager::getInstance().accessKeys()) return;
    // Titles sharing a key take turns, from the one after the open title.
    const int open = OpenIndex();
    for (int step = 1; step <= count; ++step) {
      const int index = (open + step + count) % count;
      const detail::AccessKeyText title = detail::ParseAccessKeys(TitleAt(index)->Text());
      if (!title.key_index || !detail::SameAccessKey(title.key, e.Character)) continue;
      e.Handled = true;
      OpenMenu(index, FirstRow::Highlighted);
      return;
    }
    return;
  }
  if ((e.KeyCode != Key::Left && e.KeyCode != Key::Right) || e.Alt || e.Ctrl) return;
  const int open = OpenIndex();
  if (open < 0) return;
  e.Handled = true;
  OpenMenu((open + (e.KeyCode == Key::Right ? 1 : count - 1)) % count, FirstRow::Highlighted);
}

}  // namespace Kelmo
