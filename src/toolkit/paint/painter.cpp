// The software painter: clipping, blending, scaled and laid-out images, and text.
#include "toolkit/paint/painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "toolkit/paint/image_access.hpp"
#include "toolkit/paint/shown_images.hpp"
#include "toolkit/text/ellipsis.hpp"
#include "toolkit/text/font_face.hpp"

namespace Kelmo::detail {
namespace {

Color ApplyTone(Color c, ImageTone tone) {
  if (tone == ImageTone::Normal) return c;
  // Rec. 601 luma in 8-bit weights, then halfway to white: still legible, clearly inactive.
  const int grey = (77 * c.R + 150 * c.G + 29 * c.B) >> 8;
  const auto light = static_cast<std::uint8_t>((grey + 255 + 1) / 2);
  return {c.A, light, light, light};
}

// Where a destination pixel samples its source along one axis when an image is scaled: the two
// neighbouring source pixels and the weight (0..256) of the second.
struct Tap {
  int first = 0;
  int second = 0;
  int weight = 0;
};

// The taps of consecutive destination pixels along one axis, from `first_index` on. Pixel
// centres map onto pixel centres, (i + 0.5) * source / destination - 0.5 in 16.16 fixed point,
// and positions beyond the first or last centre clamp to that edge pixel. The quotient is
// carried from pixel to pixel, so a whole row or column costs no division per pixel.
class TapSequence {
 public:
  TapSequence(int first_index, int destination_length, int source_length)
      : m_source_length(source_length),
        m_denominator(2 * static_cast<std::int64_t>(destination_length)) {
    const std::int64_t numerator =
        (2 * static_cast<std::int64_t>(first_index) + 1) * source_length * 65536;
    m_quotient = numerator / m_denominator;
    m_remainder = numerator % m_denominator;
    const std::int64_t step = 2 * static_cast<std::int64_t>(source_length) * 65536;
    m_step_quotient = step / m_denominator;
    m_step_remainder = step % m_denominator;
  }

  Tap Next() {
    const std::int64_t position = m_quotient - 32768;
    m_quotient += m_step_quotient;
    m_remainder += m_step_remainder;
    if (m_remainder >= m_denominator) {
      ++m_quotient;
      m_remainder -= m_denominator;
    }
    if (position <= 0) return {0, 0, 0};
    const int first = static_cast<int>(position >> 16);
    if (first >= m_source_length - 1) return {m_source_length - 1, m_source_length - 1, 0};
    return {first, first + 1, static_cast<int>((position & 0xFFFF) >> 8)};
  }

