// Internal: the software painter that draws controls into an RGBA image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kelmo/font.hpp"
#include "kelmo/geometry.hpp"
#include "kelmo/image.hpp"
#include "toolkit/paint/device_box.hpp"

namespace Kelmo::detail {

class ShownImages;

// How an image's colours are drawn: as they are, or greyed for a disabled control (desaturated,
// then lightened halfway to white).
enum class ImageTone { Normal, Disabled };

enum class FillMode { Blend, Copy };

// What becomes of text wider than its box: cut at the box's edge, or cut after the last whole
// character that fits beside an ellipsis, which is drawn whole inside the box.
enum class TextOverflow { Clip, Ellipsis };

// A point between pixels, in layout coordinates: shapes drawn smoothly land where they should at
// every scale.
struct PointF {
  double X = 0;
  double Y = 0;
};

// Draws into an image with "over" blending. Callers speak in layout pixels, relative to the
// current box; the painter places everything on the target's device pixels through the box (see
// DeviceBox), so a surface at any scale gets the same picture with more pixels. Everything is
// clipped to the intersection of the clip rectangles set since the last Save; box and clip come
// back with Restore. The painter never draws outside its target.
class Painter {
 public:
  // Paints at scale 1, the current box being the whole target. `shown`, when given, records the
  // shared images and lists painted (see NoteShown).
  explicit Painter(Image& target, ShownImages* shown = nullptr);
  // Paints with `root` as the first box (a surface's box at its scale).
  Painter(Image& target, const DeviceBox& root, ShownImages* shown = nullptr);

  Image& Target() { return m_target; }
  double Scale() const { return m_state.box.Scale(); }

  // Remembers the box and clip until the matching Restore.
  void Save();
  // Restores the state of the matching Save; without one it does nothing.
  void Restore();
  // Makes the rectangle r (current coordinates) the current box: its top-left corner becomes
  // (0, 0). A child control is painted in the box of its bounds.
  void EnterBox(Rectangle r);
  // Narrows the clip to r (current coordinates); the clip only ever shrinks until Restore.
  void ClipTo(Rectangle r);
  // The same for device pixels of the target.
  void ClipToDevice(Rectangle device) { m_state.clip = m_state.clip.Intersect(device); }
  // A rectangle in current coordinates that holds the clip; empty when nothing can be drawn.
  // At scale 1 it is the clip itself; otherwise it may reach a pixel beyond.
  Rectangle ClipBounds() const;
  // The clip in device pixels of the target.
  Rectangle DeviceClipBounds() const { return m_state.clip; }
  // Where r (current coordinates) lies on the target, before clipping.
  Rectangle DeviceRect(Rectangle r) const { return m_state.box.Map(r); }
  // True when some part of r (current coordinates) would be drawn.
  bool IsVisible(Rectangle r) const { return !DeviceClip(r).IsEmpty(); }

  // Blends c over the rectangle, or with FillMode::Copy puts c there as it is.
  void FillRect(Rectangle r, Color c, FillMode mode = FillMode::Blend);
  // Draws the image scaled to fill `dest`'s device pixels, sampling bilinearly at pixel centres
  // and clamping at its edges, so edge pixels keep the image's edge colours. An image with as
  // many pixels as the device rectangle (a 32 x 32 icon in a 16 x 16 cell at scale 2) is copied
  // pixel for pixel.
  void DrawImage(const Image& image, Rectangle dest, ImageTone tone = ImageTone::Normal);
  // Fills `area` with the image in a control's background layout, clipped to the area: None at
  // the top-left corner at its own size (an image pixel is a layout pixel), Tile repeated from
  // the top-left corner, Center at its own size in the middle, Stretch scaled to the area, Zoom
  // scaled to fit with its proportions kept, centred.
  void DrawImageLayout(const Image& image, Rectangle area, ImageLayout layout,
                       ImageTone tone = ImageTone::Normal);
  // Records that `source` shows in `area` (current coordinates, cut to the clip), so that the
  // target is repainted there when the source's content changes.
  void NoteShown(const std::shared_ptr<Image>& source, Rectangle area);
  void NoteShown(const std::shared_ptr<ImageList>& source, Rectangle area);
  // Draws one line of UTF-8 text aligned in `box` and clipped to it, rasterised at the scale.
  // With `underlined` (a code point index into utf8), that character is underlined at the
  // font's underline position, under the glyphs the line shaped it into; a character an
  // ellipsis replaced is not. The ellipsis is fitted on the device pixels, by the face that
  // draws them.
  void DrawText(const Font& font, std::string_view utf8, Rectangle box, ContentAlignment align,
                Color color, std::optional<std::size_t> underlined = std::nullopt,
                TextOverflow overflow = TextOverflow::Clip);
  // Strokes the polyline through `points`, `width` layout pixels wide with round joins and ends,
  // anti-aliased on the device pixels: crisp at every scale.
  void StrokeLines(std::span<const PointF> points, double width, Color c);
  // Fills the disc, anti-aliased on the device pixels.
  void FillCircle(PointF centre, double radius, Color c);

