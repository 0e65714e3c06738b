// Internal: what is left of a rectangle once others are cut out of it, as a few rectangles.
#pragma once

#include <array>

#include "kelmo/geometry.hpp"

namespace Kelmo::detail {

// At most CAPACITY non-overlapping pieces, kept without allocating. A cut that would need more
// pieces is not made, so the pieces may cover more than is left, never less.
class Uncovered {
 public:
  static constexpr int CAPACITY = 16;

  explicit Uncovered(Rectangle whole) {
    if (!whole.IsEmpty()) m_pieces[m_count++] = whole;
  }

  void Cut(Rectangle hole) {
    if (hole.IsEmpty()) return;
    std::array<Rectangle, CAPACITY> kept;
    int count = 0;
    const auto keep = [&](Rectangle piece) {
      if (piece.IsEmpty()) return true;
      if (count == CAPACITY) return false;
      kept[count++] = piece;
      return true;
    };
    for (int i = 0; i < m_count; ++i) {
      const Rectangle piece = m_pieces[i];
      const Rectangle overlap = piece.Intersect(hole);
      if (overlap.IsEmpty()) {
        if (!keep(piece)) return;
        continue;
      }
      // The bands above and below the hole span the piece; those beside it span the hole.
      const bool fits =
          keep({piece.X, piece.Y, piece.Width, overlap.Y - piece.Y}) &&
          keep({piece.X, overlap.Bottom(), piece.Width, piece.Bottom() - overlap.Bottom()}) &&
          keep({piece.X, overlap.Y, overlap.X - piece.X, overlap.Height}) &&
          keep({overlap.Right(), overlap.Y, piece.Right() - overlap.Right(), overlap.Height});
      if (!fits) return;
    }
    m_pieces = kept;
    m_count = count;
  }

  bool IsEmpty() const { return m_count == 0; }
  int Count() const { return m_count; }
  const Rectangle* begin() const { return m_pieces.data(); }
  const Rectangle* end() const { return m_pieces.data() + m_count; }

 private:
  std::array<Rectangle, CAPACITY> m_pieces{};
  int m_count = 0;
};

}  // namespace Kelmo::detail
