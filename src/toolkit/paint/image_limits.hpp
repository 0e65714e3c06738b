// Internal: the largest image the toolkit agrees to hold, so a bad size fails cleanly instead of
// exhausting memory or overflowing pixel counts.
#pragma once

#include <cstdint>

namespace Kelmo::detail {

inline constexpr int MAX_IMAGE_SIDE = 16384;
inline constexpr std::int64_t MAX_IMAGE_PIXELS = std::int64_t{8192} * 8192;

inline bool FitsImageLimits(std::int64_t width, std::int64_t height) {
  return width >= 0 && height >= 0 && width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE &&
         width * height <= MAX_IMAGE_PIXELS;
}

}  // namespace Kelmo::detail
