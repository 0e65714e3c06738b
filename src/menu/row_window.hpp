// Internal: how a row's labels find the window that shows them and that window's record.
#pragma once

#include <memory>

#include "kelmo/control.hpp"
#include "kelmo/menu_form.hpp"
#include "kelmo/menu_state.hpp"

namespace Kelmo::detail {

// The window showing a row label: label, column, frame, window. nullptr when the label sits in
// no window, or in something other than a menu window.
OrvoMenuForm* WindowOfRowLabel(const Control* lbl);

// The record the manager attached to `window` as std::shared_ptr<MenuInfo>; nullptr when the
// window is nullptr or carries none. Holding the returned pointer keeps the record alive for the
// caller even if the window's Tag is replaced meanwhile.
std::shared_ptr<MenuInfo> MenuInfoOf(OrvoMenuForm* window);

// Shows image `index` of the label's image list. An index below -1 has no image to show and the
// label would refuse it, so it is shown as -1 (none); the row reported it when it was built.
void ShowRowImage(Label& lbl, int index);

}  // namespace Kelmo::detail
