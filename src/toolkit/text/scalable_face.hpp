// Internal: scalable faces, shaped and drawn in every script, with fallback to system faces.
#pragma once

#include <memory>
#include <string>

#include "toolkit/text/font_catalog.hpp"
#include "toolkit/text/font_face.hpp"

namespace Kelmo::detail {

// Lines longer than this many code points are shaped, measured and drawn up to it: no surface
// is wide enough to show more, and shaping costs memory in proportion to the length.
inline constexpr std::size_t MAX_SHAPED_CODE_POINTS = std::size_t{1} << 16;

// Loads a face of a font file at `pixel_size`; nullptr with `error` describing why when the file
// is missing, not a font, or cannot be drawn at that size. Each pixel size is a face of its own,
// shaped and rasterised at that size.
std::shared_ptr<const FontFace> LoadScalableFace(const FontFile& file, double pixel_size,
                                                 std::string& error);

}  // namespace Kelmo::detail
