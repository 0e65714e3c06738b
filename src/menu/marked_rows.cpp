// Check and radio rows: making them, and checking them with their radio groups.
#include "menu/marked_rows.hpp"

#include <utility>

namespace Kelmo::detail {

std::unique_ptr<CustomMenuItem> MarkedRows::Make(RowMark mark, const std::string& name,
                                                 const std::string& shortcut,
                                                 MyDelegateFunction callback,
                                                 const std::string& menuname,
                                                 const std::string& group) {
  // Built through the mark constructor, so the row's image cell is a MarkCell that starts
  // unchecked, and mark_cell points at it.
  return std::unique_ptr<CustomMenuItem>(
      new CustomMenuItem(mark, name, shortcut, std::move(callback), menuname, group));
}

std::optional<bool> MarkedRows::Checked(const CustomMenuItem& row) {
  // Only rows built with a mark have a mark_cell; command rows, submenu rows and separators give
  // std::nullopt.
  if (row.mark_cell == nullptr) return std::nullopt;
  return row.mark_cell->Checked();
}

bool MarkedRows::SetChecked(MenuItemList& menu_rows, CustomMenuItem& row, bool checked) {
  if (row.mark_cell == nullptr) return false;
  // Only checking a radio row touches other rows. Unchecking a radio row, or setting any check
  // row, changes that row alone, so a group can end up with no row checked.
  if (checked && row.mark_cell->Mark() == RowMark::Radio) {
    for (const auto& other : menu_rows) {
      // Skips empty entries, the row itself and unmarked rows; a check row with the same group
      // string fails the Radio test below.
      if (!other || other.get() == &row || other->mark_cell == nullptr) continue;
      if (other->mark_cell->Mark() == RowMark::Radio &&
          other->mark_cell->Group() == row.mark_cell->Group())
        other->mark_cell->SetChecked(false);
    }
  }
  // The other rows in the group are cleared before this one is set. MarkCell repaints only when
  // the state actually changes.
  row.mark_cell->SetChecked(checked);
  return true;
}

}  // namespace Kelmo::detail
