// Internal: check and radio rows, for the manager and for a row's own click.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kelmo/menu_item.hpp"
#include "menu/mark_cell.hpp"

namespace Kelmo::detail {

struct MarkedRows {
  // A check row (RowMark::Check) or a radio row of `group`, unchecked.
  static std::unique_ptr<CustomMenuItem> Make(RowMark mark, const std::string& name,
                                              const std::string& shortcut,
                                              MyDelegateFunction callback,
                                              const std::string& menuname,
                                              const std::string& group);
  // Whether the row is checked; std::nullopt for a row that is neither kind (or a separator).
  static std::optional<bool> Checked(const CustomMenuItem& row);
  // Checks or unchecks the row. A radio row checked unchecks the other radio rows of its group
  // among `menu_rows`, the entries of the menu it belongs to. False for a row of neither kind.
  static bool SetChecked(MenuItemList& menu_rows, CustomMenuItem& row, bool checked);
};

}  // namespace Kelmo::detail
