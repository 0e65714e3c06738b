// Internal: how a row's labels find the window that shows them (and, through menu_chain.hpp,
// that window's record).
#pragma once

#include "kelmo/control.hpp"
#include "kelmo/menu_form.hpp"
#include "kelmo/menu_state.hpp"
#include "window/menu_chain.hpp"

namespace Kelmo::detail {

// The window showing a row label: label, column, frame, window. nullptr when the label sits in
// no window, or in something other than a menu window.
OrvoMenuForm* WindowOfRowLabel(const Control* lbl);

// Shows image `index` of the label's image list. An index below -1 has no image to show and the
// label would refuse it, so it is shown as -1 (none); the row reported it when it was built.
void ShowRowImage(Label& lbl, int index);

}  // namespace Kelmo::detail
