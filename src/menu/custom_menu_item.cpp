// Building menu entries: command rows, submenu rows and separators, with their labels wired.
#include <string>
#include <utility>

#include "kelmo/menu_item.hpp"
#include "menu/mark_cell.hpp"
#include "menu/row_window.hpp"
#include "toolkit/diagnostics.hpp"
#include "window/menu_metrics.hpp"

namespace Kelmo {
namespace {

// Displayed names start with this gap after the icon column.
constexpr const char* NAME_INDENT = "  ";

}  // namespace

CustomMenuItem::CustomMenuItem(std::shared_ptr<ImageList> img_lst, std::int16_t base_indx,
                               std::int16_t sel_indx, const std::string& name,
                               const std::string& shortcut, MyDelegateFunction callbackfunction,
                               const std::string& menuname)
    : CustomMenuItem(std::move(img_lst), base_indx, sel_indx, name, shortcut) {
  mcbf = std::move(callbackfunction);
  menu_name = menuname;
}

CustomMenuItem::CustomMenuItem(std::shared_ptr<ImageList> img_lst, std::int16_t base_indx,
                               std::int16_t sel_indx, const std::string& name,
                               const std::string& shortcut) {
  BuildRow(base_indx, sel_indx, name);
  image_label->SetImageList(std::move(img_lst));
  detail::ShowRowImage(*image_label, base_index);
  ShowShortcut(shortcut);
  AttachHandlers();
}

CustomMenuItem::CustomMenuItem(detail::RowMark mark, const std::string& name,
                               const std::string& shortcut, MyDelegateFunction callbackfunction,
                               const std::string& menuname, const std::string& group)
    : mcbf(std::move(callbackfunction)), menu_name(menuname) {
  auto cell = std::make_unique<detail::MarkCell>(mark, group);
  mark_cell = cell.get();
  image_label = std::move(cell);
  BuildRow(-1, -1, name);
  ShowShortcut(shortcut);
  AttachHandlers();
}

// Cut short with an ellipsis where the column is capped, always leaving the column's room after it.
void CustomMenuItem::ShowShortcut(const std::string& shortcut) {
  shortcut_label->SetText(shortcut);
  shortcut_label->SetTextAlign(ContentAlignment::MiddleLeft);
  shortcut_label->SetPadding({0, 0, detail::metrics::SHORTCUT_ROOM, 0});
  shortcut_label->SetAutoEllipsis(true);
}

// A submenu row shows no icon; its image list drives the right-hand cell, which holds the
// submenu mark instead of a shortcut text.
CustomMenuItem::CustomMenuItem(std::shared_ptr<ImageList> img_lst, std::int16_t base_indx,
                               std::int16_t sel_indx, const std::string& name) {
  BuildRow(base_indx, sel_indx, name);
  opens_submenu = true;
  shortcut_label->SetImageList(std::move(img_lst));
  detail::ShowRowImage(*shortcut_label, base_index);
  AttachHandlers();
}

CustomMenuItem::CustomMenuItem()
    : line_label(std::make_unique<Label>()),
      is_line(true),
      highlight_colour(SystemColors::ControlLightLight()) {
  // The line keeps the default label width until a layout stretches it across the text column.
  line_label->SetBorderStyle(BorderStyle::Fixed3D);
  line_label->SetHeight(detail::metrics::SEPARATOR_HEIGHT);
}

CustomMenuItem::~CustomMenuItem() = default;

void CustomMenuItem::BuildRow(std::int16_t base_indx, std::int16_t sel_indx,
                              const std::string& name) {
  if (!image_label) image_label = std::make_unique<Label>();
  name_label = std::make_unique<Label>();
  shortcut_label = std::make_unique<Label>();
  // Transparent cells let the column shading show through the row.
  for (Label* lbl : {image_label.get(), name_label.get(), shortcut_label.get()})
    lbl->SetBackColor(Color::Transparent());

  base_index = base_indx;
  selcted_index = sel_indx;
  if (base_indx < -1 || sel_indx < -1) {
    detail::Diagnose("CustomMenuItem: item '" + name + "' has image index " +
                     std::to_string(base_indx < -1 ? base_indx : sel_indx) +
                     ", below -1; it shows no image there; use -1 for no image");
  }

  name_label->SetText(NAME_INDENT + name);
  name_label->SetAutoEllipsis(true);
  // The Tag keeps the name as given: it is what a click reports, whatever the row is renamed to.
  name_label->SetTag(std::string(name));

  image_label->SetSize(detail::metrics::IMAGE_CELL);
  name_label->SetSize(detail::metrics::NAME_CELL);
  shortcut_label->SetSize(detail::metrics::SHORTCUT_CELL);
  name_label->SetTextAlign(ContentAlignment::MiddleLeft);
  // Until the first layout fixes it, the name cell measures its text: layout reads that width to
  // find the widest name.
  name_label->SetAutoSize(true);

  is_line = false;
  highlight_colour = SystemColors::ControlLightLight();
}

// A submenu row has no click handler (it opens its menu on entry, and a click does nothing), and
// no right band in its right cell, since moving right off it leads into its submenu.
void CustomMenuItem::AttachHandlers() {
  for (Label* lbl : {image_label.get(), name_label.get(), shortcut_label.get()}) {
    if (!opens_submenu) detail::AttachHook(lbl->Click, click_hook);
    detail::AttachHook(lbl->MouseEnter, enter_hook);
    detail::AttachHook(lbl->MouseLeave, leave_hook);
    detail::AttachHook(lbl->MouseMove, move_hook);
  }
}

void CustomMenuItem::Cell_Move(Control* sender, const MouseEventArgs& e) {
  if (sender == image_label.get()) return LblImg_Move(sender, e);
  if (sender == shortcut_label.get() && !opens_submenu) return LblShrtCt_Move(sender, e);
  LblName_Move(sender, e);
}

void CustomMenuItem::EnableCustomMenuItem(bool enable) {
  if (is_line) {
    detail::Diagnose("EnableCustomMenuItem: a separator has no row to enable; call it on a row");
    return;
  }
  image_label->SetEnabled(enable);
  name_label->SetEnabled(enable);
  shortcut_label->SetEnabled(enable);
}

}  // namespace Kelmo
