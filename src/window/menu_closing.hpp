// Internal: why menu windows close, and telling the manager once the closing is over.
//
// Many paths hide a menu window: its own timer and edge watch, its rows, the keyboard and the
// manager. Each runs its work as a closing operation for its reason (CloseFor), so every menu
// window that hides meanwhile is known to have closed for that reason; one hidden outside any
// operation was hidden by a call of the host's, which counts as Replaced. The reports wait until
// the outermost operation has ended: a click's report then comes after the item's callback
// returned, and whoever is told finds every window and label already in its final state, free to
// show another menu.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kelmo/menu_form.hpp"
#include "kelmo/menu_state.hpp"

namespace Kelmo::detail {

// The one party told about closing menu windows (the manager).
struct MenuClosingListener {
  // Told as each menu window hides, after the submenus it had open did.
  std::function<void(OrvoMenuForm& window)> hidden;
  // Asked as a menu window hides: the menu name to report, or std::nullopt to report nothing.
  std::function<std::optional<std::string>(const OrvoMenuForm& window)> report_as;
  // Told each report, in the order the windows hid, once the closing operation is over.
  MenuClosedFunction closed;
};
void SetMenuClosingListener(MenuClosingListener listener);

// Called by a menu window as it hides.
void NoteMenuWindowHidden(OrvoMenuForm& window);

// One closing operation, open from construction to Finish. Operations nest: the innermost
// reason is the one in force. The outermost one delivers the reports when it finishes; if a
// handler throws, the others are still told and the first exception then leaves Finish. An
// operation left by an exception instead still delivers, and reports what handlers throw then
// as diagnostics, so that the first exception goes on.
class ClosingOperation {
 public:
  explicit ClosingOperation(CloseReason reason);
  ~ClosingOperation();
  ClosingOperation(const ClosingOperation&) = delete;
  ClosingOperation& operator=(const ClosingOperation&) = delete;
  void Finish();

 private:
  bool m_open = true;
};

// Runs `body` as one closing operation for `reason`.
template <class Body>
void CloseFor(CloseReason reason, Body&& body) {
  ClosingOperation operation(reason);
  body();
  operation.Finish();
}

}  // namespace Kelmo::detail
