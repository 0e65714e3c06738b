// Internal: the built-in fixed-cell bitmap face, which needs no font file.
#pragma once

#include <memory>

#include "toolkit/text/font_face.hpp"

namespace Kelmo::detail {

inline constexpr int BUILTIN_MAX_CELL = 128;

// A face whose every code point is one cell_width x cell_height cell. Both sizes must lie in
// 1..BUILTIN_MAX_CELL; the caller checks.
std::shared_ptr<const FontFace> MakeBuiltInFace(int cell_width, int cell_height);

}  // namespace Kelmo::detail
