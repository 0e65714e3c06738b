// Internal: the desktop's state, shared by routing (desktop.cpp), timers (timer.cpp) and
// painting (paint/).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "kelmo/desktop.hpp"
#include "kelmo/timer.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/paint/damage.hpp"
#include "toolkit/paint/shown_images.hpp"

namespace Kelmo {

// A window's back buffer, in device pixels at `scale`. `damage` is what must be repainted before
// the pixels are read; `frame_damage` collects what was repainted since a backend last took a
// frame. Both are in the buffer's device pixels.
struct WindowSurface {
  std::shared_ptr<Image> pixels;
  double scale = 1;
  detail::Damage damage;
  Rectangle frame_damage{};
  // The shared images the buffer shows, so that their changes repaint where they show.
  detail::ShownImages shown;
};

struct Desktop::State {
  std::vector<Rectangle> screens{{0, 0, 1024, 768}};  // never empty; the first is primary
  double scale = 1;                                   // device pixels per layout pixel

  // Every live window, in creation order, and the visible ones front to back.
  std::vector<Form*> windows;
  std::vector<Form*> z_order;

  Point pointer{};
  detail::ControlRef hovered;

  std::int64_t now_ms = 0;
  std::vector<Timer*> timers;  // every live timer
  std::uint64_t next_timer_order = 0;

  // The desktop time at which the earliest running timer ticks next, or nullopt while none runs:
  // a display backend sleeps until then unless input comes first.
  std::optional<std::int64_t> NextTickMs() const {
    std::optional<std::int64_t> next;
    for (const Timer* timer : timers) {
      if (timer->m_enabled && (!next || timer->m_due_ms < *next)) next = timer->m_due_ms;
    }
    return next;
  }

  std::unordered_map<const Form*, WindowSurface> surfaces;
};

}  // namespace Kelmo
