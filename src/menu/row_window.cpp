// Finding a row label's window, and showing row images safely.
#include "menu/row_window.hpp"

namespace Kelmo::detail {

OrvoMenuForm* WindowOfRowLabel(const Control* lbl) {
  const Control* column = lbl != nullptr ? lbl->Parent() : nullptr;
  const Control* frame = column != nullptr ? column->Parent() : nullptr;
  Control* window = frame != nullptr ? frame->Parent() : nullptr;
  return dynamic_cast<OrvoMenuForm*>(window);
}

void ShowRowImage(Label& lbl, int index) { lbl.SetImageIndex(index < -1 ? -1 : index); }

}  // namespace Kelmo::detail