 private:
  struct State {
    DeviceBox box;     // where the current coordinates lie on the target
    Rectangle clip{};  // in target coordinates, always inside the target
  };

  // Clip in target coordinates of the rectangle r given in current coordinates.
  Rectangle DeviceClip(Rectangle r) const;
  // A layout point of the current box on the target's device pixels, fractions kept.
  PointF DevicePoint(PointF p) const;
  // Blends c into every device pixel of `area` (cut to the clip) by the share of it that
  // `coverage(x, y)` (0 to 1, at the pixel's centre) says the shape covers.
  template <class Coverage>
  void FillCoverage(Rectangle area, Color c, Coverage coverage);
  // The image at its own size in layout pixels, its top-left corner at `at`.
  void DrawImageAtOwnSize(const Image& image, Point at, ImageTone tone);
  // The image pixel for pixel onto the target, its top-left corner at device pixel `at`.
  void CopyImage(const Image& image, Point at, ImageTone tone);
  Color* TargetRow(int y) { return m_pixels + static_cast<std::ptrdiff_t>(y) * m_target.Width(); }

  Image& m_target;
  Color* m_pixels;
  ShownImages* m_shown;
  State m_state;
  std::vector<State> m_saved;
};

// Saves the painter's state for the lifetime of this object.
class PainterStateSaver {
 public:
  explicit PainterStateSaver(Painter& painter) : m_painter(painter) { m_painter.Save(); }
  ~PainterStateSaver() { m_painter.Restore(); }
  PainterStateSaver(const PainterStateSaver&) = delete;
  PainterStateSaver& operator=(const PainterStateSaver&) = delete;

 private:
  Painter& m_painter;
};

// value / 255, rounded to nearest, for value in 0..255 * 255.
inline std::uint8_t Div255(int value) { return static_cast<std::uint8_t>((value + 127) / 255); }

// `source` blended over `destination` (straight alpha). Inline: every painted pixel comes here,
// and the opaque and empty cases must cost no more than a copy.
inline Color BlendOver(Color destination, Color source) {
  if (source.A == 255 || destination.A == 0) return source;
  if (source.A == 0) return destination;
  const int inverse = 255 - source.A;
  if (destination.A == 255) {
    return {255, Div255(source.R * source.A + destination.R * inverse),
            Div255(source.G * source.A + destination.G * inverse),
            Div255(source.B * source.A + destination.B * inverse)};
  }
  // General case, alphas scaled by 255: both colours weighted by their share of the result.
  const int source_weight = source.A * 255;
  const int destination_weight = destination.A * inverse;
  const int total = source_weight + destination_weight;
  const auto mix = [&](int s, int d) {
    return static_cast<std::uint8_t>((s * source_weight + d * destination_weight + total / 2) /
                                     total);
  };
  return {Div255(total), mix(source.R, destination.R), mix(source.G, destination.G),
          mix(source.B, destination.B)};
}

// Spans of `count` pixels: one colour copied, pixels copied, pixels blended over.
void FillSpan(Color* destination, int count, Color c);
inline void BlendSpan(Color* destination, const Color* source, int count) {
  for (int i = 0; i < count; ++i) destination[i] = BlendOver(destination[i], source[i]);
}

}  // namespace Kelmo::detail
