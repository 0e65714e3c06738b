// A repeating timer on the desktop's clock.
#pragma once

#include <cstdint>

#include "kelmo/event.hpp"
#include "kelmo/export.hpp"

namespace Kelmo {

// Raises Tick every Interval() ms of Desktop time while enabled. Headless, time moves only through
// Desktop::AdvanceTime; a display backend moves it in real time. Not copyable or movable; a timer
// may be destroyed at any time, also from inside its own Tick.
class KELMO_API Timer {
 public:
  Timer();  // Interval 100 ms, stopped
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // The time between ticks, in ms.
  int Interval() const { return m_interval; }
  // Intervals below 1 ms are refused with a diagnostic. A running timer keeps its current due
  // time and uses the new interval from its next tick on.
  void SetInterval(int ms);
  // Whether the timer is running.
  bool Enabled() const { return m_enabled; }
  // Enabling a stopped timer starts a full interval; enabling a running one changes nothing.
  void SetEnabled(bool enabled);
  // SetEnabled(true).
  void Start() { SetEnabled(true); }
  // SetEnabled(false): no tick comes until the timer is started again.
  void Stop() { SetEnabled(false); }

  // Raised every Interval() ms of desktop time while enabled.
  Event<Timer, EventArgs> Tick;

 private:
  friend class Desktop;
  int m_interval = 100;
  bool m_enabled = false;
  std::int64_t m_due_ms = 0;        // desktop time of the next tick while enabled
  std::uint64_t m_start_order = 0;  // breaks ties between timers due at the same time
};

}  // namespace Kelmo
