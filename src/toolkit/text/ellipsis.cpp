// Cutting a line to a width: the longest start that fits beside an ellipsis.
#include "toolkit/text/ellipsis.hpp"

#include "toolkit/text/utf8.hpp"

namespace Kelmo::detail {

CutLine FitWithEllipsis(const FontFace& face, std::string_view line, int width) {
  if (face.Measure(line).Width <= width) return {std::string(line), CountCodePoints(line)};
  const std::string_view ellipsis = face.Ellipsis();
  int room = width - face.Measure(ellipsis).Width;
  while (room >= 0) {
    std::string_view start = line.substr(0, face.FittingPrefix(line, room));
    while (!start.empty() && start.back() == ' ') start.remove_suffix(1);
    if (start.empty()) break;
    std::string cut = std::string(start).append(ellipsis);
    // Shaped anew, the start can come out wider than its share of the whole line (a ligature or
    // kerning pair broken at the cut, the ellipsis kerned against it): it then gives back what
    // it overran and tries again, so every round leaves it less room.
    const int overrun = face.Measure(cut).Width - width;
    if (overrun <= 0) return {std::move(cut), CountCodePoints(start)};
    room -= overrun;
  }
  if (face.Measure(ellipsis).Width > width) return {};
  return {std::string(ellipsis), 0};
}

}  // namespace Kelmo::detail
