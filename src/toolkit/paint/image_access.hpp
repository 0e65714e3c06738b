// Internal: writing an image's pixels directly, and the change stamps of images and image lists.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kelmo/image.hpp"

namespace Kelmo::detail {

// A stamp never given out before, to any image or list: a stamp names one content of one object,
// so an image made where a freed one lived never passes for it.
std::uint64_t NewStamp();

struct ImageAccess {
  // For the painter and the PNG reader, which fill images that no window shows (new images, or
  // their own back buffers). Taking the pixels counts as a change.
  static std::vector<Color>& MutablePixels(Image& image) {
    image.m_stamp = NewStamp();
    return image.m_pixels;
  }
  // Change stamps: a value that differs from an earlier reading means the content changed.
  static std::uint64_t Stamp(const Image& image) { return image.m_stamp; }
  static std::uint64_t Stamp(const ImageList& list) { return list.m_stamp; }
  // An image for the toolkit's own use (window surfaces, grabs), limited only by its area, so
  // that a tall window (a long menu) is held whole; nullptr beyond the area limit.
  static std::shared_ptr<Image> CreateLarge(int width, int height);
  // Whether every pixel has alpha 255; worked out once per change of the image.
  static bool IsOpaque(const Image& image);
};

}  // namespace Kelmo::detail
