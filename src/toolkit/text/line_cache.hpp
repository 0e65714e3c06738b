// Internal: the most recently shaped lines of one font, so drawing a menu again shapes nothing.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "toolkit/text/shaping.hpp"

namespace Kelmo::detail {

// Least recently used lines go first once the lines kept take more than MAX_BYTES: their text,
// glyphs and clusters, and the cache's own bookkeeping for each. That holds every name and
// shortcut of several large menus (a short name takes a few hundred bytes), and the longest line
// a face shapes (65,536 code points, about 2 MiB) fits on its own.
class LineCache {
 public:
  static constexpr std::size_t MAX_BYTES = std::size_t{4} << 20;

  std::shared_ptr<const ShapedLine> Find(std::string_view text) {
    const auto found = m_index.find(text);
    if (found == m_index.end()) return nullptr;
    m_lines.splice(m_lines.begin(), m_lines, found->second);
    return found->second->line;
  }

  // A line larger than the whole cache is not kept.
  void Add(std::string text, std::shared_ptr<const ShapedLine> line) {
    const std::size_t bytes = BytesOf(text, *line);
    if (bytes > MAX_BYTES || m_index.contains(text)) return;
    m_bytes += bytes;
    m_lines.push_front({std::move(text), std::move(line), bytes});
    m_index.emplace(m_lines.front().text, m_lines.begin());
    while (m_bytes > MAX_BYTES) {
      m_bytes -= m_lines.back().bytes;
      m_index.erase(m_lines.back().text);
      m_lines.pop_back();
    }
  }

  // What the lines kept take, as counted against MAX_BYTES.
  std::size_t Bytes() const { return m_bytes; }

  // What keeping `line` under `text` takes: the heap its text, glyphs and clusters hold, the line
  // itself, and a list node, an index node and a shared pointer's count for the entry.
  static std::size_t BytesOf(const std::string& text, const ShapedLine& line) {
    constexpr std::size_t ENTRY_OVERHEAD = sizeof(Entry) + sizeof(ShapedLine) + 128;
    return ENTRY_OVERHEAD + text.capacity() + line.glyphs.capacity() * sizeof(PlacedGlyph) +
           line.clusters.capacity() * sizeof(ClusterSpan);
  }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const ShapedLine> line;
    std::size_t bytes = 0;  // BytesOf(text, *line)
  };
  std::list<Entry> m_lines;  // most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;  // views m_lines' text
  std::size_t m_bytes = 0;
};

}  // namespace Kelmo::detail
