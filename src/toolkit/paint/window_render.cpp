// Painting widget trees into window surfaces: damage, repaint, grabs and frames for backends.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kelmo/control.hpp"
#include "kelmo/desktop.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/desktop_state.hpp"
#include "toolkit/diagnostics.hpp"
#include "toolkit/mapping.hpp"
#include "toolkit/paint/image_access.hpp"
#include "toolkit/paint/image_limits.hpp"
#include "toolkit/paint/painter.hpp"
#include "toolkit/paint/uncovered.hpp"

namespace Kelmo {
namespace {

// Paints the control itself, in its own coordinates, except where opaque children will cover it.
void PaintOwnUncovered(const Control& control, detail::Painter& painter, Rectangle clip) {
  const Rectangle client = control.ClientRectangle();
  detail::Uncovered uncovered(clip);
  detail::ControlAccess::ForEachChildMeeting(
      control, clip.Intersect(client), detail::ChildOrder::FrontToBack, [&](const Control* child) {
        if (!detail::ControlAccess::OwnVisible(*child) ||
            !detail::ControlAccess::PaintsOpaque(*child))
          return false;
        const Point origin = detail::ChildOrigin(*child);
        uncovered.Cut(
            Rectangle{origin.X, origin.Y, child->Width(), child->Height()}.Intersect(client));
        return uncovered.IsEmpty();
      });
  if (uncovered.IsEmpty()) return;
  if (uncovered.Count() == 1 && *uncovered.begin() == clip) {
    detail::ControlAccess::Paint(control, painter);
    return;
  }
  for (const Rectangle& piece : uncovered) {
    detail::PainterStateSaver saver(painter);
    painter.ClipTo(piece);
    detail::ControlAccess::Paint(control, painter);
  }
}

// Paints a control and then its children, in the control's own coordinates. Children are clipped
// to the client area and painted back to front: the last child first, so the first child ends up
// on top. Hidden children, and children the clip does not reach, cost nothing.
void PaintTree(const Control& control, detail::Painter& painter) {
  detail::PainterStateSaver saver(painter);
  painter.ClipTo({0, 0, control.Width(), control.Height()});
  const Rectangle clip = painter.ClipBounds();
  if (clip.IsEmpty()) return;
  PaintOwnUncovered(control, painter, clip);
  painter.ClipTo(control.ClientRectangle());
  detail::ControlAccess::ForEachChildMeeting(
      control, painter.ClipBounds(), detail::ChildOrder::BackToFront, [&](const Control* child) {
        if (!detail::ControlAccess::OwnVisible(*child)) return false;
        detail::PainterStateSaver child_saver(painter);
        painter.Translate(detail::ChildOrigin(*child));
        PaintTree(*child, painter);
        return false;
      });
}

// How much of a window its back buffer holds: all of it, however tall, unless its area is too
// large to hold as one image; then the part that fits, from its top-left corner, and one
// diagnostic for that size.
Kelmo::Size SurfaceSize(const Form& window) {
  const int width = std::clamp(window.Width(), 0, detail::MAX_IMAGE_SIDE);
  int max_height = window.Height();
  if (width > 0)
    max_height =
        static_cast<int>(std::min<std::int64_t>(max_height, detail::MAX_IMAGE_PIXELS / width));
  const Kelmo::Size size{width, std::clamp(window.Height(), 0, max_height)};
  if (size != window.Size()) {
    static Kelmo::Size reported{};
    if (std::exchange(reported, window.Size()) != window.Size())
      detail::Diagnose("window '" + window.Name() + "' is " + std::to_string(window.Width()) + "x" +
                       std::to_string(window.Height()) + "; only its top-left " +
                       std::to_string(size.Width) + "x" + std::to_string(size.Height) +
                       " pixels are painted; keep windows within 16384 pixels wide and 8192 x "
                       "8192 in area");
  }
  return size;
}

// Brings a window's back buffer up to date: a new or resized window is painted whole, otherwise
// only its damaged areas are repainted.
WindowSurface& RenderSurface(const Form& window) {
  WindowSurface& surface = Desktop::Current().Internal().surfaces[&window];
  const Kelmo::Size size = SurfaceSize(window);
  const Rectangle whole{0, 0, size.Width, size.Height};
  if (!surface.pixels || surface.pixels->Size() != size) {
    surface.pixels = detail::ImageAccess::CreateLarge(size.Width, size.Height);
    surface.damage.Clear();
    surface.damage.Add(whole);
    surface.frame_damage = {};
    surface.shown.Clear();
  }
  // Shared images and lists change without telling the controls that show them.
  surface.damage.Add(surface.shown.Changed());
  if (surface.damage.IsEmpty()) return surface;
  const detail::Damage damaged = surface.damage;
  surface.damage.Clear();
  Image& pixels = *surface.pixels;
  // Painting blends, so old pixels must not show through what is repainted: they are cleared
  // first, unless the window paints opaque colour over all of them anyway.
  const bool clear = !detail::ControlAccess::PaintsOpaque(window);
  detail::Painter painter(pixels, &surface.shown);
  for (const Rectangle& area : damaged) {
    const Rectangle damage = area.Intersect(whole);
    if (damage.IsEmpty()) continue;
    if (clear) painter.FillRect(damage, Color::Transparent(), detail::FillMode::Copy);
    detail::PainterStateSaver saver(painter);
    painter.ClipTo(damage);
    surface.shown.BeginRepaint(damage);
    PaintTree(window, painter);
    surface.shown.EndRepaint();
    surface.frame_damage = surface.frame_damage.Union(damage);
  }
  return surface;
}

}  // namespace

void Control::Invalidate() {
  // Nothing outside the ancestors' client areas is ever drawn, so only what shows is damaged.
  const Rectangle area = detail::VisibleAreaInRoot(*this, {0, 0, Width(), Height()});
  const Form* window = detail::ControlAccess::AsWindow(detail::ControlAccess::Root(*this));
  if (area.IsEmpty() || !window) return;
  // A window that was never painted has no surface yet; its first paint covers everything.
  auto& surfaces = Desktop::Current().Internal().surfaces;
  const auto found = surfaces.find(window);
  if (found != surfaces.end()) found->second.damage.Add(area);
}

std::shared_ptr<Image> Desktop::Grab(const Control& c) {
  const Control& root = detail::ControlAccess::Root(c);
  std::shared_ptr<Image> painted;
  const Image* source = nullptr;
  if (const Form* window = detail::ControlAccess::AsWindow(root)) {
    source = RenderSurface(*window).pixels.get();
  } else {
    // A tree outside any window has nothing behind it: its transparent parts stay transparent.
    painted = detail::ImageAccess::CreateLarge(root.Width(), root.Height());
    if (!painted) return nullptr;
    detail::Painter painter(*painted);
    PaintTree(root, painter);
    source = painted.get();
  }
  auto grab = detail::ImageAccess::CreateLarge(c.Width(), c.Height());
  if (!grab) {
    detail::Diagnose("Grab: the control is " + std::to_string(c.Width()) + "x" +
                     std::to_string(c.Height()) +
                     ", too large to hold as one image; grab a part of it (one of its children)");
    return nullptr;
  }
  const Point offset = detail::OriginInRoot(c);
  // Row by row where the source has pixels; the rest of the grab stays transparent.
  const Rectangle copied = Rectangle{offset.X, offset.Y, c.Width(), c.Height()}.Intersect(
      {0, 0, source->Width(), source->Height()});
  Color* out = detail::ImageAccess::MutablePixels(*grab).data();
  const Color* in = source->Pixels().data();
  for (int y = copied.Y; y < copied.Bottom(); ++y)
    std::memcpy(
        out + static_cast<std::ptrdiff_t>(y - offset.Y) * grab->Width() + (copied.X - offset.X),
        in + static_cast<std::ptrdiff_t>(y) * source->Width() + copied.X,
        static_cast<std::size_t>(copied.Width) * sizeof(Color));
  return grab;
}

std::shared_ptr<Image> Desktop::GrabScreen() {
  const Rectangle screen = PrimaryScreenBounds();
  auto image = Image::Create(screen.Width, screen.Height, SystemColors::Desktop());
  if (!image) return nullptr;
  detail::Painter painter(*image);
  painter.Translate(
      {detail::ClampToInt(-std::int64_t{screen.X}), detail::ClampToInt(-std::int64_t{screen.Y})});
  const std::vector<Form*> windows = VisibleWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const Image& pixels = *RenderSurface(**it).pixels;
    painter.DrawImage(pixels, {(*it)->Left(), (*it)->Top(), pixels.Width(), pixels.Height()});
  }
  return image;
}

WindowFrame Desktop::RenderWindow(Form& window) {
  WindowSurface& surface = RenderSurface(window);
  const WindowFrame frame{surface.pixels.get(), surface.frame_damage};
  surface.frame_damage = {};
  return frame;
}

}  // namespace Kelmo
