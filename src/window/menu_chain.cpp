// Finding a menu window's record and walking its chain of open windows.
#include "window/menu_chain.hpp"

#include <any>
#include <cstddef>
#include <utility>
#include <vector>

#include "kelmo/desktop.hpp"

namespace Kelmo::detail {
namespace {

std::function<bool(const Form& top)>& OpenedFromUnderPointer() {
  // Never destroyed, like the manager that sets it.
  static auto* answer = new std::function<bool(const Form& top)>;
  return *answer;
}

// The top of the open chain `window` belongs to. Each step goes to a visible window, so a chain
// is never longer than the windows on screen; the bound keeps a loop of parent links (which the
// manager never makes) from hanging the pointer.
const Form* ChainTop(const Form& window) {
  std::size_t steps = Desktop::Current().VisibleWindows().size();
  const Form* top = &window;
  for (const Form* up = OpenParentOf(window); up != nullptr && steps > 0; --steps) {
    top = up;
    up = OpenParentOf(*up);
  }
  return top;
}

}  // namespace

std::shared_ptr<MenuInfo> MenuInfoOf(const Control* window) {
  if (window == nullptr) return nullptr;
  const auto* held = std::any_cast<std::shared_ptr<MenuInfo>>(&window->Tag());
  return held != nullptr ? *held : nullptr;
}

Form* OpenParentOf(const Form& window) {
  const std::shared_ptr<MenuInfo> info = MenuInfoOf(&window);
  Form* parent = info ? info->GetParentMenuForm() : nullptr;
  return parent != nullptr && parent->Visible() ? parent : nullptr;
}

bool InSameChain(const Form& a, const Form& b) {
  return &a != &b && a.Visible() && b.Visible() && ChainTop(a) == ChainTop(b);
}

bool PointerInOtherWindowOfChain(const Form& window) {
  const Desktop& desktop = Desktop::Current();
  const Form* there = desktop.WindowAt(desktop.PointerPosition());
  return there != nullptr && InSameChain(window, *there);
}

bool PointerStillWithMenus(const Form& window) {
  if (PointerInOtherWindowOfChain(window)) return true;
  const auto& opened_from = OpenedFromUnderPointer();
  return opened_from && opened_from(*ChainTop(window));
}

void SetOpenedFromUnderPointer(std::function<bool(const Form& top)> answer) {
  OpenedFromUnderPointer() = std::move(answer);
}

void HideChain(Form& window) {
  std::vector<Form*> chain{&window};
  std::size_t steps = Desktop::Current().VisibleWindows().size();
  for (Form* up = OpenParentOf(window); up != nullptr && steps > 0; --steps) {
    chain.push_back(up);
    up = OpenParentOf(*up);
  }
  for (auto top_down = chain.rbegin(); top_down != chain.rend(); ++top_down) (*top_down)->Hide();
}

}  // namespace Kelmo::detail
