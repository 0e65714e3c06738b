// Internal: a line cut to a width, ending in an ellipsis.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/text/font_face.hpp"

namespace Kelmo::detail {

struct CutLine {
  std::string text;      // what to draw
  std::size_t kept = 0;  // how many code points of the line it starts with
};

// The line as it fits in `width` pixels of `face`: whole when it fits; else the longest start of
// it that fits with the face's ellipsis after it, cut after a whole cluster and without the
// spaces it would end in; the ellipsis alone when no character fits beside it; nothing when not
// even the ellipsis fits.
CutLine FitWithEllipsis(const FontFace& face, std::string_view line, int width);

}  // namespace Kelmo::detail
