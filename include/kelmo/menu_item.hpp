// Menu entries (command rows, submenu rows, separators) and the named menu that owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kelmo/control.hpp"
#include "kelmo/export.hpp"
#include "kelmo/menu_state.hpp"

namespace Kelmo {

class OrvoMenuForm;
namespace detail {
struct RowActions;
struct MarkedRows;
class MarkCell;
enum class RowMark;
}  // namespace detail

// One entry of a menu. A row owns three labels (icon, name, shortcut or submenu mark); a
// separator owns one line label. Windows that show the menu borrow the labels. The pointer
// behaviour of a row lives here, wired to its labels at construction.
class KELMO_API CustomMenuItem {
 public:
  // A command row that calls `callbackfunction(menuname, name)` when clicked.
  CustomMenuItem(std::shared_ptr<ImageList> img_lst, std::int16_t base_indx, std::int16_t sel_indx,
                 const std::string& name, const std::string& shortcut,
                 MyDelegateFunction callbackfunction, const std::string& menuname);
  // A command row without a callback: a click closes its menus and reports nothing.
  CustomMenuItem(std::shared_ptr<ImageList> img_lst, std::int16_t base_indx, std::int16_t sel_indx,
                 const std::string& name, const std::string& shortcut);
  // A submenu row: it opens the menu registered under its displayed name, trimmed. Its indices
  // pick the submenu mark shown in the right-hand cell.
  CustomMenuItem(std::shared_ptr<ImageList> img_lst, std::int16_t base_indx, std::int16_t sel_indx,
                 const std::string& name);
  // A separator.
  CustomMenuItem();
  ~CustomMenuItem();
  CustomMenuItem(const CustomMenuItem&) = delete;
  CustomMenuItem& operator=(const CustomMenuItem&) = delete;

  // nullptr for the labels an entry does not have (a separator has only the line label).
  Label* GetImageLabel() { return image_label.get(); }
  Label* GetNameLabel() { return name_label.get(); }
  Label* GetShortcutLabel() { return shortcut_label.get(); }
  Label* GetLineLabel() { return line_label.get(); }
  bool IsLine() const { return is_line; }
  // Enables or disables the row's three labels; a disabled row is greyed and ignores the pointer.
  void EnableCustomMenuItem(bool enable);

 private:
  friend struct detail::RowActions;  // the keyboard's way to the row actions
  friend struct detail::MarkedRows;  // the manager's way to check and radio rows

  // A check or radio row: a command row whose image cell shows its mark instead of an icon.
  CustomMenuItem(detail::RowMark mark, const std::string& name, const std::string& shortcut,
                 MyDelegateFunction callbackfunction, const std::string& menuname,
                 const std::string& group);

  // The labels, indices and name cell shared by both kinds of row (an image cell already made
  // is kept).
  void BuildRow(std::int16_t base_indx, std::int16_t sel_indx, const std::string& name);
  // A command row's shortcut text in the right-hand cell.
  void ShowShortcut(const std::string& shortcut);
  // Wires the three labels; a submenu row gets no click, and no right band in its right cell.
  void AttachHandlers();

  // Pointer handlers, for both kinds of row. A row's cells tell its window's edge watch which
  // edge band each move is in; the watch decides what leaving closes.
  void Lbl_Enter(Control* sender, const EventArgs& e);
  void Lbl_Leave(Control* sender, const EventArgs& e);
  void Lbl_Click(Control* sender, const EventArgs& e);
  // Which side band of its cell a move tests before the menu's top and bottom bands.
  enum class SideBand { None, Left, Right };
  void Lbl_Move(Control* sender, const MouseEventArgs& e, SideBand band);
  // The icon cell watches its left band, a command row's shortcut cell its right band.
  void LblImg_Move(Control* sender, const MouseEventArgs& e) {
    Lbl_Move(sender, e, SideBand::Left);
  }
  void LblName_Move(Control* sender, const MouseEventArgs& e) {
    Lbl_Move(sender, e, SideBand::None);
  }
  void LblShrtCt_Move(Control* sender, const MouseEventArgs& e) {
    Lbl_Move(sender, e, SideBand::Right);
  }
  // Passes a move to the handler of the cell that raised it: one hook serves the three cells.
  void Cell_Move(Control* sender, const MouseEventArgs& e);

