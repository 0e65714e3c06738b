// Internal: a rasterising face behind a Font (the built-in bitmap cells or a FreeType face).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kelmo/font.hpp"
#include "kelmo/geometry.hpp"

namespace Kelmo::detail {

class FontFace {
 public:
  virtual ~FontFace() = default;
  // Width of one line of UTF-8 text, and the line height.
  virtual Size Measure(std::string_view utf8) const = 0;
  virtual const std::string& Description() const = 0;
};

struct FontAccess {
  static std::shared_ptr<Font> Make(std::shared_ptr<const FontFace> face) {
    return std::shared_ptr<Font>(new Font(std::move(face)));
  }
  static const FontFace& Face(const Font& f) { return *f.m_face; }
};

}  // namespace Kelmo::detail
