// Internal: the software painter that draws controls into an RGBA image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "kelmo/font.hpp"
#include "kelmo/geometry.hpp"
#include "kelmo/image.hpp"

namespace Kelmo::detail {

class ShownImages;

// How an image's colours are drawn: as they are, or greyed for a disabled control (desaturated,
// then lightened halfway to white).
enum class ImageTone { Normal, Disabled };

enum class FillMode { Blend, Copy };

// Draws into an image with "over" blending. Coordinates are relative to a movable origin, and
// everything is clipped to the intersection of the clip rectangles set since the last Save; both
// come back with Restore. The painter never draws outside its target.
class Painter {
 public:
  // `shown`, when given, records the shared images and lists painted (see NoteShown).
  explicit Painter(Image& target, ShownImages* shown = nullptr);

  Image& Target() { return m_target; }

  // Remembers the origin and clip until the matching Restore.
  void Save();
  // Restores the state of the matching Save; without one it does nothing.
  void Restore();
  void Translate(Point by);
  // Narrows the clip to r (current coordinates); the clip only ever shrinks until Restore.
  void ClipTo(Rectangle r);
  // The clip in current coordinates; empty when nothing can be drawn.
  Rectangle ClipBounds() const;
  // True when some part of r (current coordinates) would be drawn.
  bool IsVisible(Rectangle r) const { return !ClipBounds().Intersect(r).IsEmpty(); }

  // Blends c over the rectangle, or with FillMode::Copy puts c there as it is.
  void FillRect(Rectangle r, Color c, FillMode mode = FillMode::Blend);
  // Draws the image scaled to fill `dest`, sampling bilinearly at pixel centres and clamping at
  // its edges, so edge pixels keep the image's edge colours.
  void DrawImage(const Image& image, Rectangle dest, ImageTone tone = ImageTone::Normal);
  // Fills `area` with the image in a control's background layout, clipped to the area: None at
  // the top-left corner unscaled, Tile repeated from the top-left corner, Center unscaled in the
  // middle, Stretch scaled to the area, Zoom scaled to fit with its proportions kept, centred.
  void DrawImageLayout(const Image& image, Rectangle area, ImageLayout layout,
                       ImageTone tone = ImageTone::Normal);
  // Records that `source` shows in `area` (current coordinates, cut to the clip), so that the
  // target is repainted there when the source's content changes.
  void NoteShown(const std::shared_ptr<Image>& source, Rectangle area);
  void NoteShown(const std::shared_ptr<ImageList>& source, Rectangle area);
  // Draws one line of UTF-8 text aligned in `box` and clipped to it.
  void DrawText(const Font& font, std::string_view utf8, Rectangle box, ContentAlignment align,
                Color color);

 private:
  struct State {
    Point origin{};    // target coordinates of the current (0, 0)
    Rectangle clip{};  // in target coordinates, always inside the target
  };

  // Clip in target coordinates of the rectangle r given in current coordinates.
  Rectangle DeviceClip(Rectangle r) const;
  void DrawImageUnscaled(const Image& image, Point at, ImageTone tone);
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
