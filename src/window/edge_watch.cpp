// The edge watch: the band a menu window's parts saw last, and what leaving across it closes.
#include "window/edge_watch.hpp"

#include <memory>

#include "kelmo/desktop.hpp"
#include "toolkit/control_access.hpp"
#include "window/menu_chain.hpp"
#include "window/menu_closing.hpp"
#include "window/submenu_aim.hpp"

namespace Kelmo::detail {

void EdgeWatch::Note(OrvoMenuForm& window, Band band, BandCloses closes) {
  window.Lt = band == Band::Left;
  window.Rt = band == Band::Right;
  window.Tp = band == Band::Top;
  window.Bm = band == Band::Bottom;
  window.band_closes_parent = closes == BandCloses::WindowAndParent;
}

void EdgeWatch::PartLeft(OrvoMenuForm& window) {
  const Point to = Desktop::Current().PointerPosition();
  const Rectangle bounds = window.Bounds();
  if (bounds.Contains(to)) return;
  const bool across = (window.Lt && to.X < bounds.Left()) ||
                      (window.Rt && to.X >= bounds.Right()) || (window.Tp && to.Y < bounds.Top()) ||
                      (window.Bm && to.Y >= bounds.Bottom());
  const bool parent_too = window.band_closes_parent;
  // The pointer is out: the band it left by belongs to this exit alone.
  Forget(window);
  if (!across || !window.Visible() || PointerStillWithMenus(window)) return;

  // Runs now, or later when the pointer gives up on the submenu; the windows may be gone then.
  auto close = [alive = ControlRef(&window), parent_too] {
    auto* left = dynamic_cast<OrvoMenuForm*>(alive.Get());
    if (left == nullptr || !left->Visible()) return;
    // Held: hiding runs handlers that may replace the window's Tag.
    const std::shared_ptr<MenuInfo> info = MenuInfoOf(left);
    CloseFor(CloseReason::PointerLeft, [&] {
      const ControlRef parent(parent_too && info ? info->GetParentMenuForm() : nullptr);
      left->Hide();
      if (auto* form = dynamic_cast<Form*>(parent.Get())) form->Hide();
    });
  };
  if (!SubmenuAim::PostponeClosing(window, close)) close();
}

}  // namespace Kelmo::detail
