// The larger copies of a face that surfaces at a scale draw with.
#include "toolkit/text/font_face.hpp"

#include <algorithm>

namespace Kelmo::detail {

std::shared_ptr<const FontFace> FontFace::Scaled(double scale) const {
  const std::lock_guard lock(m_scaled_mutex);
  const auto found = std::find_if(m_scaled.begin(), m_scaled.end(),
                                  [scale](const auto& kept) { return kept.first == scale; });
  if (found != m_scaled.end()) {
    std::rotate(found, found + 1, m_scaled.end());
    return m_scaled.back().second;
  }
  // A scale is rarely changed, so only the last few are kept; a painter still drawing with a
  // dropped one holds its own reference.
  if (m_scaled.size() == KEPT_SCALES) m_scaled.erase(m_scaled.begin());
  m_scaled.emplace_back(scale, MakeScaled(scale));
  return m_scaled.back().second;
}

}  // namespace Kelmo::detail