  // Row actions: the pointer's handlers and the keyboard both act on a row through these.
  // Draws the row highlighted and records it as the window's highlighted row; the row that was
  // highlighted before goes plain.
  void Highlight(MenuInfo& info);
  // Draws the row plain; the window then has no highlighted row if this one was it.
  void ClearHighlight(MenuInfo& info);
  // Records the row as the window's selection and stops the window's auto-hide timer.
  void Select(OrvoMenuForm& window, MenuInfo& info);
  // A command row's click: its menus close and its callback runs. A submenu row's submenu opens.
  void Activate(OrvoMenuForm& window, MenuInfo& info);
  // The pointer arrived on the row: highlight and select it; coming from another row, a submenu
  // row opens its submenu and a command row closes the submenu the window has open, at once, or
  // once the pointer rests in the row when it only crosses it on its way to the open submenu.
  void Enter(OrvoMenuForm& window, MenuInfo& info, bool from_another_row);
  // What arriving from another row does beyond the highlight: a submenu row opens its submenu, a
  // command row closes the one the window has open.
  void ActOnEntry(OrvoMenuForm& window, MenuInfo& info);
  // Highlights again the rows that opened `window` and the windows above it, where rows crossed
  // on the way took their highlight.
  static void LightTrail(OrvoMenuForm& window);

  bool OwnsLabel(const Control* lbl) const;
  // The row's name label when `lbl` is one of its labels.
  Label* GetNameMenuLabel(Label* lbl);
  // Whether both labels belong to this row.
  bool BelongsToSameCMI(Label* lbl1, Label* lbl2);
  // The cell whose image changes under the pointer: a command row's icon, a submenu row's mark.
  Label& SwappingCell();

  // The pointer handlers, kept in the row so that wiring its labels allocates nothing; declared
  // before the labels, which call them, so that they outlive the labels.
  detail::MemberHook<&CustomMenuItem::Lbl_Enter> enter_hook{*this};
  detail::MemberHook<&CustomMenuItem::Lbl_Leave> leave_hook{*this};
  detail::MemberHook<&CustomMenuItem::Lbl_Click> click_hook{*this};
  detail::MemberHook<&CustomMenuItem::Cell_Move> move_hook{*this};
  std::unique_ptr<Label> line_label;      // separators only
  std::unique_ptr<Label> image_label;     // 28 x 20 icon cell
  std::unique_ptr<Label> name_label;      // name cell; Tag keeps the name as constructed
  std::unique_ptr<Label> shortcut_label;  // 60 x 20 shortcut text or submenu mark
  std::int16_t base_index = 0;            // image shown while the pointer is away
  std::int16_t selcted_index = 0;         // image shown while the pointer is on the row
  bool is_line = false;
  bool opens_submenu = false;             // a submenu row
  Color highlight_colour;                 // back colour of the row under the pointer
  MyDelegateFunction mcbf;                // click callback of a command row
  std::string menu_name;                  // menu name handed to the callback
  detail::MarkCell* mark_cell = nullptr;  // the image cell of a check or radio row, with its group
};

// A registered menu: its name, image list, entries and column backgrounds.
class KELMO_API OrvoMenu {
 public:
  OrvoMenu(const std::string& menuname, std::shared_ptr<ImageList> imagelist);
  OrvoMenu(const OrvoMenu&) = delete;
  OrvoMenu& operator=(const OrvoMenu&) = delete;

  std::shared_ptr<ImageList> getImageList() const { return image_list; }
  MenuItemList& getMenuItemList() { return menuitem_list; }
  // Appends an entry; nullptr is refused with a diagnostic.
  void addMenuItem(std::unique_ptr<CustomMenuItem> mnuitem);
  void setMenuLeftImage(std::shared_ptr<Image> lft_img, ImageLayout stretch);
  std::shared_ptr<Image> getMenuLeftImage() const { return left_img; }
  ImageLayout getMenuLeftImageLayout() const { return left_img_stretch; }
  void setMenuRightImage(std::shared_ptr<Image> rgt_img, ImageLayout layout);
  std::shared_ptr<Image> getMenuRightImage() const { return right_img; }
  ImageLayout getMenuRightImageLayout() const { return right_img_stretch; }

  // Reserved operations that a menu definition does not support; each only reports a
  // diagnostic naming the manager call to use instead.
  void showMenu();
  void hideMenu();
  void deleteMenuItem(const std::string& name);
  void insertMenuItem(int indx);
  void renameMenuItem();
  void changeBackgroundImage();
  void menuItemMoveUp();
  void menuItemMoveDown();
  void enableMenuItem(const std::string& name);

 private:
  std::string menu_name;
  std::shared_ptr<ImageList> image_list;
  MenuItemList menuitem_list;
  std::shared_ptr<Image> left_img;
  std::shared_ptr<Image> right_img;
  ImageLayout left_img_stretch = ImageLayout::Stretch;
  ImageLayout right_img_stretch = ImageLayout::Stretch;
};

}  // namespace Kelmo
