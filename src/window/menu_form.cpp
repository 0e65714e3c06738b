// The menu window: its frame and columns, the auto-hide timer and the watch on its outer edges.
#include "kelmo/menu_form.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "toolkit/control_access.hpp"
#include "toolkit/diagnostics.hpp"
#include "window/default_backgrounds.hpp"
#include "window/edge_watch.hpp"
#include "window/menu_chain.hpp"
#include "window/menu_closing.hpp"
#include "window/menu_metrics.hpp"
#include "window/menu_scroll.hpp"

namespace Kelmo {
namespace {

using namespace detail::metrics;

constexpr int AUTO_HIDE_MS = 2000;

}  // namespace

OrvoMenuForm::OrvoMenuForm() { InitializeComponent(); }

OrvoMenuForm::OrvoMenuForm(std::shared_ptr<ImageList> /*imglist*/) : OrvoMenuForm() {}

OrvoMenuForm::~OrvoMenuForm() = default;

void OrvoMenuForm::InitializeComponent() {
  SuspendLayout();

  const int inner_height = CLIENT_SIZE.Height - 2 * FRAME;

  // The frame is the panel's own dark back colour showing through its 1-pixel padding.
  BackPanel.SetName("BackPanel");
  BackPanel.SetDock(DockStyle::Fill);
  BackPanel.SetBackColor(SystemColors::ControlDarkDark());
  BackPanel.SetPadding({FRAME, FRAME, FRAME, FRAME});
  BackPanel.SetSize(CLIENT_SIZE);
  BackPanel.SetTabIndex(1);
  // The pointer leaves the window across the frame as often as from a row or a column.
  detail::AttachHook(BackPanel.MouseLeave, frame_leave_hook);

  PText.SetName("PText");
  PText.SetDock(DockStyle::Fill);
  PText.SetBackColor(Color::Transparent());
  PText.SetBackgroundImage(detail::DefaultBackground("PText.BackgroundImage"));
  PText.SetBackgroundImageLayout(ImageLayout::Stretch);
  PText.SetBounds(
      {FRAME + IMAGES_WIDTH, FRAME, CLIENT_SIZE.Width - 2 * FRAME - IMAGES_WIDTH, inner_height});
  detail::AttachHook(PText.MouseEnter, entered_hook);
  detail::AttachHook(PText.MouseMove, text_move_hook);
  detail::AttachHook(PText.MouseLeave, leave_hook);

  PImages.SetName("PImages");
  PImages.SetDock(DockStyle::Left);
  PImages.SetBackColor(SystemColors::ActiveBorder());
  PImages.SetBackgroundImage(detail::DefaultBackground("PImages.BackgroundImage"));
  PImages.SetBackgroundImageLayout(ImageLayout::Stretch);
  PImages.SetBounds({FRAME, FRAME, IMAGES_WIDTH, inner_height});
  detail::AttachHook(PImages.MouseEnter, entered_hook);
  detail::AttachHook(PImages.MouseMove, images_move_hook);
  detail::AttachHook(PImages.MouseLeave, leave_hook);

  // Docking starts from the last child, so adding the text column first leaves the left strip
  // to the icon column and the rest to the text column.
  BackPanel.Controls().Add(&PText);
  BackPanel.Controls().Add(&PImages);

  timer1.SetInterval(AUTO_HIDE_MS);
  detail::AttachHook(timer1.Tick, tick_hook);

  SetBorderless(true);
  SetMinimumSize(MINIMUM_SIZE);
  SetClientSize(CLIENT_SIZE);
  SetBackColor(SystemColors::Control());
  SetName("OrvoMenuForm");
  Controls().Add(&BackPanel);
  detail::AttachHook(Activated, activated_hook);

  // The window hears every wheel turned over any of its parts.
  detail::AttachHook(MouseWheel, wheel_hook);

  ResumeLayout();
}

void OrvoMenuForm::SetBackground(std::shared_ptr<Image> img_left, ImageLayout layout_l,
                                 std::shared_ptr<Image> img_right, ImageLayout layout_r) {
  // A menu without both images keeps whatever its window shows; that is the normal case, not a
  // mistake, since the manager applies a menu's backgrounds on every showing.
  if (!img_left || !img_right) return;
  PImages.SetBackgroundImage(std::move(img_left));
  PImages.SetBackgroundImageLayout(layout_l);
  PText.SetBackgroundImage(std::move(img_right));
  PText.SetBackgroundImageLayout(layout_r);
}

void OrvoMenuForm::SetSkin(std::shared_ptr<ImageList> img_lst, std::int16_t indx_t,
                           std::int16_t indx_i) {
  if (!img_lst) {
    detail::Diagnose("SetSkin: the image list is null; pass the list that holds the skin images");
    return;
  }
  std::shared_ptr<Image> text_skin = img_lst->At(indx_t);
  std::shared_ptr<Image> images_skin = img_lst->At(indx_i);
  if (!text_skin || !images_skin) {
    detail::Diagnose("SetSkin: index " + std::to_string(text_skin ? indx_i : indx_t) +
                     " is outside the image list (" + std::to_string(img_lst->Count()) +
                     " images); pass indices from 0 to Count() - 1");
    return;
  }
  PText.SetBackgroundImage(std::move(text_skin));
  PImages.SetBackgroundImage(std::move(images_skin));
}

void OrvoMenuForm::DisableTimer() { timer1.Stop(); }

// Each showing counts its own 2 seconds, from the start: the timer keeps the due time of a count
// already running, so it is stopped first rather than trusted to have been.
void OrvoMenuForm::Menu_Activated(Control* /*sender*/, const EventArgs& /*e*/) {
  timer1.Stop();
  timer1.Start();
}

void OrvoMenuForm::MouseEntered(Control* /*sender*/, const EventArgs& /*e*/) { timer1.Stop(); }

// Whatever hides a menu window, the menus it leads to and the look of the label it was shown
// from follow: its open submenu hides (and that one's, in turn), and its invoking label turns
// flat; its auto-hide count ends with the showing. A window shown remembers neither an edge band
// nor the row left last, so the first row entered counts as another row and a submenu row opens
// its submenu.
void OrvoMenuForm::OnVisibleChanged() {
  const std::shared_ptr<MenuInfo> info = detail::MenuInfoOf(this);
  detail::EdgeWatch::Forget(*this);
  if (detail::ControlAccess::OwnVisible(*this)) {
    if (info) info->SetLastVisitedLabel(nullptr);
    Form::OnVisibleChanged();  // activates the window, whose handlers may even destroy it
    return;
  }
  timer1.Stop();
  Form::OnVisibleChanged();
  if (info) {
    if (Form* submenu = info->GetSubMenuForm()) {
      const std::shared_ptr<MenuInfo> sub_info = detail::MenuInfoOf(submenu);
      if (sub_info && sub_info->GetParentMenuForm() == this) submenu->Hide();
    }
    if (Label* invoker = info->GetInovokedByLabel()) {
      invoker->SetBorderStyle(BorderStyle::None);
      info->SetInovokedByLabel(nullptr);
    }
  }
  detail::NoteMenuWindowHidden(*this);
}

void OrvoMenuForm::timer1_Tick(Timer* /*sender*/, const EventArgs& /*e*/) {
  detail::CloseFor(CloseReason::TimedOut, [this] {
    timer1.Stop();
    Hide();
    // The closing signal: listeners react to the change to false. One of them may destroy this
    // window (a host owns the windows it builds), so the second half needs it still alive.
    const detail::ControlRef self(this);
    SetEnabled(false);
    if (self.Get() != nullptr) SetEnabled(true);
  });
}

// A column's top and bottom bands lie on the window's edges only while no scroll strip is shown
// there; beside a strip they are inside the window, and the side band is tried instead.
void OrvoMenuForm::PText_Move(Control* /*sender*/, const MouseEventArgs& e) {
  detail::Band band = detail::Band::None;
  if (e.Y < PANEL_BAND && !detail::StripShown(m_scroll.get(), detail::MenuEdge::Top)) {
    band = detail::Band::Top;
  } else if (e.Y > PText.Height() - PANEL_BAND - 1 &&
             !detail::StripShown(m_scroll.get(), detail::MenuEdge::Bottom)) {
    band = detail::Band::Bottom;
  } else if (e.X > PText.Width() - PANEL_BAND - 1) {
    band = detail::Band::Right;
  }
  detail::EdgeWatch::Note(*this, band);
}

void OrvoMenuForm::PImage_Move(Control* /*sender*/, const MouseEventArgs& e) {
  detail::Band band = detail::Band::None;
  if (e.Y < PANEL_BAND && !detail::StripShown(m_scroll.get(), detail::MenuEdge::Top)) {
    band = detail::Band::Top;
  } else if (e.Y > PImages.Height() - PANEL_BAND - 1 &&
             !detail::StripShown(m_scroll.get(), detail::MenuEdge::Bottom)) {
    band = detail::Band::Bottom;
  } else if (e.X < PANEL_BAND) {
    band = detail::Band::Left;
  }
  detail::EdgeWatch::Note(*this, band);
}

void OrvoMenuForm::Menu_Leave(Control* /*sender*/, const EventArgs& /*e*/) {
  detail::EdgeWatch::PartLeft(*this);
}

// A positive delta turns the wheel away from the user, toward the first rows.
void OrvoMenuForm::Menu_Wheel(Control* /*sender*/, const MouseEventArgs& e) {
  const std::int64_t entries = -std::int64_t{e.Delta} * WHEEL_ROWS;
  if (m_scroll)
    m_scroll->ScrollEntries(static_cast<int>(std::clamp<std::int64_t>(entries, -INT_MAX, INT_MAX)));
}

}  // namespace Kelmo
