// Internal: a rasterising face behind a Font (the built-in bitmap cells or a FreeType face).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kelmo/font.hpp"
#include "kelmo/geometry.hpp"

namespace Kelmo::detail {

// One rendered glyph: an 8-bit coverage mask placed relative to the pen.
struct Glyph {
  int advance = 0;  // how far the pen moves after this glyph
  int left = 0;     // mask's left edge, from the pen
  int top = 0;      // mask's top edge, from the top of the line
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row-major; 255 is fully covered
};

// Faces are shared between threads only through immutable Fonts, so a face that caches glyphs
// guards its cache itself.
class FontFace {
 public:
  virtual ~FontFace() = default;
  virtual int LineHeight() const = 0;
  // The glyph for a code point, rendered once and kept for the face's lifetime; the reference
  // stays valid as long as the face does.
  virtual const Glyph& GlyphFor(char32_t code_point) const = 0;
  virtual const std::string& Description() const = 0;

  // Width of one line of UTF-8 text (the sum of the advances) and the line height.
  Size Measure(std::string_view utf8) const;
};

struct FontAccess {
  static std::shared_ptr<Font> Make(std::shared_ptr<const FontFace> face) {
    return std::shared_ptr<Font>(new Font(std::move(face)));
  }
  static const FontFace& Face(const Font& f) { return *f.m_face; }
};

}  // namespace Kelmo::detail
