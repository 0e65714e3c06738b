// The pop-up window of one open menu: a frame, an icon column and a text column.
#pragma once

#include <cstdint>
#include <memory>

#include "kelmo/control.hpp"
#include "kelmo/export.hpp"
#include "kelmo/timer.hpp"

namespace Kelmo {

namespace detail {
class MenuScroll;
struct MenuFormAccess;
struct EdgeWatch;
}  // namespace detail

// A borderless window framed by a 1-pixel dark line, holding the icon column (PImages, 28 wide,
// docked left) and the text column (PText, filling the rest), both shaded by default with a pale
// blue gradient. It hides itself 2 s after each showing unless the pointer enters it first (and
// then sends the closing signal: Enabled false, then true); hiding it ends that count. It also
// hides when the pointer leaves it across one of its outer edge bands, to somewhere that is not
// another window of its chain. The manager sets its Tag to a
// std::shared_ptr<MenuInfo> when it builds the window. Placed with fitting on, a window taller
// than its screen is cut to the screen's height and its rows scroll (by the wheel over it, by
// strips at its top and bottom, and with the keyboard's highlight).
class KELMO_API OrvoMenuForm : public Form {
 public:
  OrvoMenuForm();
  // The same window; painting is always double-buffered here, and the list is not kept.
  explicit OrvoMenuForm(std::shared_ptr<ImageList> imglist);
  ~OrvoMenuForm() override;

  Panel* GetTextPanel() { return &PText; }
  Panel* GetImagesPanel() { return &PImages; }
  // Replaces both column backgrounds, but only when both images are given.
  void SetBackground(std::shared_ptr<Image> img_left, ImageLayout layout_l,
                     std::shared_ptr<Image> img_right, ImageLayout layout_r);
  // The text column's background becomes image indx_t of img_lst and the icon column's image
  // indx_i; layouts are kept. A missing list or an index outside it changes nothing and is
  // reported.
  void SetSkin(std::shared_ptr<ImageList> img_lst, std::int16_t indx_t, std::int16_t indx_i);
  // Stops the auto-hide timer.
  void DisableTimer();

 protected:
  // Hiding is reported to the manager, which tells the host why a top-level menu closed.
  void OnVisibleChanged() override;

 private:
  void InitializeComponent();
  void Menu_Activated(Control* sender, const EventArgs& e);
  void MouseEntered(Control* sender, const EventArgs& e);
  void timer1_Tick(Timer* sender, const EventArgs& e);
  void PText_Move(Control* sender, const MouseEventArgs& e);
  void PImage_Move(Control* sender, const MouseEventArgs& e);
  void Menu_Leave(Control* sender, const EventArgs& e);
  void Menu_Wheel(Control* sender, const MouseEventArgs& e);
  friend struct detail::MenuFormAccess;
  friend struct detail::EdgeWatch;

  // The window's own handlers, kept in it so that wiring them allocates nothing. Declared before
  // the widgets that call them, so that they outlive those; Activated is never raised once the
  // window's destruction has begun.
  detail::MemberHook<&OrvoMenuForm::Menu_Activated> activated_hook{*this};
  detail::MemberHook<&OrvoMenuForm::MouseEntered> entered_hook{*this};
  detail::MemberHook<&OrvoMenuForm::timer1_Tick> tick_hook{*this};
  detail::MemberHook<&OrvoMenuForm::PText_Move> text_move_hook{*this};
  detail::MemberHook<&OrvoMenuForm::PImage_Move> images_move_hook{*this};
  detail::MemberHook<&OrvoMenuForm::Menu_Leave> leave_hook{*this};
  detail::MemberHook<&OrvoMenuForm::Menu_Leave> frame_leave_hook{*this};
  detail::MemberHook<&OrvoMenuForm::Menu_Wheel> wheel_hook{*this};
  Panel BackPanel;  // the frame: dark back colour, 1-pixel padding
  Panel PText;      // the text column: name and shortcut cells, separators
  Panel PImages;    // the icon column: image cells
  Timer timer1;     // auto-hide, 2000 ms
  // Edge flags: the pointer was last seen in the left, right, top or bottom edge band of the
  // window, by whichever of its parts it was over (a row's cell, a column, a scroll strip); at
  // most one is set. Whether leaving across that band closes the parent window too.
  bool Lt = false, Rt = false, Tp = false, Bm = false;
  bool band_closes_parent = false;
  // Scrolling the rows of a window cut to its screen; made the first time it is cut, and its
  // strips sit in BackPanel while it is.
  std::unique_ptr<detail::MenuScroll> m_scroll;
};

}  // namespace Kelmo
