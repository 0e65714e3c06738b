// Internal: writing an image's pixels directly, and the change stamps of images and image lists.
#pragma once

#include <cstdint>
#include <vector>

#include "kelmo/image.hpp"

namespace Kelmo::detail {

struct ImageAccess {
  // For the painter and the PNG reader, which fill images that no window shows yet (or their
  // own back buffers): writing here does not count as a change of shown content.
  static std::vector<Color>& MutablePixels(Image& image) { return image.m_pixels; }
  // Change stamps: a value that differs from an earlier reading means the content changed.
  static std::uint64_t Stamp(const Image& image) { return image.m_stamp; }
  static std::uint64_t Stamp(const ImageList& list) { return list.m_stamp; }
};

}  // namespace Kelmo::detail
