// Form: a top-level window, its place in the desktop's window order and its minimum size.
#include <algorithm>

#include "kelmo/control.hpp"
#include "toolkit/desktop_state.hpp"

namespace Kelmo {
namespace {

constexpr Kelmo::Size DEFAULT_FORM_SIZE{300, 300};

Desktop::State& DesktopState() { return Desktop::Current().Internal(); }

void Forget(std::vector<Form*>& list, const Form* form) {
  list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

void BringToFront(Form* form) {
  auto& order = DesktopState().z_order;
  Forget(order, form);
  order.insert(order.begin(), form);
}

}  // namespace

Form::Form() {
  detail::ControlAccess::MarkAsWindow(*this);
  DesktopState().windows.push_back(this);
  SetVisible(false);
  SetSize(DEFAULT_FORM_SIZE);
}

Form::~Form() {
  auto& state = DesktopState();
  Forget(state.windows, this);
  Forget(state.z_order, this);
  state.surfaces.erase(this);
}

void Form::Show() {
  if (!detail::ControlAccess::OwnVisible(*this)) {
    SetVisible(true);  // OnVisibleChanged brings it to the front and activates it
    return;
  }
  BringToFront(this);
}

void Form::Hide() { SetVisible(false); }

void Form::OnVisibleChanged() {
  if (!detail::ControlAccess::OwnVisible(*this)) {
    Forget(DesktopState().z_order, this);
    return;
  }
  BringToFront(this);
  // Raised last: a handler may hide or destroy the window.
  Activated.Raise(this, {});
}

void Form::SetMinimumSize(Kelmo::Size s) {
  m_minimum_size = {s.Width > 0 ? s.Width : 0, s.Height > 0 ? s.Height : 0};
  // SetSize applies the constraint, growing the window when it is now too small.
  SetSize(Size());
}

Size Form::ConstrainSize(Kelmo::Size requested) const {
  const Kelmo::Size size = Control::ConstrainSize(requested);
  return {std::max(size.Width, m_minimum_size.Width), std::max(size.Height, m_minimum_size.Height)};
}

}  // namespace Kelmo
