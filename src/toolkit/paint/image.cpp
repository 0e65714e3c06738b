// Images in memory and image lists.
#include "kelmo/image.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

#include "toolkit/diagnostics.hpp"
#include "toolkit/paint/image_access.hpp"
#include "toolkit/paint/image_limits.hpp"

namespace Kelmo {

Image::Image(int width, int height, Color fill)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill),
      m_stamp(detail::NewStamp()) {}

ImageList::ImageList() : m_stamp(detail::NewStamp()) {}

// Negative sides clamp to zero, so Create(-5, 10) makes an empty 0x10 image. A size over the
// limits is reported and gives nullptr.
std::shared_ptr<Image> Image::Create(int width, int height, Color fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!detail::FitsImageLimits(width, height)) {
    detail::Diagnose("Image::Create: " + std::to_string(width) + "x" + std::to_string(height) +
                     " is too large; keep each side within " +
                     std::to_string(detail::MAX_IMAGE_SIDE) +
                     " pixels and the area within 8192 x 8192");
    return nullptr;
  }
  return std::shared_ptr<Image>(new Image(width, height, fill));
}

Color Image::GetPixel(int x, int y) const {
  // Reads outside the image give transparent and never touch the buffer.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Transparent();
  return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  Color& pixel = m_pixels[static_cast<std::size_t>(y) * m_width + x];
  // Writing the colour already there keeps the stamp, so work cached against it (opacity, scaled
  // lines) stays valid.
  if (pixel == c) return;
  pixel = c;
  m_stamp = detail::NewStamp();
}

namespace detail {

// Relaxed ordering is enough because only uniqueness matters. The first stamp handed out is 1.
std::uint64_t NewStamp() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::shared_ptr<Image> ImageAccess::CreateLarge(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Only the area is limited. For example, 100 x 600000 is 60,000,000 pixels, within 8192 x 8192 =
  // 67,108,864, though one side exceeds MAX_IMAGE_SIDE.
  if (std::int64_t{width} * height > MAX_IMAGE_PIXELS) return nullptr;
  return std::shared_ptr<Image>(new Image(width, height, Color::Transparent()));
}

bool ImageAccess::IsOpaque(const Image& image) {
  // Rescanned only when the stamp has moved since the last answer. An empty image counts as
  // opaque.
  if (image.m_opaque_stamp != image.m_stamp) {
    image.m_opaque = std::all_of(image.m_pixels.begin(), image.m_pixels.end(),
                                 [](Color c) { return c.A == 255; });
    image.m_opaque_stamp = image.m_stamp;
  }
  return image.m_opaque;
}

}  // namespace detail

void ImageList::SetImageSize(Kelmo::Size s) {
  // A rejected size leaves the old size and stamp in place.
  if (s.Width < 1 || s.Height < 1 || !detail::FitsImageLimits(s.Width, s.Height)) {
    detail::Diagnose("ImageList::SetImageSize: " + std::to_string(s.Width) + "x" +
                     std::to_string(s.Height) +
                     " is not a drawable size; give both sides from 1 to " +
                     std::to_string(detail::MAX_IMAGE_SIDE));
    return;
  }
  // Setting the same size again keeps the stamp.
  if (m_image_size == s) return;
  m_image_size = s;
  m_stamp = detail::NewStamp();
}

void ImageList::Add(std::shared_ptr<Image> img) {
  if (!img) {
    detail::Diagnose(
        "ImageList::Add: the image is null; pass an image from Image::Create or FromPng");
    return;
  }
  m_images.push_back(std::move(img));
  m_stamp = detail::NewStamp();
}

// An index outside 0..Count()-1 gives nullptr.
std::shared_ptr<Image> ImageList::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return m_images[static_cast<std::size_t>(index)];
}

}  // namespace Kelmo