 private:
  int m_source_length;
  std::int64_t m_denominator;
  std::int64_t m_quotient = 0;
  std::int64_t m_remainder = 0;
  std::int64_t m_step_quotient = 0;
  std::int64_t m_step_remainder = 0;
};

// Bilinear blend of four pixels with weights summing to 65536. Colours are weighted by their
// alpha so a transparent neighbour does not darken the edge of an opaque one.
Color Interpolate(Color p00, Color p10, Color p01, Color p11, int fx, int fy) {
  const int w00 = (256 - fx) * (256 - fy);
  const int w10 = fx * (256 - fy);
  const int w01 = (256 - fx) * fy;
  const int w11 = fx * fy;
  if ((p00.A & p10.A & p01.A & p11.A) == 255) {
    const auto mix = [&](auto channel) {
      return static_cast<std::uint8_t>((channel(p00) * w00 + channel(p10) * w10 +
                                        channel(p01) * w01 + channel(p11) * w11 + 32768) >>
                                       16);
    };
    return {255, mix([](Color c) { return int{c.R}; }), mix([](Color c) { return int{c.G}; }),
            mix([](Color c) { return int{c.B}; })};
  }
  const std::int64_t alpha_sum = std::int64_t{p00.A} * w00 + std::int64_t{p10.A} * w10 +
                                 std::int64_t{p01.A} * w01 + std::int64_t{p11.A} * w11;
  if (alpha_sum == 0) return Color::Transparent();
  const auto mix = [&](auto channel) {
    const std::int64_t sum =
        std::int64_t{channel(p00)} * p00.A * w00 + std::int64_t{channel(p10)} * p10.A * w10 +
        std::int64_t{channel(p01)} * p01.A * w01 + std::int64_t{channel(p11)} * p11.A * w11;
    return static_cast<std::uint8_t>((sum + alpha_sum / 2) / alpha_sum);
  };
  return {static_cast<std::uint8_t>((alpha_sum + 32768) >> 16),
          mix([](Color c) { return int{c.R}; }), mix([](Color c) { return int{c.G}; }),
          mix([](Color c) { return int{c.B}; })};
}

// A scaled image's column taps and last scan line, kept for the next call that draws the same
// image, unchanged, at the same place over the same columns: the pieces of a background left
// uncovered by opaque children, and the same background in the next frame. An image is known by
// its address and stamp together, which no other image ever shares.
struct ScanLine {
  const Image* image = nullptr;
  std::uint64_t stamp = 0;
  ImageTone tone = ImageTone::Normal;
  Rectangle placed{};
  int area_x = 0;
  int area_width = 0;
  std::vector<Tap> columns;
  std::vector<Color> line;
  const Color* upper = nullptr;  // the source rows the line samples; nullptr: no line yet
  const Color* lower = nullptr;
  int weight = 0;
  bool flat = false;    // both rows hold the same pixels
  bool opaque = false;  // every pixel of the line is opaque
};

// A few backgrounds are drawn in turn (a menu's two columns), so a few lines are kept; the one
// least recently used goes when another is needed.
ScanLine& CachedScanLine(const Image& image, ImageTone tone, Rectangle placed, Rectangle area) {
  constexpr std::size_t KEPT = 4;
  thread_local std::array<ScanLine, KEPT> lines;
  thread_local std::array<std::uint64_t, KEPT> used{};
  thread_local std::uint64_t clock = 0;
  const std::uint64_t stamp = ImageAccess::Stamp(image);
  std::size_t oldest = 0;
  for (std::size_t i = 0; i < KEPT; ++i) {
    ScanLine& kept = lines[i];
    if (kept.image == &image && kept.stamp == stamp && kept.tone == tone &&
        kept.placed.X == placed.X && kept.placed.Width == placed.Width && kept.area_x == area.X &&
        kept.area_width == area.Width) {
      used[i] = ++clock;
      return kept;
    }
    if (used[i] < used[oldest]) oldest = i;
  }
  ScanLine& fresh = lines[oldest];
  used[oldest] = ++clock;
  fresh.image = &image;
  fresh.stamp = stamp;
  fresh.tone = tone;
  fresh.placed = placed;
  fresh.area_x = area.X;
  fresh.area_width = area.Width;
  fresh.columns.resize(static_cast<std::size_t>(area.Width));
  TapSequence columns(area.X - placed.X, placed.Width, image.Width());
  for (Tap& tap : fresh.columns) tap = columns.Next();
  fresh.line.resize(static_cast<std::size_t>(area.Width));
  fresh.upper = fresh.lower = nullptr;
  return fresh;
}

// Whether two source rows hold the same pixels (Color has no padding, so bytes compare).
bool SameRow(const Color* a, const Color* b, int width) {
  return a == b || std::memcmp(a, b, static_cast<std::size_t>(width) * sizeof(Color)) == 0;
}

bool AllOpaque(const Color* pixels, int count) {
  for (int i = 0; i < count; ++i)
    if (pixels[i].A != 255) return false;
  return true;
}

}  // namespace

void FillSpan(Color* destination, int count, Color c) {
  if (count <= 0) return;
  // Doubling copies run at memory speed, where a loop over four-byte structs does not.
  destination[0] = c;
  int done = 1;
  while (done < count) {
    const int chunk = std::min(done, count - done);
    std::memcpy(destination + done, destination, static_cast<std::size_t>(chunk) * sizeof(Color));
    done += chunk;
  }
}

Painter::Painter(Image& target, ShownImages* shown)
    : Painter(target, DeviceBox::Root(target.Size(), 1), shown) {}

Painter::Painter(Image& target, const DeviceBox& root, ShownImages* shown)
    : m_target(target),
      m_pixels(ImageAccess::MutablePixels(target).data()),
      m_shown(shown),
      m_state{root, {0, 0, target.Width(), target.Height()}} {}

void Painter::NoteShown(const std::shared_ptr<Image>& source, Rectangle area) {
  if (m_shown) m_shown->Note(source, DeviceClip(area));
}

void Painter::NoteShown(const std::shared_ptr<ImageList>& source, Rectangle area) {
  if (m_shown) m_shown->Note(source, DeviceClip(area));
}

void Painter::Save() { m_saved.push_back(m_state); }

void Painter::Restore() {
  if (m_saved.empty()) return;
  m_state = m_saved.back();
  m_saved.pop_back();
}

void Painter::EnterBox(Rectangle r) { m_state.box = m_state.box.Child(r); }

void Painter::ClipTo(Rectangle r) { m_state.clip = DeviceClip(r); }

Rectangle Painter::ClipBounds() const {
  if (m_state.clip.IsEmpty()) return {};
  return m_state.box.Cover(m_state.clip);
}

Rectangle Painter::DeviceClip(Rectangle r) const {
  return m_state.box.Map(r).Intersect(m_state.clip);
}

void Painter::FillRect(Rectangle r, Color c, FillMode mode) {
  if (c.A == 0 && mode == FillMode::Blend) return;
  const Rectangle area = DeviceClip(r);
  if (area.IsEmpty()) return;
  if (c.A == 255 || mode == FillMode::Copy) {
    // A colour copied, or opaque, covers what was there: one row is filled, the others are
    // copies of it.
    Color* first = TargetRow(area.Y) + area.X;
    FillSpan(first, area.Width, c);
    for (int y = area.Y + 1; y < area.Bottom(); ++y)
      std::memcpy(TargetRow(y) + area.X, first,
                  static_cast<std::size_t>(area.Width) * sizeof(Color));
    return;
  }
  for (int y = area.Y; y < area.Bottom(); ++y) {
    Color* row = TargetRow(y);
    for (int x = area.X; x < area.Right(); ++x) row[x] = BlendOver(row[x], c);
  }
}

void Painter::CopyImage(const Image& image, Point at, ImageTone tone) {
  const Rectangle placed{at.X, at.Y, image.Width(), image.Height()};
  const Rectangle area = placed.Intersect(m_state.clip);
  const auto& source = image.Pixels();
  for (int y = area.Y; y < area.Bottom(); ++y) {
    Color* row = TargetRow(y) + area.X;
    const Color* source_row = source.data() +
                              static_cast<std::size_t>(y - placed.Y) * image.Width() +
                              (area.X - placed.X);
    if (tone == ImageTone::Normal) {
      BlendSpan(row, source_row, area.Width);
      continue;
    }
    for (int x = 0; x < area.Width; ++x) row[x] = BlendOver(row[x], ApplyTone(source_row[x], tone));
  }
}

void Painter::DrawImageAtOwnSize(const Image& image, Point at, ImageTone tone) {
  DrawImage(image, {at.X, at.Y, image.Width(), image.Height()}, tone);
}

void Painter::DrawImage(const Image& image, Rectangle dest, ImageTone tone) {
  if (image.Width() == 0 || image.Height() == 0 || dest.IsEmpty()) return;
  const Rectangle placed = m_state.box.Map(dest);
  if (placed.Width == image.Width() && placed.Height == image.Height()) {
    CopyImage(image, {placed.X, placed.Y}, tone);
    return;
  }
  const Rectangle area = placed.Intersect(m_state.clip);
  if (area.IsEmpty()) return;

  // Taps depend only on the column or the row, so they are worked out once per axis.
  ScanLine& cache = CachedScanLine(image, tone, placed, area);

  // A scan line depends only on the two source rows it samples and their weight, and not on the
  // weight when both rows hold the same pixels (a vertical gradient stretched down a column has
  // one line for all its height). Each distinct line is worked out once and copied down.
  Color* line = cache.line.data();
  const int width = image.Width();
  const auto& source = image.Pixels();
  TapSequence rows(area.Y - placed.Y, placed.Height, image.Height());
  for (int y = area.Y; y < area.Bottom(); ++y) {
    const Tap row_tap = rows.Next();
    const Color* upper = source.data() + static_cast<std::size_t>(row_tap.first) * width;
    const Color* lower = source.data() + static_cast<std::size_t>(row_tap.second) * width;
    const bool flat = SameRow(upper, lower, width);
    const bool same_line =
        cache.upper != nullptr && ((upper == cache.upper && lower == cache.lower &&
                                    (flat || row_tap.weight == cache.weight)) ||
                                   (flat && cache.flat && SameRow(upper, cache.upper, width)));
    if (!same_line) {
      for (int i = 0; i < area.Width; ++i) {
        const Tap& tap = cache.columns[static_cast<std::size_t>(i)];
        line[i] = ApplyTone(Interpolate(upper[tap.first], upper[tap.second], lower[tap.first],
                                        lower[tap.second], tap.weight, row_tap.weight),
                            tone);
      }
      cache.upper = upper;
      cache.lower = lower;
      cache.weight = row_tap.weight;
      cache.flat = flat;
      cache.opaque = AllOpaque(line, area.Width);
    }
    Color* row = TargetRow(y) + area.X;
    if (cache.opaque)
      std::memcpy(row, line, static_cast<std::size_t>(area.Width) * sizeof(Color));
    else
      BlendSpan(row, line, area.Width);
  }
}

void Painter::DrawImageLayout(const Image& image, Rectangle area, ImageLayout layout,
                              ImageTone tone) {
  const int width = image.Width();
  const int height = image.Height();
  if (width == 0 || height == 0 || area.IsEmpty()) return;
  PainterStateSaver saver(*this);
  ClipTo(area);
  switch (layout) {
    case ImageLayout::None:
      DrawImageAtOwnSize(image, {area.X, area.Y}, tone);
      break;
    case ImageLayout::Tile: {
      // Only the tiles that meet the clip are drawn, so a small tile over a big area stays cheap.
      const Rectangle visible = ClipBounds();
      if (visible.IsEmpty()) break;
      const int first_x = area.X + (visible.X - area.X) / width * width;
      const int first_y = area.Y + (visible.Y - area.Y) / height * height;
      for (int y = first_y; y < visible.Bottom(); y += height)
        for (int x = first_x; x < visible.Right(); x += width)
          DrawImageAtOwnSize(image, {x, y}, tone);
      break;
    }
    case ImageLayout::Center:
      DrawImageAtOwnSize(
          image, {area.X + (area.Width - width) / 2, area.Y + (area.Height - height) / 2}, tone);
      break;
    case ImageLayout::Stretch:
      DrawImage(image, area, tone);
      break;
    case ImageLayout::Zoom: {
      // Compare area.W / width with area.H / height without dividing: the smaller ratio wins.
      const std::int64_t across = std::int64_t{area.Width} * height;
      const std::int64_t down = std::int64_t{area.Height} * width;
      int fit_width = area.Width;
      int fit_height = area.Height;
      if (across <= down)
        fit_height = static_cast<int>((across + width / 2) / width);
      else
        fit_width = static_cast<int>((down + height / 2) / height);
      DrawImage(image,
                {area.X + (area.Width - fit_width) / 2, area.Y + (area.Height - fit_height) / 2,
                 fit_width, fit_height},
                tone);
      break;
    }
  }
}

// ---- Smooth shapes ----------------------------------------------------------------------------

namespace {

double Distance(PointF a, PointF b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// Distance from p to the segment from a to b.
double DistanceToSegment(PointF p, PointF a, PointF b) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double length_squared = dx * dx + dy * dy;
  if (length_squared == 0) return Distance(p, a);
  const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length_squared, 0.0, 1.0);
  return Distance(p, {a.X + t * dx, a.Y + t * dy});
}

// A shape's edge softened over one device pixel: a pixel whose centre lies half a pixel inside
// is wholly covered, half a pixel outside not at all.
double EdgeCoverage(double inside_by) { return std::clamp(inside_by + 0.5, 0.0, 1.0); }

// The device pixels within `reach` of the points' bounding box.
Rectangle AroundPoints(std::span<const PointF> points, double reach) {
  double left = points.front().X, right = left, top = points.front().Y, bottom = top;
  for (const PointF p : points) {
    left = std::min(left, p.X);
    right = std::max(right, p.X);
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  const auto low = [&](double v) { return static_cast<int>(std::floor(v - reach)); };
  const auto high = [&](double v) { return static_cast<int>(std::ceil(v + reach)); };
  return {low(left), low(top), high(right) - low(left), high(bottom) - low(top)};
}

}  // namespace

PointF Painter::DevicePoint(PointF p) const {
  const Rectangle device = m_state.box.Device();
  return {device.X + p.X * Scale(), device.Y + p.Y * Scale()};
}

template <class Coverage>
void Painter::FillCoverage(Rectangle area, Color c, Coverage coverage) {
  const Rectangle visible = area.Intersect(m_state.clip);
  for (int y = visible.Y; y < visible.Bottom(); ++y) {
    Color* row = TargetRow(y);
    for (int x = visible.X; x < visible.Right(); ++x) {
      const double covered = coverage(PointF{x + 0.5, y + 0.5});
      if (covered <= 0) continue;
      const Color ink{static_cast<std::uint8_t>(std::lround(c.A * covered)), c.R, c.G, c.B};
      row[x] = BlendOver(row[x], ink);
    }
  }
}

void Painter::StrokeLines(std::span<const PointF> points, double width, Color c) {
  if (points.empty() || c.A == 0 || !(width > 0)) return;
  std::vector<PointF> device;
  device.reserve(points.size());
  for (const PointF p : points) device.push_back(DevicePoint(p));
  const double half = width * Scale() / 2;
  FillCoverage(AroundPoints(device, half + 1), c, [&](PointF centre) {
    double nearest = Distance(centre, device.front());
    for (std::size_t i = 1; i < device.size(); ++i)
      nearest = std::min(nearest, DistanceToSegment(centre, device[i - 1], device[i]));
    return EdgeCoverage(half - nearest);
  });
}

void Painter::FillCircle(PointF centre, double radius, Color c) {
  if (c.A == 0 || !(radius > 0)) return;
  const PointF middle = DevicePoint(centre);
  const double device_radius = radius * Scale();
  const PointF only[] = {middle};
  FillCoverage(AroundPoints(only, device_radius + 1), c,
               [&](PointF pixel) { return EdgeCoverage(device_radius - Distance(pixel, middle)); });
}

// ---- Text -----------------------------------------------------------------------------------

namespace {

// Blends each glyph's coverage, in the text colour, into the target within the clip. Positions
// are worked out wide: a line may reach far beyond the surface.
class GlyphInk final : public GlyphSink {
 public:
  GlyphInk(Image& target, Rectangle clip, std::int64_t line_left, std::int64_t line_top,
           Color color)
      : m_target(target),
        m_clip(clip),
        m_line_left(line_left),
        m_line_top(line_top),
        m_color(color) {}

