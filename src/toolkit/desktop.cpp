// Desktop: the screen, the window order, hit testing and the routing of pointer events.
//
// Every pointer event goes the same way: find the control under the pointer, end the hover of
// the previous one (MouseLeave), start the hover of the new one (MouseEnter), then tell it where
// the pointer is (MouseMove). Handlers run inside this walk and may hide windows, move or destroy
// widgets, so the walk never trusts a pointer across a raise: the hovered control is held as a
// weak reference, recorded before MouseEnter and cleared before MouseLeave, and the target is
// looked up again after every raise that may have changed the scene. An exception from a
// handler leaves by the same road and finds the state already consistent.
#include "kelmo/desktop.hpp"

#include <string>
#include <utility>
#include <vector>

#include "toolkit/desktop_state.hpp"
#include "toolkit/diagnostics.hpp"
#include "toolkit/mapping.hpp"

namespace Kelmo {
namespace {

// The deepest visible control at `p`, given in `c`'s outer coordinates. Children are reached
// only through the parent's client area, front (first added) to back.
Control* HitTest(Control& c, Point p) {
  if (!c.ClientRectangle().Contains(p)) return &c;
  Control* hit = nullptr;
  detail::ControlAccess::ForEachChildMeeting(c, {p.X, p.Y, 1, 1}, detail::ChildOrder::FrontToBack,
                                             [&hit](Control* child) {
                                               if (!detail::ControlAccess::OwnVisible(*child))
                                                 return false;
                                               hit = child;
                                               return true;
                                             });
  if (!hit) return &c;
  const Point origin = detail::ChildOrigin(*hit);
  return HitTest(*hit, {p.X - origin.X, p.Y - origin.Y});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The display

Desktop& Desktop::Current() {
  // Never destroyed: widgets that outlive main() (statics, leaked singletons) still find their
  // desktop when they are destroyed during static destruction.
  static Desktop* desktop = new Desktop;
  return *desktop;
}

Desktop::Desktop() : m_state(std::make_unique<State>()) {}

Desktop::~Desktop() = default;

Rectangle Desktop::PrimaryScreenBounds() const { return m_state->screens.front(); }

void Desktop::SetPrimaryScreenBounds(Rectangle r) {
  if (r.IsEmpty()) {
    detail::Diagnose(
        "SetPrimaryScreenBounds: the bounds have no area; give a positive width and "
        "height");
    return;
  }
  m_state->screens = {r};
}

std::vector<Rectangle> Desktop::Screens() const { return m_state->screens; }

void Desktop::SetScreens(std::vector<Rectangle> screens) {
  if (screens.empty()) {
    detail::Diagnose(
        "SetScreens: the list is empty; give at least the primary screen's bounds (first)");
    return;
  }
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (screens[i].IsEmpty()) {
      detail::Diagnose("SetScreens: screen " + std::to_string(i) +
                       " has no area; give every screen a positive width and height");
      return;
    }
  }
  m_state->screens = std::move(screens);
}

Rectangle Desktop::ScreenOf(Point p) const {
  for (const Rectangle& screen : m_state->screens)
    if (screen.Contains(p)) return screen;
  return m_state->screens.front();
}

Rectangle Screen::PrimaryBounds() { return Desktop::Current().PrimaryScreenBounds(); }

std::vector<Form*> Desktop::VisibleWindows() const { return m_state->z_order; }

Form* Desktop::WindowAt(Point screen) const {
  for (Form* window : m_state->z_order)
    if (window->Bounds().Contains(screen)) return window;
  return nullptr;
}

Control* Desktop::ControlAt(Point screen) const {
  Form* window = WindowAt(screen);
  if (!window) return nullptr;
  Control* target = HitTest(*window, {screen.X - window->Left(), screen.Y - window->Top()});
  // A disabled control hands its pointer events to its nearest enabled ancestor; inside a
  // disabled window nothing is enabled, and the window still hides what lies behind it.
  while (target && !detail::ControlAccess::IsEnabledInTree(*target)) target = target->Parent();
  return target;
}

// ---------------------------------------------------------------------------------------------
// Pointer routing

void Desktop::MovePointer(Point screen) {
  RoutePointer(screen);
  // Where the pointer is now: a handler may have moved it on.
  const Point now = m_state->pointer;
  PointerMoved.Raise(this, MouseEventArgs{{}, now.X, now.Y});
}

void Desktop::RoutePointer(Point screen) {
  State& state = *m_state;
  state.pointer = screen;
  Control* target = ControlAt(screen);
  if (Control* old = state.hovered.Get(); old != target) {
    if (old) {
      state.hovered.Reset();
      old->MouseLeave.Raise(old, {});
      // A nested MovePointer inside the handler has already routed the pointer.
      if (state.hovered.Get()) return;
      target = ControlAt(state.pointer);
    }
    if (target) {
      state.hovered = detail::ControlRef(target);
      target->MouseEnter.Raise(target, {});
    }
  }
  // Every enter is followed by a move, so a control always learns where the pointer came in,
  // even when its enter handler hid it (it then gets its leave at the next event). Only a
  // control destroyed by the handler, or replaced by a nested move, is passed over.
  if (target != state.hovered.Get() || !target) return;
  const Point local = target->PointToClient(state.pointer);
  target->MouseMove.Raise(target, MouseEventArgs{{}, local.X, local.Y});
}

void Desktop::Click(Point screen) {
  Clicking.Raise(this, MouseEventArgs{{}, screen.X, screen.Y});
  MovePointer(screen);
  Control* target = m_state->hovered.Get();
  if (!target || target != ControlAt(m_state->pointer)) return;
  target->Click.Raise(target, {});
}

void Desktop::PointerLeave() {
  Control* old = m_state->hovered.Get();
  m_state->hovered.Reset();
  if (old) old->MouseLeave.Raise(old, {});
}

void Desktop::Wheel(Point screen, int notches) {
  if (notches == 0) return;
  // Taken before any handler runs: a handler may scroll, hide or destroy what lies under the
  // point, and every control that was under it still hears of the wheel if it lives.
  std::vector<detail::ControlRef> chain;
  for (Control* c = ControlAt(screen); c; c = c->Parent()) chain.emplace_back(c);
  for (const detail::ControlRef& ref : chain) {
    Control* c = ref.Get();
    if (!c) continue;
    const Point local = c->PointToClient(screen);
    c->MouseWheel.Raise(c, MouseEventArgs{{}, local.X, local.Y, notches});
  }
  // What scrolled under a resting pointer is hovered now, as a move would find it.
  if (ControlAt(m_state->pointer) != m_state->hovered.Get()) MovePointer(m_state->pointer);
}

Point Desktop::PointerPosition() const { return m_state->pointer; }

Control* Desktop::Hovered() const { return m_state->hovered.Get(); }

}  // namespace Kelmo
