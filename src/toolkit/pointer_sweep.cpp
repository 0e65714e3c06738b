// The pointer's path: sweeping a straight line of pixels so that the control a fast pointer
// leaves still sees where it left, and following a backend's samples across window exits.
//
// A display reports the pointer only where a sample lands, so a fast pointer jumps over the
// pixels where controls decide things (a menu's edge bands among them). SweepPointer gives the
// control under the pointer one more move, at the last pixel of it the line covers, before the
// jump; FollowPointer also walks the rest of the window being left, as a slow pointer would.
#include <cstdint>
#include <cstdlib>

#include "kelmo/desktop.hpp"
#include "toolkit/desktop_state.hpp"

namespace Kelmo {
namespace {

// Longer than any screen's diagonal: a stretch of one control longer than this counts as not
// leaving it, so a line between absurdly distant points cannot stall the walk.
constexpr std::int64_t MAX_WALKED_PIXELS = std::int64_t{1} << 16;

// Calls `visit(pixel, previous)` for each pixel of the line after `from`, in Bresenham order up
// to and including `to`, until it returns false. `previous` is the pixel visited before (`from`
// for the first one). 64-bit arithmetic keeps far-apart points from overflowing.
template <class Visit>
void WalkLine(Point from, Point to, Visit visit) {
  const std::int64_t dx = std::llabs(std::int64_t{to.X} - from.X);
  const std::int64_t dy = -std::llabs(std::int64_t{to.Y} - from.Y);
  const int step_x = from.X < to.X ? 1 : -1;
  const int step_y = from.Y < to.Y ? 1 : -1;
  std::int64_t error = dx + dy;
  Point at = from;
  for (std::int64_t walked = 0; at != to && walked < MAX_WALKED_PIXELS; ++walked) {
    const Point previous = at;
    const std::int64_t doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      at.X += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      at.Y += step_y;
    }
    if (!visit(at, previous)) return;
  }
}

}  // namespace

void Desktop::SweepPointer(Point screen) {
  // Only the control that has had its MouseEnter may get a move: one that appeared under a
  // resting pointer learns of it through the move below, as usual.
  Control* under = ControlAt(m_state->pointer);
  if (under != nullptr && under == m_state->hovered.Get()) {
    bool left = false;
    Point last_inside = m_state->pointer;
    WalkLine(m_state->pointer, screen, [&](Point pixel, Point previous) {
      if (ControlAt(pixel) == under) return true;
      left = true;
      last_inside = previous;
      return false;
    });
    if (left) MovePointer(last_inside);
  }
  MovePointer(screen);
}

void Desktop::FollowPointer(Point screen) {
  Form* window = WindowAt(m_state->pointer);
  const auto& order = m_state->z_order;
  bool left_window = window != nullptr && !window->Bounds().Contains(screen);
  for (auto it = order.begin(); left_window && it != order.end() && *it != window; ++it)
    if ((*it)->Bounds().Contains(screen)) left_window = false;
  if (!left_window) {
    SweepPointer(screen);
    return;
  }
  // Each stretch of one control is delivered at its last pixel, which is where a slow pointer's
  // last sample in it would have landed. A handler may close the window on the way (leaving a
  // menu across its edge does); the walk then stops where the window no longer is.
  Control* stretch = ControlAt(m_state->pointer);
  WalkLine(m_state->pointer, screen, [&](Point pixel, Point previous) {
    Control* here = WindowAt(pixel) == window ? ControlAt(pixel) : nullptr;
    if (here == stretch) return true;
    MovePointer(previous);
    stretch = here;
    return here != nullptr;
  });
  MovePointer(screen);
}

}  // namespace Kelmo
