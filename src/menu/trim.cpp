// Unicode-aware trimming of UTF-8 names.
#include "menu/trim.hpp"

#include <cstddef>
#include <cstdint>

namespace Kelmo::detail {
namespace {

bool IsWhiteSpace(std::uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

// Decodes the code point starting at `pos`; returns its length, or 0 for invalid UTF-8.
std::size_t Decode(std::string_view s, std::size_t pos, std::uint32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  if (pos + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  return length;
}

}  // namespace

std::string TrimWhiteSpace(std::string_view utf8) {
  // Walk forward once, remembering where the first and the last non-space code points lie.
  std::size_t first = utf8.size();
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::uint32_t cp = 0;
    std::size_t length = Decode(utf8, pos, cp);
    const bool space = length != 0 && IsWhiteSpace(cp);
    if (length == 0) length = 1;
    if (!space) {
      if (first == utf8.size()) first = pos;
      end = pos + length;
    }
    pos += length;
  }
  if (first >= end) return {};
  return std::string(utf8.substr(first, end - first));
}

}  // namespace Kelmo::detail
