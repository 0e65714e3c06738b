// The pointer's journey from a submenu row to its open submenu, and what it holds back meanwhile:
// the rows it crosses, and the closing of the parent it leaves on the way.
#include "window/submenu_aim.hpp"

#include <cstdint>
#include <memory>
#include <utility>

#include "kelmo/desktop.hpp"
#include "kelmo/timer.hpp"
#include "toolkit/control_access.hpp"
#include "window/menu_chain.hpp"

namespace Kelmo::detail {
namespace {

struct Journey {
  Point last_row_point;  // the pointer's last move over a submenu row
  bool under_way = false;
  ControlRef window;   // the window whose submenu row the pointer left
  ControlRef submenu;  // the submenu it is heading for
  Point apex;          // where the pointer left the row
  // The crossed row waiting for the pointer to rest in it, and what it then does.
  ControlRef waiting_row;
  std::function<void(OrvoMenuForm&)> waiting_act;
  Timer rest;
  // The closing the pointer set off by leaving `window` across an edge band, held back while
  // it travels outside both windows toward the submenu; and the wait for it to rest out there.
  std::function<void()> postponed_close;
  Timer outside_rest;
};

Journey& State();

// The journey is over and the waiting row acts after all: the pointer rested in it, or turned
// away from the submenu.
void ActNow(Journey& journey) {
  journey.rest.Stop();
  auto* window = dynamic_cast<OrvoMenuForm*>(journey.window.Get());
  const bool row_alive = journey.waiting_row.Get() != nullptr;
  const std::function<void(OrvoMenuForm&)> act = std::move(journey.waiting_act);
  journey.waiting_act = nullptr;
  journey.waiting_row.Reset();
  journey.under_way = false;
  if (window != nullptr && row_alive && act) act(*window);
}

void DropPostponed(Journey& journey) {
  journey.outside_rest.Stop();
  journey.postponed_close = nullptr;
}

// The pointer gave up on the submenu outside both windows: what leaving the parent set off
// happens now, and the journey is over.
void CloseNow(Journey& journey) {
  const std::function<void()> close = std::move(journey.postponed_close);
  DropPostponed(journey);
  journey.under_way = false;
  if (close) close();
}

void DropWaiting(Journey& journey) {
  journey.rest.Stop();
  journey.waiting_row.Reset();
  journey.waiting_act = nullptr;
}

void End(Journey& journey) {
  DropWaiting(journey);
  DropPostponed(journey);
  journey.under_way = false;
  journey.window.Reset();
  journey.submenu.Reset();
}

void RestartWait(Timer& timer) {
  timer.Stop();
  timer.Start();
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of a->b.
std::int64_t Cross(Point a, Point b, Point c) {
  return (std::int64_t{b.X} - a.X) * (std::int64_t{c.Y} - a.Y) -
         (std::int64_t{b.Y} - a.Y) * (std::int64_t{c.X} - a.X);
}

// Whether `p` lies in the triangle between `apex` and the edge of `target` that faces it (edges
// included). The submenu may open on either side of its parent. Widened to 64 bits: a target
// near the end of the coordinate range has its middle beyond it.
bool InAimTriangle(Point apex, const Rectangle& target, Point p) {
  const bool target_right = apex.X < std::int64_t{target.X} + target.Width / 2;
  const int near_x = target_right ? target.Left() : target.Right() - 1;
  const Point top{near_x, target.Top()};
  const Point bottom{near_x, target.Bottom() - 1};
  const std::int64_t d1 = Cross(apex, top, p);
  const std::int64_t d2 = Cross(top, bottom, p);
  const std::int64_t d3 = Cross(bottom, apex, p);
  const bool some_negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool some_positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(some_negative && some_positive);
}

// Whether the journey still heads for the open submenu of `window`: the pointer is inside the
// triangle toward it.
bool Heading(const Journey& journey, OrvoMenuForm& window) {
  const Control* submenu = journey.submenu.Get();
  if (!journey.under_way || journey.window.Get() != &window || submenu == nullptr ||
      !submenu->Visible() || !window.Visible())
    return false;
  const std::shared_ptr<MenuInfo> info = MenuInfoOf(&window);
  return info && info->GetSubMenuForm() == submenu &&
         InAimTriangle(journey.apex, submenu->Bounds(), Desktop::Current().PointerPosition());
}

// Whether the pointer is over `window` or another window of its chain.
bool InTheChain(const OrvoMenuForm& window) {
  const Desktop& desktop = Desktop::Current();
  const Form* there = desktop.WindowAt(desktop.PointerPosition());
  return there == &window || PointerInOtherWindowOfChain(window);
}

// Every move of the pointer while a closing is held back: back in the menus, the closing is
// dropped (the windows there decide again); outside them, it waits on while the pointer heads for
// the submenu and happens once it turns away.
void Desktop_PointerMoved() {
  Journey& journey = State();
  if (!journey.postponed_close) return;
  auto* window = dynamic_cast<OrvoMenuForm*>(journey.window.Get());
  if (window == nullptr || InTheChain(*window)) return DropPostponed(journey);
  if (Heading(journey, *window)) return RestartWait(journey.outside_rest);
  CloseNow(journey);
}

Journey& State() {
  // Never destroyed: the timers must not outlive the desktop's list of timers at exit.
  static Journey* journey = [] {
    auto* made = new Journey;
    made->rest.SetInterval(AIM_DELAY_MS);
    made->rest.Tick += [made](Timer* /*sender*/, const EventArgs& /*e*/) { ActNow(*made); };
    made->outside_rest.SetInterval(AIM_DELAY_MS);
    made->outside_rest.Tick += [made](Timer* /*sender*/, const EventArgs& /*e*/) {
      auto* window = dynamic_cast<OrvoMenuForm*>(made->window.Get());
      if (window != nullptr && InTheChain(*window))
        DropPostponed(*made);
      else
        CloseNow(*made);
    };
    Desktop::Current().PointerMoved +=
        [](Desktop* /*sender*/, const MouseEventArgs& /*e*/) { Desktop_PointerMoved(); };
    return made;
  }();
  return *journey;
}

}  // namespace

void SubmenuAim::NoteSubMenuRowMove() {
  State().last_row_point = Desktop::Current().PointerPosition();
}

void SubmenuAim::Start(OrvoMenuForm& window, Form& submenu) {
  Journey& journey = State();
  DropWaiting(journey);
  DropPostponed(journey);
  journey.under_way = true;
  journey.window = ControlRef(&window);
  journey.submenu = ControlRef(&submenu);
  journey.apex = journey.last_row_point;
}

void SubmenuAim::Arrived(const OrvoMenuForm& window) {
  Journey& journey = State();
  if (journey.under_way && journey.window.Get() != &window) End(journey);
}

bool SubmenuAim::Hold(OrvoMenuForm& window, Label& row, std::function<void(OrvoMenuForm&)> act) {
  Journey& journey = State();
  if (!journey.under_way) return false;
  if (!Heading(journey, window)) {
    End(journey);
    return false;
  }
  journey.waiting_row = ControlRef(&row);
  journey.waiting_act = std::move(act);
  RestartWait(journey.rest);
  return true;
}

void SubmenuAim::MovedIn(OrvoMenuForm& window, const Label& row) {
  Journey& journey = State();
  if (journey.waiting_row.Get() != &row) return;
  if (Heading(journey, window))
    RestartWait(journey.rest);
  else
    ActNow(journey);
}

void SubmenuAim::RowLeft(const Label& row) {
  Journey& journey = State();
  if (journey.waiting_row.Get() == &row) DropWaiting(journey);
}

bool SubmenuAim::PostponeClosing(OrvoMenuForm& window, std::function<void()> close) {
  Journey& journey = State();
  if (!Heading(journey, window)) return false;
  DropWaiting(journey);
  journey.postponed_close = std::move(close);
  RestartWait(journey.outside_rest);
  return true;
}

}  // namespace Kelmo::detail
