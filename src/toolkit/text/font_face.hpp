// Internal: the face behind a Font, which measures a line of text and lays out its glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kelmo/font.hpp"
#include "kelmo/geometry.hpp"

namespace Kelmo::detail {

// The widest line a font reports. Far wider than any surface, and small enough that a label adding
// its border (or a layout adding a few cells) stays well inside int.
inline constexpr int MAX_TEXT_WIDTH = 1 << 20;

// One rendered glyph: an 8-bit coverage mask placed relative to the glyph's origin.
struct Glyph {
  int left = 0;  // mask's left edge, from the origin
  int top = 0;   // mask's top edge, from the origin (down is positive)
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row-major; 255 is fully covered
};

// Receives a line's glyphs from FontFace::LayOut.
class GlyphSink {
 public:
  // `origin` is the glyph's origin in line coordinates: x from the line's left end, y from the
  // line's top. Returns false to stop early (the rest of the line cannot be seen).
  virtual bool Place(const Glyph& glyph, Point origin) = 0;

 protected:
  ~GlyphSink() = default;
};

// Where a face draws an underline: its top, measured down from the line's top, and its thickness,
// in pixels of the face's size.
struct UnderlinePlace {
  int top = 0;
  int thickness = 1;
};

// A stretch of a line, [from, to) in line coordinates.
struct LineSpan {
  int from = 0;
  int to = 0;
};

// Faces are shared between threads only through immutable Fonts, so a face that caches guards
// its caches itself.
class FontFace {
 public:
  virtual ~FontFace() = default;
  // Width of one line of UTF-8 text (0 to MAX_TEXT_WIDTH) and the line height.
  virtual Size Measure(std::string_view utf8) const = 0;
  // The same for a line about to be drawn: a face that shapes keeps the shaped line for the
  // LayOut that follows.
  virtual Size DrawnSize(std::string_view utf8) const { return Measure(utf8); }
  // Hands the line's glyphs to `sink` in visual order, left to right: the order a reader of each
  // script sees them in, whatever order they were written in.
  virtual void LayOut(std::string_view utf8, GlyphSink& sink) const = 0;
  virtual const std::string& Description() const = 0;
  virtual UnderlinePlace Underline() const = 0;
  // Where the line puts code point `index` (counted from 0): the advances of every glyph it was
  // shaped into, with the rest of its cluster or ligature. std::nullopt past the line's end.
  virtual std::optional<LineSpan> CodePointSpan(std::string_view utf8, std::size_t index) const = 0;
  // The longest start of the line, in whole clusters taken in the order they were written, whose
  // advances add up to at most `width`: its length in bytes of utf8 (0 when not even the first
  // cluster fits).
  virtual std::size_t FittingPrefix(std::string_view utf8, int width) const = 0;
  // What a line cut short ends in: "…" where the face draws it, else "...".
  virtual std::string_view Ellipsis() const = 0;

  // This face `scale` times as large (scale above 1), for surfaces with that many device pixels
  // per layout pixel: its glyphs are made at that size. Made on first use and kept with this
  // face for the last few scales asked for.
  std::shared_ptr<const FontFace> Scaled(double scale) const;

 protected:
  virtual std::shared_ptr<const FontFace> MakeScaled(double scale) const = 0;

 private:
  static constexpr std::size_t KEPT_SCALES = 4;
  mutable std::mutex m_scaled_mutex;
  mutable std::vector<std::pair<double, std::shared_ptr<const FontFace>>> m_scaled;  // newest last
};

struct FontAccess {
  static std::shared_ptr<Font> Make(std::shared_ptr<const FontFace> face) {
    return std::shared_ptr<Font>(new Font(std::move(face)));
  }
  static const FontFace& Face(const Font& f) { return *f.m_face; }
};

}  // namespace Kelmo::detail
