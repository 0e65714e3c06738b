// Internal: writing an image's pixels directly, and knowing when shown images have changed.
#pragma once

#include <cstdint>
#include <vector>

#include "kelmo/image.hpp"

namespace Kelmo::detail {

struct ImageAccess {
  // For the painter and the PNG reader, which fill images that no window shows yet (or their
  // own back buffers): writing here does not count as a change of shown content.
  static std::vector<Color>& MutablePixels(Image& image) { return image.m_pixels; }
};

// Counts changes made to images and image lists after their creation. Windows keep painted
// back buffers; one painted before the latest change is repainted whole, since any image it
// shows may be the one that changed.
std::uint64_t ImageContentGeneration();
void MarkImageContentChanged();

}  // namespace Kelmo::detail
