// The record of shared images a window surface shows.
#include "toolkit/paint/shown_images.hpp"

#include <algorithm>

#include "toolkit/paint/image_access.hpp"

namespace Kelmo::detail {
namespace {

bool Inside(Rectangle inner, Rectangle outer) { return outer.Intersect(inner) == inner; }

template <class Entries>
Rectangle CollectChanged(Entries& entries) {
  Rectangle changed;
  std::erase_if(entries, [](const auto& entry) { return entry.alive.expired(); });
  for (auto& entry : entries) {
    const auto source = entry.alive.lock();
    if (ImageAccess::Stamp(*source) != entry.stamp) changed = changed.Union(entry.area);
  }
  return changed;
}

template <class Entries>
void Spread(Entries& entries, Rectangle area) {
  for (auto& entry : entries)
    if (!entry.area.Intersect(area).IsEmpty()) entry.area = entry.area.Union(area);
}

template <class Entries>
void Prepare(Entries& entries) {
  for (auto& entry : entries) entry.painted = false;
}

template <class Entries>
void DropUnpainted(Entries& entries, Rectangle repainted) {
  std::erase_if(entries, [repainted](const auto& entry) {
    return entry.alive.expired() || (!entry.painted && Inside(entry.area, repainted));
  });
}

}  // namespace

Rectangle ShownImages::Changed() { return CollectChanged(m_images).Union(CollectChanged(m_lists)); }

void ShownImages::Clear() {
  m_images.clear();
  m_lists.clear();
}

void ShownImages::MovedWithin(Rectangle area) {
  Spread(m_images, area);
  Spread(m_lists, area);
}

void ShownImages::BeginRepaint(Rectangle area) {
  m_repainting = area;
  Prepare(m_images);
  Prepare(m_lists);
}

void ShownImages::EndRepaint() {
  DropUnpainted(m_images, m_repainting);
  DropUnpainted(m_lists, m_repainting);
  m_repainting = {};
}

template <class Source>
void ShownImages::NoteIn(std::vector<Entry<Source>>& entries, const std::shared_ptr<Source>& source,
                         Rectangle area) {
  if (!source || area.IsEmpty()) return;
  // A source freed and another made at its address is a different source.
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry<Source>& entry) {
    return entry.key == source.get() && !entry.alive.expired();
  });
  if (found == entries.end()) {
    entries.push_back({source.get(), source, ImageAccess::Stamp(*source), area, true});
    return;
  }
  // The first note in a repaint that covers the whole recorded area starts the area afresh:
  // nothing outside what this repaint paints can show the source any more.
  if (!found->painted && Inside(found->area, m_repainting))
    found->area = area;
  else
    found->area = found->area.Union(area);
  found->stamp = ImageAccess::Stamp(*source);
  found->painted = true;
}

void ShownImages::Note(const std::shared_ptr<Image>& source, Rectangle area) {
  NoteIn(m_images, source, area);
}

void ShownImages::Note(const std::shared_ptr<ImageList>& source, Rectangle area) {
  NoteIn(m_lists, source, area);
}

}  // namespace Kelmo::detail
