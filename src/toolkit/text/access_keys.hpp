// Internal: names with access keys ("&File"), as labels draw them and keys find them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Kelmo::detail {

// A text read with access keys: a single '&' marks the next character as the access key and is
// not shown, "&&" shows one '&', and a '&' that ends the text is shown as it is. Only the first
// mark counts; later ones are taken out all the same, so the text reads as written.
struct AccessKeyText {
  std::string shown;
  std::optional<std::size_t> key_index;  // the access key's code point index in `shown`
  char32_t key = 0;                      // the access key, when there is one
};

AccessKeyText ParseAccessKeys(std::string_view text);

// Whether two characters are the same access key: ASCII letters without regard to case, every
// other character exactly.
bool SameAccessKey(char32_t a, char32_t b);

}  // namespace Kelmo::detail
