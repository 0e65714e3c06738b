// The reference painter: straight per-pixel loops over the same rules as the toolkit's painter.
#include "support/reference_painter.hpp"

#include <algorithm>
#include <cstdint>

#include "support/kelmo_test.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/paint/painter.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Color;
using Kelmo::Image;
using Kelmo::Rectangle;

// Rounded division by 255, e.g. 128 * 255 = 32640 gives (32640 + 127) / 255 = 128.
std::uint8_t Div255(int value) { return static_cast<std::uint8_t>((value + 127) / 255); }

Color Blend(Color destination, Color source) {
  // Source-over blending: an opaque source or a fully transparent destination yields the source as
  // is, and a fully transparent source leaves the destination.
  if (source.A == 255 || destination.A == 0) return source;
  if (source.A == 0) return destination;
  const int inverse = 255 - source.A;
  // Over an opaque destination the result stays opaque and each channel is mixed by the source
  // alpha; R 255 at alpha 128 over R 0 gives (32640 + 127) / 255 = 128.
  if (destination.A == 255) {
    return {255, Div255(source.R * source.A + destination.R * inverse),
            Div255(source.G * source.A + destination.G * inverse),
            Div255(source.B * source.A + destination.B * inverse)};
  }
  // Weights are in 255ths, so total is the result alpha times 255; both alphas 128 give 32640 +
  // 16256 = 48896 and an alpha of 192, and each channel is the weighted mean rounded by total / 2.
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

Color Grey(Color c, bool disabled) {
  if (!disabled) return c;
  // The luminance weights add to 256, so the shift divides by their sum; the grey is then moved
  // halfway to white, rounding up, so 0 becomes 128 and 255 stays 255, and alpha is kept.
  const int grey = (77 * c.R + 150 * c.G + 29 * c.B) >> 8;
  const auto light = static_cast<std::uint8_t>((grey + 255 + 1) / 2);
  return {c.A, light, light, light};
}

// One sample of `image` for destination pixel (i, j) of a `width` x `height` placement:
// bilinear between the two nearest pixel centres on each axis, clamped at the edges, colours
// weighted by alpha. Positions are in 16.16 fixed point, weights in 1/256.
Color Sample(const Image& image, int i, int j, int width, int height) {
  const auto tap = [](int index, int length, int source_length, int& first, int& second,
                      int& weight) {
    // The destination pixel's centre in source pixels, (2i + 1) * source / (2 * length), in 16.16,
    // less half a pixel so the integer part names the left neighbour; 16 pixels drawn from 32 give
    // 65536 - 32768 for i = 0: pixels 0 and 1 at weight 128.
    const std::int64_t position =
        ((2 * static_cast<std::int64_t>(index) + 1) * source_length * 65536) /
            (2 * static_cast<std::int64_t>(length)) -
        32768;
    first = second = weight = 0;
    // At or before the first centre every tap is pixel 0.
    if (position <= 0) return;
    first = static_cast<int>(position >> 16);
    // At or past the last centre both taps are the last pixel.
    if (first >= source_length - 1) {
      first = second = source_length - 1;
      return;
    }
    second = first + 1;
    weight = static_cast<int>((position & 0xFFFF) >> 8);
  };
  int x0, x1, fx, y0, y1, fy;
  tap(i, width, image.Width(), x0, x1, fx);
  tap(j, height, image.Height(), y0, y1, fy);
  const Color p[4] = {image.GetPixel(x0, y0), image.GetPixel(x1, y0), image.GetPixel(x0, y1),
                      image.GetPixel(x1, y1)};
  // Each axis's weights add to 256, so the four products add to 65536, which the shift by 16 with
  // 32768 added divides out with rounding.
  const std::int64_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
  const auto channel = [](Color c, int k) { return k == 0 ? c.R : k == 1 ? c.G : c.B; };
  std::uint8_t out[3];
  // The AND of the four alphas is 255 only when all are opaque; then the colours are averaged
  // directly.
  if ((p[0].A & p[1].A & p[2].A & p[3].A) == 255) {
    for (int k = 0; k < 3; ++k) {
      std::int64_t sum = 0;
      for (int n = 0; n < 4; ++n) sum += channel(p[n], k) * w[n];
      out[k] = static_cast<std::uint8_t>((sum + 32768) >> 16);
    }
    return {255, out[0], out[1], out[2]};
  }
  // Otherwise each channel is weighted by its pixel's alpha, and the result alpha is the weighted
  // mean of the alphas; taps with no alpha at all give transparent.
  std::int64_t alpha_sum = 0;
  for (int n = 0; n < 4; ++n) alpha_sum += p[n].A * w[n];
  if (alpha_sum == 0) return Color::Transparent();
  for (int k = 0; k < 3; ++k) {
    std::int64_t sum = 0;
    for (int n = 0; n < 4; ++n) sum += std::int64_t{channel(p[n], k)} * p[n].A * w[n];
    out[k] = static_cast<std::uint8_t>((sum + alpha_sum / 2) / alpha_sum);
  }
  return {static_cast<std::uint8_t>((alpha_sum + 32768) >> 16), out[0], out[1], out[2]};
}

// Paints into `out`, never outside `clip` (image coordinates).
class Canvas {
 public:
  explicit Canvas(Image& out) : m_out(out) {}

  void Fill(Rectangle clip, Rectangle r, Color c) {
    // Every fill is cut to clip and blended over what is already there.
    const Rectangle area = r.Intersect(clip);
    for (int y = area.Y; y < area.Bottom(); ++y)
      for (int x = area.X; x < area.Right(); ++x)
        m_out.SetPixel(x, y, Blend(m_out.GetPixel(x, y), c));
  }

  void Draw(Rectangle clip, const Image& image, Rectangle dest, bool disabled) {
    if (image.Width() == 0 || image.Height() == 0) return;
    const Rectangle area = dest.Intersect(clip);
    // At its own size the image is copied pixel for pixel, otherwise sampled; i and j are relative
    // to dest, so clipping never shifts the picture.
    const bool unscaled = dest.Width == image.Width() && dest.Height == image.Height();
    for (int y = area.Y; y < area.Bottom(); ++y)
      for (int x = area.X; x < area.Right(); ++x) {
        const int i = x - dest.X;
        const int j = y - dest.Y;
        const Color sample =
            unscaled ? image.GetPixel(i, j) : Sample(image, i, j, dest.Width, dest.Height);
        // Greying comes before blending, so a disabled image keeps its alpha.
        m_out.SetPixel(x, y, Blend(m_out.GetPixel(x, y), Grey(sample, disabled)));
      }
  }

  void DrawLayout(Rectangle clip, const Image& image, Rectangle area, Kelmo::ImageLayout layout) {
    const int width = image.Width();
    const int height = image.Height();
    if (width == 0 || height == 0) return;
    // Clipping to area keeps tiles and images larger than area from spilling out of it.
    clip = clip.Intersect(area);
    switch (layout) {
      case Kelmo::ImageLayout::None:
        Draw(clip, image, {area.X, area.Y, width, height}, false);
        break;
      case Kelmo::ImageLayout::Tile:
        // Tiles start at the area's top-left corner; the last row and column are cut by clip.
        for (int y = area.Y; y < area.Bottom(); y += height)
          for (int x = area.X; x < area.Right(); x += width)
            Draw(clip, image, {x, y, width, height}, false);
        break;
      case Kelmo::ImageLayout::Center:
        Draw(
            clip, image,
            {area.X + (area.Width - width) / 2, area.Y + (area.Height - height) / 2, width, height},
            false);
        break;
      case Kelmo::ImageLayout::Stretch:
        Draw(clip, image, area, false);
        break;
      case Kelmo::ImageLayout::Zoom: {
        // The two scale ratios are compared by cross-multiplying in 64 bits; the smaller wins and
        // the other side is scaled with rounding: area 100 x 50, image 40 x 10 gives 1000 <= 2000,
        // so fit_height = (1000 + 20) / 40 = 25, centred 12 pixels down.
        const std::int64_t across = std::int64_t{area.Width} * height;
        const std::int64_t down = std::int64_t{area.Height} * width;
        int fit_width = area.Width;
        int fit_height = area.Height;
        if (across <= down)
          fit_height = static_cast<int>((across + width / 2) / width);
        else
          fit_width = static_cast<int>((down + height / 2) / height);
        Draw(clip, image,
             {area.X + (area.Width - fit_width) / 2, area.Y + (area.Height - fit_height) / 2,
              fit_width, fit_height},
             false);
        break;
      }
    }
  }

  // Text is the toolkit's own drawing, given the same pixels underneath.
  void Text(Rectangle clip, const Kelmo::Label& label, Rectangle box, Color color) {
    // The toolkit's painter writes into the same image, clipped like the rest, eliding or cutting
    // overflowing text as AutoEllipsis says.
    Kelmo::detail::Painter painter(m_out);
    painter.ClipTo(clip);
    painter.DrawText(*label.Font(), label.Text(), box, label.TextAlign(), color, std::nullopt,
                     label.AutoEllipsis() ? Kelmo::detail::TextOverflow::Ellipsis
                                          : Kelmo::detail::TextOverflow::Clip);
  }

 private:
  Image& m_out;
};

bool EnabledInTree(const Kelmo::Control& c) {
  // Any disabled ancestor disables the control.
  for (const Kelmo::Control* step = &c; step; step = step->Parent())
    if (!step->Enabled()) return false;
  return true;
}

void PaintControl(Canvas& canvas, const Kelmo::Control& c, Kelmo::Point at, Rectangle clip) {
  const Rectangle client = c.ClientRectangle().Offset(at);
  canvas.Fill(clip, client, c.BackColor());
  if (c.BackgroundImage())
    canvas.DrawLayout(clip, *c.BackgroundImage(), client, c.BackgroundImageLayout());
  const auto* label = dynamic_cast<const Kelmo::Label*>(&c);
  if (!label) return;
  // A disabled label gets a greyed image and GrayText for its text.
  const bool enabled = EnabledInTree(c);
  // Image and text go inside the padding.
  const Kelmo::Padding padding = label->GetPadding();
  const Rectangle content{client.X + padding.Left, client.Y + padding.Top,
                          client.Width - padding.Left - padding.Right,
                          client.Height - padding.Top - padding.Bottom};
  const Rectangle inside = clip.Intersect(content);
  if (label->ImageList())
    if (const auto image = label->ImageList()->At(label->ImageIndex())) {
      const Kelmo::Size size = label->ImageList()->ImageSize();
      // The image is centred at the list's ImageSize; Draw samples it when the stored image is
      // another size, such as 32 x 32 in a 16 x 16 list.
      canvas.Draw(inside, *image,
                  {content.X + (content.Width - size.Width) / 2,
                   content.Y + (content.Height - size.Height) / 2, size.Width, size.Height},
                  !enabled);
    }
  canvas.Text(inside, *label, content,
              enabled ? label->ForeColor() : Kelmo::SystemColors::GrayText());
  // The border is painted last, over image and text, and clipped only by clip, so padding never
  // cuts it; coordinates are the control's own, offset by at.
  const int w = c.Width();
  const int h = c.Height();
  const auto ring = [&](Rectangle r, Color colour) { canvas.Fill(clip, r.Offset(at), colour); };
  if (label->BorderStyle() == Kelmo::BorderStyle::FixedSingle) {
    const Color frame = Kelmo::SystemColors::WindowFrame();
    // Top and bottom span the full width; the sides lie between them, so no corner is painted
    // twice.
    ring({0, 0, w, 1}, frame);
    ring({0, h - 1, w, 1}, frame);
    ring({0, 1, 1, h - 2}, frame);
    ring({w - 1, 1, 1, h - 2}, frame);
  } else if (label->BorderStyle() == Kelmo::BorderStyle::Fixed3D) {
    using namespace Kelmo::SystemColors;
    // Two rings: ControlLight bottom and right inside a ControlLightLight bottom and right,
    // ControlDarkDark top and left inside a ControlDark top and left.
    ring({1, h - 2, w - 2, 1}, ControlLight());
    ring({w - 2, 1, 1, h - 2}, ControlLight());
    ring({1, 1, w - 3, 1}, ControlDarkDark());
    ring({1, 1, 1, h - 3}, ControlDarkDark());
    ring({0, 0, w - 1, 1}, ControlDark());
    ring({0, 0, 1, h - 1}, ControlDark());
    ring({0, h - 1, w, 1}, ControlLightLight());
    ring({w - 1, 0, 1, h}, ControlLightLight());
  }
}

void PaintTree(Canvas& canvas, const Kelmo::Control& c, Kelmo::Point at, Rectangle clip) {
  // The control is cut to its own bounds; nothing of an empty result, children included, is
  // painted.
  clip = clip.Intersect({at.X, at.Y, c.Width(), c.Height()});
  if (clip.IsEmpty()) return;
  PaintControl(canvas, c, at, clip);
  const Rectangle client = c.ClientRectangle();
  // Children are cut to the parent's client area, not to its whole bounds.
  const Rectangle inside = clip.Intersect(client.Offset(at));
  // Children are painted from last to first, so the one at index 0 ends up on top; a child that is
  // not itself visible is skipped with its whole subtree.
  for (int i = c.Controls().Count() - 1; i >= 0; --i) {
    const Kelmo::Control* child = c.Controls().At(i);
    if (!Kelmo::detail::ControlAccess::OwnVisible(*child)) continue;
    // A child's origin is the parent's, plus the client area's offset, plus the child's Left and
    // Top.
    PaintTree(canvas, *child, {at.X + client.X + child->Left(), at.Y + client.Y + child->Top()},
              inside);
  }
}

}  // namespace

std::shared_ptr<Image> ReferencePaint(const Kelmo::Control& root) {
  auto out = Image::Create(root.Width(), root.Height());
  Canvas canvas(*out);
  // The root is painted at the origin with its full size as the clip.
  PaintTree(canvas, root, {0, 0}, {0, 0, root.Width(), root.Height()});
  return out;
}

::testing::AssertionResult SamePixels(const Image& actual, const Image& expected) {
  // Sizes are compared first, so the pixel loop never reads outside either image.
  if (actual.Size() != expected.Size())
    return ::testing::AssertionFailure()
           << "sizes differ: " << actual.Width() << "x" << actual.Height() << " against "
           << expected.Width() << "x" << expected.Height();
  int differing = 0;
  Kelmo::Point first{};
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (actual.GetPixel(x, y) != expected.GetPixel(x, y) && differing++ == 0) first = {x, y};
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ, the first at (" << first.X << ", " << first.Y
         << "): " << ToString(actual.GetPixel(first.X, first.Y)) << " instead of "
         << ToString(expected.GetPixel(first.X, first.Y));
}

}  // namespace KelmoTest
