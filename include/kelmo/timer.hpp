// A repeating timer on the desktop's clock.
#pragma once

#include <cstdint>

#include "kelmo/event.hpp"
#include "kelmo/export.hpp"

namespace Kelmo {

class KELMO_API Timer {
 public:
  Timer();  // Interval 100 ms, stopped
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return m_interval; }
  // Intervals below 1 ms are refused with a diagnostic. A running timer keeps its current due
  // time and uses the new interval from its next tick on.
  void SetInterval(int ms);
  bool Enabled() const { return m_enabled; }
  // Enabling a stopped timer starts a full interval; enabling a running one changes nothing.
  void SetEnabled(bool enabled);
  void Start() { SetEnabled(true); }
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
