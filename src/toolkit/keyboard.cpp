// Keyboard input: keys go to the windows front to back until one handles them.
#include <vector>

#include "kelmo/desktop.hpp"
#include "toolkit/desktop_state.hpp"

namespace Kelmo {

bool Desktop::PressKey(const KeyEventArgs& key) {
  KeyEventArgs args = key;
  args.Handled = false;
  // Handlers may hide, show or destroy windows, so the order is taken once and each window is
  // checked again before it gets the key.
  std::vector<detail::ControlRef> order;
  for (Form* window : m_state->z_order) order.emplace_back(window);
  for (const detail::ControlRef& ref : order) {
    Control* window = ref.Get();
    if (window == nullptr || !window->Visible()) continue;
    window->KeyDown.Raise(window, args);
    if (args.Handled) return true;
  }
  return false;
}

bool Desktop::PressKey(Key key, char32_t character) {
  KeyEventArgs args;
  args.KeyCode = key;
  args.Character = character;
  return PressKey(args);
}

void Desktop::ApplicationDeactivated() { Deactivated.Raise(this, {}); }

}  // namespace Kelmo
