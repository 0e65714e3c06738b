// Internal: decoding UTF-8 text one code point at a time for measuring and drawing.
#pragma once

#include <cstddef>
#include <string_view>

namespace Kelmo::detail {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the code point that starts at `pos` and moves `pos` past it. A byte that does not start
// a well-formed sequence (a stray continuation, a truncated or overlong sequence, a surrogate or a
// value above U+10FFFF) yields U+FFFD and moves on by that one byte, so every invalid byte counts
// as exactly one replacement character and decoding always makes progress.
inline char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t code_point = 0;
  // The second byte's range also rules out overlong forms, surrogates and values past U+10FFFF.
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  }
  if (length == 0 || pos + length > text.size() || byte(pos + 1) < second_min ||
      byte(pos + 1) > second_max) {
    ++pos;
    return REPLACEMENT_CHARACTER;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return REPLACEMENT_CHARACTER;
    }
    code_point = (code_point << 6) | (next & 0x3F);
  }
  pos += length;
  return code_point;
}

// Calls `visit` with every code point of the text, in order.
template <class Visit>
void ForEachCodePoint(std::string_view text, Visit&& visit) {
  for (std::size_t pos = 0; pos < text.size();) visit(NextCodePoint(text, pos));
}

// The byte offset of code point `index` (the text's length when it has no more code points).
inline std::size_t ByteOffsetOf(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t seen = 0; seen < index && pos < text.size(); ++seen) NextCodePoint(text, pos);
  return pos;
}

inline std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  ForEachCodePoint(text, [&](char32_t) { ++count; });
  return count;
}

}  // namespace Kelmo::detail
