// Internal: the parts of a window waiting to be repainted.
#pragma once

#include <array>
#include <cstdint>

#include "kelmo/geometry.hpp"

namespace Kelmo::detail {

// A few rectangles, so that two rows far apart repaint as two rows and not as everything between
// them. A rectangle that touches or nearly overlaps another is merged with it; once all places
// are taken, a new one merges with the rectangle it grows least.
class Damage {
 public:
  static constexpr int MOST = 8;

  void Add(Rectangle area) {
    if (area.IsEmpty()) return;
    // Merging can make the merged rectangle worth merging with another, so it is added afresh.
    for (;;) {
      int merge_with = -1;
      for (int i = 0; i < m_count; ++i)
        if (WorthMerging(m_areas[i], area)) {
          merge_with = i;
          break;
        }
      if (merge_with < 0) break;
      area = area.Union(m_areas[merge_with]);
      m_areas[merge_with] = m_areas[--m_count];
    }
    if (m_count == MOST) {
      int least = 0;
      for (int i = 1; i < m_count; ++i)
        if (Growth(m_areas[i], area) < Growth(m_areas[least], area)) least = i;
      area = area.Union(m_areas[least]);
      m_areas[least] = m_areas[--m_count];
      Add(area);
      return;
    }
    m_areas[m_count++] = area;
  }

  void Clear() { m_count = 0; }
  bool IsEmpty() const { return m_count == 0; }
  const Rectangle* begin() const { return m_areas.data(); }
  const Rectangle* end() const { return m_areas.data() + m_count; }

 private:
  static std::int64_t AreaOf(Rectangle r) { return std::int64_t{r.Width} * r.Height; }
  // How much more the union of a and b covers than a and b do.
  static std::int64_t Growth(Rectangle a, Rectangle b) {
    return AreaOf(a.Union(b)) - AreaOf(a) - AreaOf(b) + AreaOf(a.Intersect(b));
  }
  // Merged when the union wastes at most a quarter of the larger one: the cells of one row, or
  // two neighbouring rows, become one rectangle.
  static bool WorthMerging(Rectangle a, Rectangle b) {
    return Growth(a, b) <= std::max(AreaOf(a), AreaOf(b)) / 4;
  }

  std::array<Rectangle, MOST> m_areas{};
  int m_count = 0;
};

}  // namespace Kelmo::detail
