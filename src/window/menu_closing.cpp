// Closing operations and the reports of the menu windows that closed in them.
#include "window/menu_closing.hpp"

#include <deque>
#include <exception>
#include <utility>
#include <vector>

#include "toolkit/diagnostics.hpp"

namespace Kelmo::detail {
namespace {

struct Report {
  std::string menu;
  CloseReason reason;
};

struct ClosingState {
  MenuClosingListener listener;
  std::vector<CloseReason> reasons;  // of the open operations, innermost last
  std::deque<Report> pending;        // windows that closed, not yet reported
  bool delivering = false;           // a round of reports is running; new ones join it
};

ClosingState& State() {
  // Never destroyed: a host's label with static storage may still close its menu at exit,
  // after every static made later than it is gone.
  static auto* state = new ClosingState;
  return *state;
}

enum class Failures { Rethrow, Diagnose };

// Hands out every pending report. A handler that closes more windows adds to the same round.
void Deliver(Failures failures) {
  ClosingState& state = State();
  if (state.delivering) return;
  state.delivering = true;
  std::exception_ptr first;
  while (!state.pending.empty()) {
    const Report report = std::move(state.pending.front());
    state.pending.pop_front();
    const MenuClosedFunction closed = state.listener.closed;
    if (!closed) continue;
    try {
      closed(report.menu, report.reason);
    } catch (...) {
      if (failures == Failures::Rethrow && !first) {
        first = std::current_exception();
      } else {
        Diagnose(
            "menu closed handler: it threw while an earlier error was on its way, which goes "
            "on alone; a closed handler should not throw");
      }
    }
  }
  state.delivering = false;
  if (first) std::rethrow_exception(first);
}

}  // namespace

void SetMenuClosingListener(MenuClosingListener listener) {
  State().listener = std::move(listener);
}

void NoteMenuWindowHidden(OrvoMenuForm& window) {
  ClosingState& state = State();
  if (state.listener.hidden) state.listener.hidden(window);
  if (!state.listener.report_as) return;
  std::optional<std::string> menu = state.listener.report_as(window);
  if (!menu) return;
  const bool by_host = state.reasons.empty();
  state.pending.push_back(
      {std::move(*menu), by_host ? CloseReason::Replaced : state.reasons.back()});
  if (by_host) Deliver(Failures::Rethrow);
}

ClosingOperation::ClosingOperation(CloseReason reason) { State().reasons.push_back(reason); }

ClosingOperation::~ClosingOperation() {
  if (!m_open) return;
  ClosingState& state = State();
  state.reasons.pop_back();
  if (state.reasons.empty()) Deliver(Failures::Diagnose);
}

void ClosingOperation::Finish() {
  m_open = false;
  ClosingState& state = State();
  state.reasons.pop_back();
  if (state.reasons.empty()) Deliver(Failures::Rethrow);
}

}  // namespace Kelmo::detail