  bool Place(const Glyph& glyph, Point origin) override {
    const std::int64_t left = m_line_left + origin.X + glyph.left;
    const std::int64_t top = m_line_top + origin.Y + glyph.top;
    if (m_line_left + origin.X >= m_clip.Right()) return false;
    const std::int64_t from_x = std::max<std::int64_t>(left, m_clip.X);
    const std::int64_t to_x = std::min<std::int64_t>(left + glyph.width, m_clip.Right());
    const std::int64_t from_y = std::max<std::int64_t>(top, m_clip.Y);
    const std::int64_t to_y = std::min<std::int64_t>(top + glyph.height, m_clip.Bottom());
    if (from_x >= to_x || from_y >= to_y) return true;
    auto& pixels = detail::ImageAccess::MutablePixels(m_target);
    for (auto y = from_y; y < to_y; ++y) {
      Color* row = pixels.data() + static_cast<std::size_t>(y) * m_target.Width();
      const std::uint8_t* coverage =
          glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width;
      for (auto x = from_x; x < to_x; ++x) {
        const int covered = coverage[x - left];
        if (covered == 0) continue;
        const Color ink{Div255(covered * m_color.A), m_color.R, m_color.G, m_color.B};
        row[x] = BlendOver(row[x], ink);
      }
    }
    return true;
  }

