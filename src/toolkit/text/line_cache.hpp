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

// Least recently used lines go first once the cache holds more lines or glyphs than its bounds:
// enough for every name and shortcut of several large menus, a few megabytes at most.
class LineCache {
 public:
  static constexpr std::size_t MAX_LINES = 4096;
  static constexpr std::size_t MAX_GLYPHS = std::size_t{1} << 18;

  std::shared_ptr<const ShapedLine> Find(std::string_view text) {
    const auto found = m_index.find(text);
    if (found == m_index.end()) return nullptr;
    m_lines.splice(m_lines.begin(), m_lines, found->second);
    return found->second->second;
  }

  // A line larger than the whole cache is not kept.
  void Add(std::string text, std::shared_ptr<const ShapedLine> line) {
    if (line->glyphs.size() > MAX_GLYPHS || m_index.contains(text)) return;
    m_glyphs += line->glyphs.size();
    m_lines.emplace_front(std::move(text), std::move(line));
    m_index.emplace(m_lines.front().first, m_lines.begin());
    while (m_lines.size() > MAX_LINES || m_glyphs > MAX_GLYPHS) {
      m_glyphs -= m_lines.back().second->glyphs.size();
      m_index.erase(m_lines.back().first);
      m_lines.pop_back();
    }
  }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const ShapedLine>>;
  std::list<Entry> m_lines;  // most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;  // views m_lines' keys
  std::size_t m_glyphs = 0;
};

}  // namespace Kelmo::detail
