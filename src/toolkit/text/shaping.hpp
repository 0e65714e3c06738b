// Internal: turning a line of text into positioned glyphs, in every script and direction.
#pragma once

#include <cstdint>
#include <optional>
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

// Where the shaper put the glyphs of one cluster: the index of its first code point and the span
// of its advances. A ligature or a base with its marks is one cluster.
struct ClusterSpan {
  std::uint32_t first = 0;
  LineSpan span;
};

// A shaped line: its glyphs with ink in visual order, left to right, its width, and its clusters
// in visual order (kept so that a character can be found on the line, for underlining).
struct ShapedLine {
  int width = 0;  // 0 to MAX_TEXT_WIDTH
  std::vector<PlacedGlyph> glyphs;
  std::vector<ClusterSpan> clusters;
};

// The span of the cluster holding code point `index` (which the caller knows is on the line): the
// cluster whose first code point is the nearest at or before it.
std::optional<LineSpan> SpanOfCodePoint(const ShapedLine& line, std::size_t index);

// The most code points a cluster (a base character with the marks, joiners and modifiers that
// follow it) is shaped with; the rest of a longer cluster is neither drawn nor measured.
inline constexpr std::size_t MAX_CLUSTER_LENGTH = 32;

// Shapes one line of code points: the bidirectional algorithm orders the runs (the paragraph
// takes the direction of its first strong character, left to right when it has none; white space
// that starts the line stays at its left as indentation), each run
// of one direction, script and face is shaped (ligatures, joining, marks, kerning), and
// characters the font lacks are drawn with faces the system offers for them. Clusters are cut to
// MAX_CLUSTER_LENGTH code points, so the work is in proportion to the line's length; cluster
// indexes still count the code points as given.
ShapedLine ShapeLine(std::span<const std::uint32_t> text, FaceSet& faces);

}  // namespace Kelmo::detail
