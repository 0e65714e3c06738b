// The band index of a container's children.
#include "toolkit/child_index.hpp"

#include <algorithm>

#include "toolkit/mapping.hpp"

namespace Kelmo::detail {
namespace {

// Rows of a menu are 20 to 22 pixels apart, so a band holds one or two rows; the band count
// stays within a few per child however far apart the children lie.
constexpr std::int64_t BAND_HEIGHT = 32;
// Limits the bands to 4n+1 for n children. Two children at y=0 and y=1,000,000 (20 high) give a
// span of 1,000,020, so the band height becomes ceil(1,000,020/9)=111,114 and there are 9 bands.
constexpr std::int64_t BANDS_PER_CHILD = 4;

}  // namespace

// Three 20-pixel rows at y=0, 22 and 44 span 0..64. That gives 13 bands at most, a band height of
// max(32, 5)=32, and 2 bands.
void ChildIndex::Rebuild(const std::vector<Control*>& children) {
  m_rects.resize(children.size());
  std::int64_t top = 0;
  std::int64_t bottom = 0;
  bool any = false;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Control& child = *children[i];
    const Point origin = ChildOrigin(child);
    m_rects[i] = {origin.X, origin.Y, child.Width(), child.Height()};
    // An empty rectangle is never indexed or found, and it does not widen top or bottom.
    if (m_rects[i].IsEmpty()) continue;
    top = any ? std::min<std::int64_t>(top, m_rects[i].Y) : m_rects[i].Y;
    bottom = any ? std::max<std::int64_t>(bottom, m_rects[i].Bottom()) : m_rects[i].Bottom();
    any = true;
  }
  m_top = top;
  // The span is at least 1, so the ceiling divisions stay sound. With no non-empty child,
  // m_band_count becomes 0.
  const std::int64_t span = std::max<std::int64_t>(bottom - top, 1);
  const std::int64_t most_bands = BANDS_PER_CHILD * static_cast<std::int64_t>(children.size()) + 1;
  m_band_height = std::max(BAND_HEIGHT, (span + most_bands - 1) / most_bands);
  m_band_count = any ? static_cast<int>((span + m_band_height - 1) / m_band_height) : 0;

  // Counted first, then filled: two passes over the children, no per-band allocation.
  m_band_starts.assign(static_cast<std::size_t>(m_band_count) + 1, 0);
  // Each band's count is stored one slot later, so the prefix sum below turns the counts into
  // start offsets.
  for (const Rectangle& r : m_rects) {
    if (r.IsEmpty()) continue;
    for (int band = BandOf(r.Y); band <= BandOf(std::int64_t{r.Bottom()} - 1); ++band)
      ++m_band_starts[static_cast<std::size_t>(band) + 1];
  }
  for (int band = 0; band < m_band_count; ++band)
    m_band_starts[static_cast<std::size_t>(band) + 1] +=
        m_band_starts[static_cast<std::size_t>(band)];
  m_entries.resize(static_cast<std::size_t>(m_band_starts.back()));
  // One write cursor per band, starting at the band's offset.
  std::vector<int> next(m_band_starts.begin(), m_band_starts.end() - 1);
  // Children are visited in ascending index, which keeps each band's entries ascending.
  for (std::size_t i = 0; i < m_rects.size(); ++i) {
    const Rectangle& r = m_rects[i];
    if (r.IsEmpty()) continue;
    for (int band = BandOf(r.Y); band <= BandOf(std::int64_t{r.Bottom()} - 1); ++band)
      m_entries[static_cast<std::size_t>(next[static_cast<std::size_t>(band)]++)] =
          static_cast<int>(i);
  }
  m_stale = false;
}

int ChildIndex::BandOf(std::int64_t y) const {
  const std::int64_t band = (y - m_top) / m_band_height;
  return static_cast<int>(std::clamp<std::int64_t>(band, 0, m_band_count - 1));
}

const std::vector<int>& ChildIndex::Meeting(const std::vector<Control*>& children, Rectangle area) {
  // A change in the child count also forces a rebuild, even without MarkStale.
  if (m_stale || m_rects.size() != children.size()) Rebuild(children);
  m_found.clear();
  if (area.IsEmpty() || m_band_count == 0) return m_found;
  // An area wholly above or below the bands would clamp into an edge band, so it returns early
  // without scanning.
  if (area.Bottom() <= m_top || area.Y >= m_top + m_band_height * m_band_count) return m_found;
  const int first = BandOf(area.Y);
  const int last = BandOf(std::int64_t{area.Bottom()} - 1);
  for (int band = first; band <= last; ++band) {
    for (int k = m_band_starts[static_cast<std::size_t>(band)];
         k < m_band_starts[static_cast<std::size_t>(band) + 1]; ++k) {
      const int i = m_entries[static_cast<std::size_t>(k)];
      if (!m_rects[static_cast<std::size_t>(i)].Intersect(area).IsEmpty()) m_found.push_back(i);
    }
  }
  // A child crossing several bands was found once in each.
  if (first != last) {
    // When only one band is scanned, its entries are already ascending and unique, so the sort is
    // skipped.
    std::sort(m_found.begin(), m_found.end());
    m_found.erase(std::unique(m_found.begin(), m_found.end()), m_found.end());
  }
  return m_found;
}

}  // namespace Kelmo::detail
