// Internal: turning a line of text into positioned glyphs, in every script and direction.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/text/face_set.hpp"
#include "toolkit/text/font_face.hpp"

namespace Kelmo::detail {

// A glyph with ink, where the line puts its origin (line coordinates, see GlyphSink).
struct PlacedGlyph {
  const Glyph* glyph = nullptr;  // owned by a face of the FaceSet that shaped the line
  Point origin;
};

// A shaped line: its glyphs with ink in visual order, left to right, and its width.
struct ShapedLine {
  int width = 0;  // 0 to MAX_TEXT_WIDTH
  std::vector<PlacedGlyph> glyphs;
};

// Shapes one line of code points: the bidirectional algorithm orders the runs (the paragraph
// takes the direction of its first strong character, left to right when it has none; white space
// that starts the line stays at its left as indentation), each run
// of one direction, script and face is shaped (ligatures, joining, marks, kerning), and
// characters the font lacks are drawn with faces the system offers for them.
ShapedLine ShapeLine(std::span<const std::uint32_t> text, FaceSet& faces);

}  // namespace Kelmo::detail
