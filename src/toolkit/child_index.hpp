// Internal: finding the children of a container that lie at a point or meet a rectangle without
// walking them all, for containers with many children (a menu's text column holds two labels per
// row, thousands in a long menu).
#pragma once

#include <cstdint>
#include <vector>

#include "kelmo/control.hpp"

namespace Kelmo::detail {

// The children's rectangles in their parent's outer coordinates (each at ChildOrigin), bucketed
// by the horizontal bands they cross. Built on first use after any change to where the children
// lie; hidden children stay in it, so showing and hiding costs nothing here.
class ChildIndex {
 public:
  // Below this many children a plain walk is as quick as a look-up.
  static constexpr int MIN_CHILDREN = 16;

  // Something moved the children, resized them, added, removed or reordered them, or changed
  // where the parent's client area begins.
  void MarkStale() { m_stale = true; }

  // Indices into `children` of those whose rectangle meets `area` (parent outer coordinates),
  // front to back (ascending). The list lives until the next call.
  const std::vector<int>& Meeting(const std::vector<Control*>& children, Rectangle area);

 private:
  void Rebuild(const std::vector<Control*>& children);
  // The band holding y, clamped into the bands that exist.
  int BandOf(std::int64_t y) const;

  bool m_stale = true;
  std::vector<Rectangle> m_rects;  // per child, as placed when last built
  std::int64_t m_top = 0;          // top of the first band
  std::int64_t m_band_height = 1;
  int m_band_count = 0;
  std::vector<int> m_band_starts;  // m_band_count + 1 offsets into m_entries
  std::vector<int> m_entries;      // child indices, ascending within each band
  std::vector<int> m_found;
};

}  // namespace Kelmo::detail
