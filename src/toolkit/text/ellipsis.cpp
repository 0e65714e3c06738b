// Cutting a line to a width: the longest start that fits beside an ellipsis.
#include "toolkit/text/ellipsis.hpp"

#include <optional>

#include "toolkit/text/utf8.hpp"

namespace Kelmo::detail {

CutLine FitWithEllipsis(const FontFace& face, std::string_view line, int width) {
  if (face.Measure(line).Width <= width) return {std::string(line), CountCodePoints(line)};
  const std::string_view ellipsis = face.Ellipsis();
  const int room = width - face.Measure(ellipsis).Width;
  if (room < 0) return {};
  // The whole clusters whose advances in the line fill at most `share` pixels, with the ellipsis
  // after them, when that fits; the ellipsis alone when no character is left.
  const auto attempt = [&](int share) -> std::optional<CutLine> {
    std::string_view start = line.substr(0, face.FittingPrefix(line, share));
    while (!start.empty() && start.back() == ' ') start.remove_suffix(1);
    if (start.empty()) return CutLine{std::string(ellipsis), 0};
    std::string cut = std::string(start).append(ellipsis);
    if (face.Measure(cut).Width > width) return std::nullopt;
    return CutLine{std::move(cut), CountCodePoints(start)};
  };
  if (auto cut = attempt(room)) return std::move(*cut);
  // Shaped anew, the start can come out wider than its share of the whole line (a ligature or a
  // kerning pair broken at the cut, the ellipsis kerned against it). The widest share that fits
  // is then found by halving, so a hostile font costs a few dozen tries at most.
  CutLine best{std::string(ellipsis), 0};
  int fits = -1;
  int fails = room;
  while (fails - fits > 1) {
    const int share = fits + (fails - fits) / 2;
    if (auto cut = attempt(share)) {
      best = std::move(*cut);
      fits = share;
    } else {
      fails = share;
    }
  }
  return best;
}

}  // namespace Kelmo::detail
