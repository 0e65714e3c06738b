// RGBA images and indexed image lists, shared through std::shared_ptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kelmo/export.hpp"
#include "kelmo/geometry.hpp"

namespace Kelmo {

namespace detail {
struct ImageAccess;
}

// A rectangle of straight (not premultiplied) RGBA pixels. Obtained only from the factories.
class KELMO_API Image {
 public:
  // A width x height image filled with `fill`. Sizes below 0 are taken as 0; a side above 16384
  // pixels, or an area above 8192 x 8192, gives nullptr and one diagnostic.
  [[nodiscard]] static std::shared_ptr<Image> Create(int width, int height,
                                                     Color fill = Color::Transparent());
  // Reads a PNG file; nullptr and one diagnostic when the file is missing or not a valid PNG.
  [[nodiscard]] static std::shared_ptr<Image> FromPng(const std::string& path);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Kelmo::Size Size() const { return {m_width, m_height}; }
  // Out-of-range coordinates read as transparent and are ignored when written. Windows that
  // show the image are redrawn with the new pixels.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Writes the image as an 8-bit RGBA PNG; false and one diagnostic when it cannot.
  bool SavePng(const std::string& path) const;

  // Row-major pixel storage, Width() * Height() entries.
  const std::vector<Color>& Pixels() const { return m_pixels; }

 private:
  friend struct detail::ImageAccess;  // the painter writes straight into its target
  Image(int width, int height, Color fill);
  int m_width = 0;
  int m_height = 0;
  std::vector<Color> m_pixels;
  // Changes whenever the pixels change; windows compare it with what they painted. Never 0.
  std::uint64_t m_stamp = 0;
  // Whether every pixel is opaque, as found at stamp m_opaque_stamp (worked out when asked).
  mutable std::uint64_t m_opaque_stamp = 0;
  mutable bool m_opaque = false;
};

// An indexed collection of images drawn at one common size.
class KELMO_API ImageList {
 public:
  ImageList();  // ImageSize 16 x 16
  Kelmo::Size ImageSize() const { return m_image_size; }
  // Sizes below 1, or too large for Image::Create, are refused with a diagnostic.
  void SetImageSize(Kelmo::Size s);
  // Appends an image; it is scaled to ImageSize() when drawn. nullptr is refused with a diagnostic.
  // Changes to a list redraw the windows that show it.
  void Add(std::shared_ptr<Image> img);
  int Count() const { return static_cast<int>(m_images.size()); }
  // nullptr when index is out of range.
  std::shared_ptr<Image> At(int index) const;

 private:
  friend struct detail::ImageAccess;
  Kelmo::Size m_image_size{16, 16};
  std::vector<std::shared_ptr<Image>> m_images;
  // Changes whenever images are added or the size changes. Never 0.
  std::uint64_t m_stamp = 0;
};

}  // namespace Kelmo
