// Internal: scalable faces drawn with FreeType, and finding the system's face through fontconfig.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toolkit/paint/font_face.hpp"

namespace Kelmo::detail {

// Loads face `face_index` of a font file at `pixel_size`; nullptr with `error` describing why
// when the file is missing, not a font, or cannot be drawn at that size.
std::shared_ptr<const FontFace> LoadFreeTypeFace(const std::string& path, int face_index,
                                                 int pixel_size, std::string& error);

struct FontFile {
  std::string path;
  int face_index = 0;
};

// The file fontconfig picks for the generic family "sans-serif", or nothing when it finds none.
std::optional<FontFile> FindSystemSansSerif();

}  // namespace Kelmo::detail
