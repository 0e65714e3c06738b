// Choosing which face draws each character: the font's own, else one the system offers.
#include "toolkit/text/face_set.hpp"

#include <algorithm>

namespace Kelmo::detail {
namespace {

// Joiners, variation selectors and other format characters are used by the shaper, not drawn,
// and a face need not map them.
bool IsIgnorable(std::uint32_t c) {
  return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x200E && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

FaceSet::FaceSet(std::unique_ptr<SizedFace> primary) { m_faces.push_back(std::move(primary)); }

bool FaceSet::Covers(int index, std::span<const std::uint32_t> cluster) {
  SizedFace& face = Face(index);
  return std::all_of(cluster.begin(), cluster.end(),
                     [&](std::uint32_t c) { return IsIgnorable(c) || face.Covers(c); });
}

int FaceSet::FaceFor(std::span<const std::uint32_t> cluster, bool shared_by_scripts, int current) {
  if (shared_by_scripts && current >= 0 && Covers(current, cluster)) return current;
  const int loaded = static_cast<int>(m_faces.size());
  for (int index = 0; index < loaded; ++index)
    if (Covers(index, cluster)) return index;
  const auto base = std::find_if_not(cluster.begin(), cluster.end(), IsIgnorable);
  if (base == cluster.end()) return std::max(current, 0);
  const int borrowed = Borrow(*base);
  if (borrowed >= 0 && Covers(borrowed, cluster)) return borrowed;
  for (int index = 0; index < static_cast<int>(m_faces.size()); ++index)
    if (Face(index).Covers(*base)) return index;
  return 0;
}

// Loads the face the system picks for the character, at this set's size, unless it is loaded
// already or failed before. Returns its index, or -1.
int FaceSet::Borrow(char32_t base) {
  const auto file = FindFaceCovering(base);
  if (!file || std::find(m_unusable.begin(), m_unusable.end(), *file) != m_unusable.end())
    return -1;
  for (std::size_t index = 0; index < m_faces.size(); ++index)
    if (m_faces[index]->File() == *file) return -1;  // it lacks the character after all
  std::string error;
  auto face = SizedFace::Load(*file, Primary().PixelSize(), error);
  if (!face) {
    m_unusable.push_back(*file);
    return -1;
  }
  m_faces.push_back(std::move(face));
  return static_cast<int>(m_faces.size()) - 1;
}

}  // namespace Kelmo::detail
