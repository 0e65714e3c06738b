// Internal: the widths of lines a font has measured, kept apart from the lines it has drawn.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Kelmo::detail {

// Laying out a menu measures every name, and most of a long menu's names are never drawn: a width
// costs a few dozen bytes where the shaped line costs several hundred. Once the texts kept hold
// MAX_BYTES, the cache forgets them all and starts again, so a program that renames rows for ever
// holds at most that much here.
class WidthCache {
 public:
  static constexpr std::size_t MAX_BYTES = std::size_t{1} << 20;
  // What one entry costs besides its text: the map's node and its share of the buckets.
  static constexpr std::size_t ENTRY_BYTES = 64;

  std::optional<int> Find(std::string_view text) const {
    const auto found = m_widths.find(text);
    if (found == m_widths.end()) return std::nullopt;
    return found->second;
  }

  // A text too long to be worth keeping is not kept.
  void Add(std::string_view text, int width) {
    const std::size_t bytes = ENTRY_BYTES + text.size();
    if (bytes > MAX_BYTES / 16) return;
    if (m_bytes + bytes > MAX_BYTES) {
      m_widths = {};
      m_bytes = 0;
    }
    if (m_widths.emplace(text, width).second) m_bytes += bytes;
  }

  std::size_t Bytes() const { return m_bytes; }

 private:
  // Looked up by std::string_view without making a std::string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> m_widths;
  std::size_t m_bytes = 0;
};

}  // namespace Kelmo::detail
