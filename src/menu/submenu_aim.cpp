// The pointer's journey from a submenu row to its open submenu, and the rows it crosses meanwhile.
#include "menu/submenu_aim.hpp"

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
};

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

Journey& State() {
  // Never destroyed: the timer must not outlive the desktop's list of timers at exit.
  static Journey* journey = [] {
    auto* made = new Journey;
    made->rest.SetInterval(AIM_DELAY_MS);
    made->rest.Tick += [made](Timer* /*sender*/, const EventArgs& /*e*/) { ActNow(*made); };
    return made;
  }();
  return *journey;
}

void DropWaiting(Journey& journey) {
  journey.rest.Stop();
  journey.waiting_row.Reset();
  journey.waiting_act = nullptr;
}

void End(Journey& journey) {
  DropWaiting(journey);
  journey.under_way = false;
  journey.window.Reset();
  journey.submenu.Reset();
}

void RestartWait(Journey& journey) {
  journey.rest.Stop();
  journey.rest.Start();
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of a->b.
std::int64_t Cross(Point a, Point b, Point c) {
  return (std::int64_t{b.X} - a.X) * (std::int64_t{c.Y} - a.Y) -
         (std::int64_t{b.Y} - a.Y) * (std::int64_t{c.X} - a.X);
}

// Whether `p` lies in the triangle between `apex` and the edge of `target` that faces it (edges
// included). The submenu may open on either side of its parent.
bool InAimTriangle(Point apex, const Rectangle& target, Point p) {
  const bool target_right = apex.X < target.X + target.Width / 2;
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

}  // namespace

void SubmenuAim::NoteSubMenuRowMove() {
  State().last_row_point = Desktop::Current().PointerPosition();
}

void SubmenuAim::Start(OrvoMenuForm& window, Form& submenu) {
  Journey& journey = State();
  DropWaiting(journey);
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
  RestartWait(journey);
  return true;
}

void SubmenuAim::MovedIn(OrvoMenuForm& window, const Label& row) {
  Journey& journey = State();
  if (journey.waiting_row.Get() != &row) return;
  if (Heading(journey, window))
    RestartWait(journey);
  else
    ActNow(journey);
}

void SubmenuAim::RowLeft(const Label& row) {
  Journey& journey = State();
  if (journey.waiting_row.Get() == &row) DropWaiting(journey);
}

}  // namespace Kelmo::detail
