// Timers and the desktop's clock, which fires their ticks in time order.
#include <algorithm>
#include <limits>
#include <string>

#include "kelmo/timer.hpp"
#include "toolkit/desktop_state.hpp"
#include "toolkit/diagnostics.hpp"

namespace Kelmo {
namespace {

Desktop::State& DesktopState() { return Desktop::Current().Internal(); }

// The clock stops one longest interval short of the end of its range, so every due time (now
// plus an interval) and every next tick stays representable.
constexpr std::int64_t CLOCK_END_MS =
    std::numeric_limits<std::int64_t>::max() - std::numeric_limits<int>::max();

}  // namespace

Timer::Timer() { DesktopState().timers.push_back(this); }

Timer::~Timer() {
  auto& timers = DesktopState().timers;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void Timer::SetInterval(int ms) {
  if (ms < 1) {
    detail::Diagnose("Timer::SetInterval: " + std::to_string(ms) +
                     " ms is below 1 ms; give a positive interval");
    return;
  }
  m_interval = ms;
}

void Timer::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  if (!enabled) return;
  auto& state = DesktopState();
  m_due_ms = state.now_ms + m_interval;
  m_start_order = state.next_timer_order++;
}

std::int64_t Desktop::NowMs() const { return m_state->now_ms; }

void Desktop::AdvanceTime(std::int64_t ms) {
  if (ms < 0) {
    detail::Diagnose("AdvanceTime: " + std::to_string(ms) +
                     " ms is negative; the clock only moves forward");
    return;
  }
  State& state = *m_state;
  if (ms > CLOCK_END_MS - state.now_ms) {
    detail::Diagnose("AdvanceTime: " + std::to_string(ms) + " ms from " +
                     std::to_string(state.now_ms) + " ms would pass the clock's end at " +
                     std::to_string(CLOCK_END_MS) + " ms; advance by at most " +
                     std::to_string(CLOCK_END_MS - state.now_ms) + " ms");
    return;
  }
  const std::int64_t target = state.now_ms + ms;
  // One tick at a time, choosing again after each: a handler may start, stop or destroy any
  // timer, its own included, and the list is read afresh every round.
  for (;;) {
    Timer* next = nullptr;
    for (Timer* timer : state.timers) {
      if (!timer->m_enabled || timer->m_due_ms > target) continue;
      if (!next || timer->m_due_ms < next->m_due_ms ||
          (timer->m_due_ms == next->m_due_ms && timer->m_start_order < next->m_start_order))
        next = timer;
    }
    if (!next) break;
    state.now_ms = next->m_due_ms;
    next->m_due_ms += next->m_interval;
    // The timer may be gone once its handlers return; nothing touches it after this.
    next->Tick.Raise(next, {});
  }
  // A handler that advanced the clock itself may already have gone past the target.
  state.now_ms = std::max(state.now_ms, target);
}

}  // namespace Kelmo
