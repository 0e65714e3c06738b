// Internal: trimming displayed names the way look-ups compare them.
#pragma once

#include <string>
#include <string_view>

namespace Kelmo::detail {

// Removes leading and trailing Unicode white space (tabs, line breaks, spaces including the
// no-break, ideographic and other Unicode space separators) from UTF-8 text. Invalid UTF-8 is
// never treated as white space.
std::string TrimWhiteSpace(std::string_view utf8);

}  // namespace Kelmo::detail
