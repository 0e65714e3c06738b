// Internal: what the toolkit's own modules (routing, painting) may reach inside a Control.
#pragma once

#include <memory>

#include "kelmo/control.hpp"

namespace Kelmo::detail {

struct ControlAccess {
  // Expires when the control is destroyed.
  static std::weak_ptr<Control*> Lifetime(const Control& c) { return c.m_lifetime; }
  static Padding BorderWidths(const Control& c) { return c.BorderWidths(); }
  static void Paint(const Control& c, Painter& painter) { c.OnPaint(painter); }
  static bool PaintsOpaque(const Control& c) { return c.PaintsOpaque(); }
  static bool IsEnabledInTree(const Control& c) { return c.IsEnabledInTree(); }
  // The control's own visible flag, whatever its ancestors say.
  static bool OwnVisible(const Control& c) { return c.m_visible; }
};

// A weak reference to a control: Get() is nullptr once the control is destroyed.
class ControlRef {
 public:
  ControlRef() = default;
  explicit ControlRef(Control* c) : m_control(c) {
    if (c) m_lifetime = ControlAccess::Lifetime(*c);
  }
  Control* Get() const { return m_lifetime.expired() ? nullptr : m_control; }
  void Reset() { *this = ControlRef(); }

 private:
  Control* m_control = nullptr;
  std::weak_ptr<Control*> m_lifetime;
};

}  // namespace Kelmo::detail
