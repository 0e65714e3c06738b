// Internal: which shared images and image lists a window's back buffer shows, where, and at
// which change stamp, so that a change to one of them repaints only where it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kelmo/geometry.hpp"
#include "kelmo/image.hpp"

namespace Kelmo::detail {

// Kept per window surface and filled by the painter while it paints. Entries are few (one per
// distinct image or list the window shows), so look-ups are linear. An image that is no longer
// alive drops out: whoever showed it let go of it, and that repainted the area by itself.
class ShownImages {
 public:
  // The area (surface coordinates) of everything whose content changed since it was painted.
  Rectangle Changed();
  // Forgets everything, for a surface about to be painted whole.
  void Clear();

  // A repaint of `area` begins: what was shown wholly inside it is forgotten at EndRepaint
  // unless painted again meanwhile.
  void BeginRepaint(Rectangle area);
  void EndRepaint();
  // The pixels of `area` moved within it: whatever showed there may now show anywhere in it.
  void MovedWithin(Rectangle area);
  // `source` is shown over `area` (surface coordinates, already clipped).
  void Note(const std::shared_ptr<Image>& source, Rectangle area);
  void Note(const std::shared_ptr<ImageList>& source, Rectangle area);

 private:
  template <class Source>
  struct Entry {
    const Source* key = nullptr;
    std::weak_ptr<Source> alive;
    std::uint64_t stamp = 0;
    Rectangle area{};
    bool painted = false;  // noted during the current repaint
  };
  template <class Source>
  void NoteIn(std::vector<Entry<Source>>& entries, const std::shared_ptr<Source>& source,
              Rectangle area);

  std::vector<Entry<Image>> m_images;
  std::vector<Entry<ImageList>> m_lists;
  Rectangle m_repainting{};
};

}  // namespace Kelmo::detail
