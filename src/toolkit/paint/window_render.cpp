// Painting widget trees into window surfaces: damage, repaint, grabs and frames for backends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kelmo/control.hpp"
#include "kelmo/desktop.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/desktop_state.hpp"
#include "toolkit/diagnostics.hpp"
#include "toolkit/mapping.hpp"
#include "toolkit/paint/device_box.hpp"
#include "toolkit/paint/image_access.hpp"
#include "toolkit/paint/image_limits.hpp"
#include "toolkit/paint/painter.hpp"
#include "toolkit/paint/uncovered.hpp"

namespace Kelmo {
namespace {

// The scales a surface can be painted at: up to four device pixels per layout pixel.
constexpr double MIN_SCALE = 1;
constexpr double MAX_SCALE = 4;

// Paints the control itself, in its own coordinates, except where opaque children will cover it.
// What is covered is worked out on the device pixels, where the children's boxes really lie.
void PaintOwnUncovered(const Control& control, detail::Painter& painter) {
  const Rectangle clip = painter.DeviceClipBounds();
  const Rectangle layout_client = control.ClientRectangle();
  const Rectangle client = painter.DeviceRect(layout_client);
  detail::Uncovered uncovered(clip);
  detail::ControlAccess::ForEachChildMeeting(
      control, painter.ClipBounds().Intersect(layout_client), detail::ChildOrder::FrontToBack,
      [&](const Control* child) {
        if (!detail::ControlAccess::OwnVisible(*child) ||
            !detail::ControlAccess::PaintsOpaque(*child))
          return false;
        const Point origin = detail::ChildOrigin(*child);
        uncovered.Cut(painter.DeviceRect({origin.X, origin.Y, child->Width(), child->Height()})
                          .Intersect(client));
        return uncovered.IsEmpty();
      });
  if (uncovered.IsEmpty()) return;
  if (uncovered.Count() == 1 && *uncovered.begin() == clip) {
    detail::ControlAccess::Paint(control, painter);
    return;
  }
  for (const Rectangle& piece : uncovered) {
    detail::PainterStateSaver saver(painter);
    painter.ClipToDevice(piece);
    detail::ControlAccess::Paint(control, painter);
  }
}

// Paints a control and then its children, in the control's own coordinates. Children are clipped
// to the client area and painted back to front: the last child first, so the first child ends up
// on top. Hidden children, and children the clip does not reach, cost nothing.
void PaintTree(const Control& control, detail::Painter& painter) {
  detail::PainterStateSaver saver(painter);
  painter.ClipTo({0, 0, control.Width(), control.Height()});
  if (painter.DeviceClipBounds().IsEmpty()) return;
  PaintOwnUncovered(control, painter);
  painter.ClipTo(control.ClientRectangle());
  detail::ControlAccess::ForEachChildMeeting(
      control, painter.ClipBounds(), detail::ChildOrder::BackToFront, [&](const Control* child) {
        if (!detail::ControlAccess::OwnVisible(*child)) return false;
        detail::PainterStateSaver child_saver(painter);
        const Point origin = detail::ChildOrigin(*child);
        painter.EnterBox({origin.X, origin.Y, child->Width(), child->Height()});
        PaintTree(*child, painter);
        return false;
      });
}

// A control's size in device pixels at `scale`.
Kelmo::Size DeviceSize(const Control& c, double scale) {
  const Rectangle device = detail::DeviceBox::Root(c.Size(), scale).Device();
  return {device.Width, device.Height};
}

// How much of a window its back buffer holds, in device pixels at `scale`: all of it, however
// tall, unless its area is too large to hold as one image; then the part that fits, from its
// top-left corner, and one diagnostic for that size.
Kelmo::Size SurfaceSize(const Form& window, double scale) {
  const Kelmo::Size device = DeviceSize(window, scale);
  const int width = std::clamp(device.Width, 0, detail::MAX_IMAGE_SIDE);
  int max_height = device.Height;
  if (width > 0)
    max_height =
        static_cast<int>(std::min<std::int64_t>(max_height, detail::MAX_IMAGE_PIXELS / width));
  const Kelmo::Size size{width, std::clamp(device.Height, 0, max_height)};
  if (size != device) {
    static Kelmo::Size reported{};
    if (std::exchange(reported, device) != device)
      detail::Diagnose("window '" + window.Name() + "' is " + std::to_string(device.Width) + "x" +
                       std::to_string(device.Height) + " device pixels; only its top-left " +
                       std::to_string(size.Width) + "x" + std::to_string(size.Height) +
                       " are painted; keep windows within 16384 pixels wide and 8192 x 8192 in "
                       "area at the desktop's scale");
  }
  return size;
}

// Brings a window's back buffer up to date: a new or resized window is painted whole, otherwise
// only its damaged areas are repainted.
WindowSurface& RenderSurface(const Form& window) {
  Desktop::State& state = Desktop::Current().Internal();
  WindowSurface& surface = state.surfaces[&window];
  const Kelmo::Size size = SurfaceSize(window, state.scale);
  const Rectangle whole{0, 0, size.Width, size.Height};
  if (!surface.pixels || surface.pixels->Size() != size || surface.scale != state.scale) {
    surface.pixels = detail::ImageAccess::CreateLarge(size.Width, size.Height);
    surface.scale = state.scale;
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
  detail::Painter painter(pixels, detail::DeviceBox::Root(window.Size(), surface.scale),
                          &surface.shown);
  for (const Rectangle& area : damaged) {
    const Rectangle damage = area.Intersect(whole);
    if (damage.IsEmpty()) continue;
    detail::PainterStateSaver saver(painter);
    painter.ClipToDevice(damage);
    if (clear)
      painter.FillRect({0, 0, window.Width(), window.Height()}, Color::Transparent(),
                       detail::FillMode::Copy);
    surface.shown.BeginRepaint(damage);
    PaintTree(window, painter);
    surface.shown.EndRepaint();
    surface.frame_damage = surface.frame_damage.Union(damage);
  }
  return surface;
}

// Whether every row of c's client area is painted alike by c itself, whatever lies behind it: a
// plain panel (whose painting is its colour and background image) that paints opaque, with no
// image or a stretched or tiled one whose rows are all alike. Large images are not examined.
bool PaintsRowsAlike(const Control& c) {
  constexpr std::int64_t MOST_PIXELS_EXAMINED = 1 << 16;
  if (typeid(c) != typeid(Panel) || !detail::ControlAccess::PaintsOpaque(c)) return false;
  const std::shared_ptr<Image> image = c.BackgroundImage();
  if (!image) return true;
  const ImageLayout layout = c.BackgroundImageLayout();
  if (layout != ImageLayout::Stretch && layout != ImageLayout::Tile) return false;
  if (std::int64_t{image->Width()} * image->Height() > MOST_PIXELS_EXAMINED) return false;
  const std::vector<Color>& pixels = image->Pixels();
  const auto width = static_cast<std::ptrdiff_t>(image->Width());
  for (auto row = pixels.begin() + width; row < pixels.end(); row += width)
    if (!std::equal(row, row + width, pixels.begin())) return false;
  return true;
}

// Whether anything drawn after c (a sibling in front of it or of one of its ancestors) shows
// over `area` of the surface.
bool CoveredInFront(const Control& c, Rectangle area, double scale) {
  for (const Control* child = &c; const Control* parent = child->Parent(); child = parent) {
    for (const Control* sibling : parent->Controls()) {
      if (sibling == child) break;
      if (detail::ControlAccess::OwnVisible(*sibling) &&
          !detail::BoxInRoot(*sibling, scale).visible.Intersect(area).IsEmpty())
        return true;
    }
  }
  return false;
}

// Moves the rows of `area` by `dy` (down when positive) within it.
void MoveRows(Image& pixels, Rectangle area, int dy) {
  Color* data = detail::ImageAccess::MutablePixels(pixels).data();
  const std::ptrdiff_t stride = pixels.Width();
  const auto row = [&](int y) { return data + y * stride + area.X; };
  const auto bytes = static_cast<std::size_t>(area.Width) * sizeof(Color);
  if (dy < 0)
    for (int y = area.Y; y < area.Bottom() + dy; ++y) std::memmove(row(y), row(y - dy), bytes);
  else
    for (int y = area.Bottom() - 1; y >= area.Y + dy; --y) std::memmove(row(y), row(y - dy), bytes);
}

}  // namespace

void detail::ScrollShownPixels(const Control& c, Point shift) {
  const Form* window = ControlAccess::AsWindow(ControlAccess::Root(c));
  if (!window) return;
  auto& surfaces = Desktop::Current().Internal().surfaces;
  const auto found = surfaces.find(window);
  if (found == surfaces.end() || !found->second.pixels) return;
  WindowSurface& surface = found->second;
  const double scale = surface.scale;
  const PlacedBox placed = BoxInRoot(c, scale);
  const Rectangle area = placed.box.Map(c.ClientRectangle())
                             .Intersect(placed.visible)
                             .Intersect({0, 0, surface.pixels->Width(), surface.pixels->Height()});
  if (area.IsEmpty()) return;
  // At a whole scale every layout pixel is the same number of device pixels wherever it lies,
  // so what is moved is exactly what would be painted there.
  const std::int64_t dy = std::llround(shift.Y * scale);
  if (shift.X != 0 || scale != std::floor(scale) || std::abs(dy) >= area.Height || !c.Visible() ||
      !PaintsRowsAlike(c) || CoveredInFront(c, area, scale)) {
    surface.damage.Add(area);
    return;
  }
  const int moved = static_cast<int>(dy);
  // What was waiting to be repainted moved with the pixels, and still waits where it was.
  const Damage pending = surface.damage;
  for (const Rectangle& waiting : pending)
    surface.damage.Add(waiting.Intersect(area).Offset({0, moved}).Intersect(area));
  MoveRows(*surface.pixels, area, moved);
  surface.damage.Add(moved < 0 ? Rectangle{area.X, area.Bottom() + moved, area.Width, -moved}
                               : Rectangle{area.X, area.Y, area.Width, moved});
  surface.frame_damage = surface.frame_damage.Union(area);
  surface.shown.MovedWithin(area);
}

void Control::Invalidate() {
  const Form* window = detail::ControlAccess::AsWindow(detail::ControlAccess::Root(*this));
  if (!window) return;
  // A window that was never painted has no surface yet; its first paint covers everything.
  auto& surfaces = Desktop::Current().Internal().surfaces;
  const auto found = surfaces.find(window);
  if (found == surfaces.end()) return;
  // Nothing outside the ancestors' client areas is ever drawn, so only what shows is damaged.
  const Rectangle area = detail::BoxInRoot(*this, found->second.scale).visible;
  if (!area.IsEmpty()) found->second.damage.Add(area);
}

double Desktop::Scale() const { return m_state->scale; }

void Desktop::SetScale(double scale) {
  if (!(scale >= MIN_SCALE && scale <= MAX_SCALE)) {
    std::ostringstream message;
    message << "SetScale: " << scale << " is not a usable scale; give 1 to 4 device pixels per "
            << "layout pixel (1.5 for 150 %)";
    detail::Diagnose(message.str());
    return;
  }
  // Surfaces notice the new scale at their next paint and are painted whole at it.
  m_state->scale = scale;
}

std::shared_ptr<Image> Desktop::Grab(const Control& c) {
  const Control& root = detail::ControlAccess::Root(c);
  const double scale = m_state->scale;
  std::shared_ptr<Image> painted;
  const Image* source = nullptr;
  if (const Form* window = detail::ControlAccess::AsWindow(root)) {
    source = RenderSurface(*window).pixels.get();
  } else {
    // A tree outside any window has nothing behind it: its transparent parts stay transparent.
    const Kelmo::Size size = DeviceSize(root, scale);
    painted = detail::ImageAccess::CreateLarge(size.Width, size.Height);
    if (!painted) return nullptr;
    detail::Painter painter(*painted, detail::DeviceBox::Root(root.Size(), scale));
    PaintTree(root, painter);
    source = painted.get();
  }
  const Kelmo::Size size = DeviceSize(c, scale);
  auto grab = detail::ImageAccess::CreateLarge(size.Width, size.Height);
  if (!grab) {
    detail::Diagnose("Grab: the control is " + std::to_string(size.Width) + "x" +
                     std::to_string(size.Height) +
                     " device pixels, too large to hold as one image; grab a part of it (one of "
                     "its children)");
    return nullptr;
  }
  const Rectangle box = detail::BoxInRoot(c, scale).box.Device();
  const Point offset{box.X, box.Y};
  // Row by row where the source has pixels; the rest of the grab stays transparent.
  const Rectangle copied = Rectangle{offset.X, offset.Y, size.Width, size.Height}.Intersect(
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
  // The screen's device pixels: a point p of the screen is at round(p * scale).
  const double scale = m_state->scale;
  const auto device = [scale](int v) { return detail::ClampToInt(std::llround(v * scale)); };
  const Rectangle screen = PrimaryScreenBounds();
  auto image = Image::Create(device(screen.Width), device(screen.Height), SystemColors::Desktop());
  if (!image) return nullptr;
  detail::Painter painter(*image);
  const std::vector<Form*> windows = VisibleWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const Image& pixels = *RenderSurface(**it).pixels;
    painter.DrawImage(pixels,
                      {detail::ClampToInt(std::int64_t{device((*it)->Left())} - device(screen.X)),
                       detail::ClampToInt(std::int64_t{device((*it)->Top())} - device(screen.Y)),
                       pixels.Width(), pixels.Height()});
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
