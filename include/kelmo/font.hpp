// Fonts: a system face through fontconfig and FreeType, or the built-in fixed-cell bitmap font.
#pragma once

#include <memory>
#include <string>

#include "kelmo/export.hpp"
#include "kelmo/geometry.hpp"

namespace Kelmo {

namespace detail {
class FontFace;
struct FontAccess;
}  // namespace detail

// Text is UTF-8 throughout. A Font is immutable once made and may be shared by many labels.
// Scalable fonts (the system face, font files) shape text as each script needs (ligatures,
// joining, combining marks, kerning), draw characters their face lacks with a face the system
// offers for them, and order mixed directions by the Unicode bidirectional algorithm (a line
// takes the direction of its first strong character). Lines are shaped once and remembered.
class KELMO_API Font {
 public:
  // The font new labels take: the one given to SetDefault, else the system sans-serif face at
  // 11 px, else (with one diagnostic) the built-in font.
  [[nodiscard]] static std::shared_ptr<Font> Default();
  // Replaces the font that labels created from now on take; nullptr restores the system choice.
  static void SetDefault(std::shared_ptr<Font> f);
  // A scalable font file at pixelSize (1 to 512); nullptr and one diagnostic when it cannot be
  // loaded. The file's line metrics are trusted only within what real faces use.
  [[nodiscard]] static std::shared_ptr<Font> FromFile(const std::string& path, int pixelSize);
  // A fixed-cell bitmap font that needs no file: every code point is cellWidth wide and every
  // line cellHeight high; printable ASCII has real glyphs, anything else a placeholder box. Cells
  // outside 1..128 give nullptr and one diagnostic.
  [[nodiscard]] static std::shared_ptr<Font> BuiltIn(int cellWidth = 5, int cellHeight = 13);

  // The width of the text as drawn (one line) and the line height. Widths are capped at
  // 1,048,576 px; a scalable font shapes a line up to its first 65,536 characters.
  Kelmo::Size Measure(const std::string& utf8) const;

  // Where the face comes from, for diagnostics and tests ("built-in 5x13", a file path...).
  const std::string& Description() const;

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

 private:
  friend struct detail::FontAccess;  // the toolkit's factories and painter
  explicit Font(std::shared_ptr<const detail::FontFace> face);
  std::shared_ptr<const detail::FontFace> m_face;
};

}  // namespace Kelmo
