// Finding a row label's window and record, and showing row images safely.
#include "menu/row_window.hpp"

#include <any>

namespace Kelmo::detail {

OrvoMenuForm* WindowOfRowLabel(const Control* lbl) {
  const Control* column = lbl != nullptr ? lbl->Parent() : nullptr;
  const Control* frame = column != nullptr ? column->Parent() : nullptr;
  Control* window = frame != nullptr ? frame->Parent() : nullptr;
  return dynamic_cast<OrvoMenuForm*>(window);
}

std::shared_ptr<MenuInfo> MenuInfoOf(OrvoMenuForm* window) {
  if (window == nullptr) return nullptr;
  const auto* held = std::any_cast<std::shared_ptr<MenuInfo>>(&window->Tag());
  return held != nullptr ? *held : nullptr;
}

void ShowRowImage(Label& lbl, int index) { lbl.SetImageIndex(index < -1 ? -1 : index); }

}  // namespace Kelmo::detail
