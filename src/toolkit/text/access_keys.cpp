// Reading access-key marks out of a text.
#include "toolkit/text/access_keys.hpp"

#include "toolkit/text/utf8.hpp"

namespace Kelmo::detail {

AccessKeyText ParseAccessKeys(std::string_view text) {
  AccessKeyText parsed;
  parsed.shown.reserve(text.size());
  std::size_t shown_code_points = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const bool mark = text[pos] == '&' && pos + 1 < text.size();
    if (mark) ++pos;  // the mark itself is not shown; "&&" leaves the second '&'
    const std::size_t start = pos;
    const char32_t c = NextCodePoint(text, pos);
    if (mark && c != U'&' && !parsed.key_index) {
      parsed.key_index = shown_code_points;
      parsed.key = c;
    }
    parsed.shown.append(text.substr(start, pos - start));
    ++shown_code_points;
  }
  return parsed;
}

bool SameAccessKey(char32_t a, char32_t b) {
  const auto folded = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; };
  return folded(a) == folded(b);
}

}  // namespace Kelmo::detail