 private:
  Image& m_target;
  Rectangle m_clip;
  std::int64_t m_line_left = 0;
  std::int64_t m_line_top = 0;
  Color m_color;
};

}  // namespace

void Painter::DrawText(const Font& font, std::string_view utf8, Rectangle box,
                       ContentAlignment align, Color color, std::optional<std::size_t> underlined,
                       TextOverflow overflow) {
  if (utf8.empty() || color.A == 0 || box.IsEmpty()) return;
  // Text is laid out again on the device pixels by a face rasterised at the scale, and aligned
  // in the box's device rectangle: glyphs drawn for the pixels they land on, never enlarged.
  const FontFace& layout_face = FontAccess::Face(font);
  std::shared_ptr<const FontFace> scaled;
  if (Scale() != 1) scaled = layout_face.Scaled(Scale());
  const FontFace& face = scaled ? *scaled : layout_face;
  const Rectangle device_box = m_state.box.Map(box);
  Size size = face.DrawnSize(utf8);
  CutLine cut;
  std::size_t drawn = SIZE_MAX;  // how many code points of the text as given are drawn
  if (overflow == TextOverflow::Ellipsis && size.Width > device_box.Width) {
    cut = FitWithEllipsis(face, utf8, device_box.Width);
    drawn = cut.kept;
    utf8 = cut.text;
    if (utf8.empty()) return;
    size = face.DrawnSize(utf8);
  }
  std::int64_t x = device_box.X;
  if (align == ContentAlignment::MiddleCenter)
    x = device_box.X + (std::int64_t{device_box.Width} - size.Width) / 2;
  if (align == ContentAlignment::MiddleRight)
    x = std::int64_t{device_box.X} + device_box.Width - size.Width;
  const std::int64_t y = align == ContentAlignment::TopLeft
                             ? device_box.Y
                             : device_box.Y + (std::int64_t{device_box.Height} - size.Height) / 2;

  const Rectangle clip = device_box.Intersect(m_state.clip);
  if (clip.IsEmpty()) return;
  GlyphInk ink(m_target, clip, x, y, color);
  face.LayOut(utf8, ink);
  if (!underlined || *underlined >= drawn) return;
  // Under the glyphs the character became, on the device pixels of the face that drew them.
  if (const std::optional<LineSpan> span = face.CodePointSpan(utf8, *underlined)) {
    const UnderlinePlace line = face.Underline();
    const Rectangle under{ClampToInt(x + span->from), ClampToInt(y + line.top),
                          span->to - span->from, line.thickness};
    const Rectangle area = under.Intersect(clip);
    for (int row = area.Y; row < area.Bottom(); ++row)
      for (Color* pixel = TargetRow(row) + area.X; pixel != TargetRow(row) + area.Right(); ++pixel)
        *pixel = BlendOver(*pixel, color);
  }
}

}  // namespace Kelmo::detail
