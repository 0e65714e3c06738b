// Internal: one face of a font file opened at one pixel size, for shaping and rasterising.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "toolkit/text/font_catalog.hpp"
#include "toolkit/text/font_face.hpp"

struct FT_FaceRec_;
struct hb_font_t;

namespace Kelmo::detail {

class FreeTypeLibrary;

// A pixel size as people write it: "11", "16.5".
std::string PixelSizeText(double pixel_size);

// A face at a fixed pixel size (fractional ones too, for text drawn at a scale): its HarfBuzz
// font for shaping, its line metrics (checked and bounded, so a damaged file cannot give absurd
// lines), and the glyphs it has rasterised. Not thread-safe: the owner serialises every call.
class SizedFace {
 public:
  // nullptr with `error` saying why when the file is missing, not a font, or has no such size.
  static std::unique_ptr<SizedFace> Load(const FontFile& file, double pixel_size,
                                         std::string& error);
  ~SizedFace();
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  const FontFile& File() const { return m_file; }
  double PixelSize() const { return m_pixel_size; }
  // From the line's top down to the baseline, and the whole line, in pixels.
  int Ascent() const { return m_ascent; }
  int LineHeight() const { return m_line_height; }
  // The face's own underline, from the line's top; kept inside the line.
  UnderlinePlace Underline() const { return m_underline; }

  bool Covers(char32_t code_point) const;
  hb_font_t* Shaper() const { return m_shaper; }
  // The glyph with this index, rendered once and kept as long as the face (the reference stays
  // valid that long). Positioned relative to its origin on the baseline.
  const Glyph& Raster(std::uint32_t glyph_index);

 private:
  SizedFace(std::shared_ptr<FreeTypeLibrary> library, FT_FaceRec_* face, FontFile file,
            double pixel_size);
  Glyph Render(std::uint32_t glyph_index) const;

  std::shared_ptr<FreeTypeLibrary> m_library;
  FT_FaceRec_* m_face = nullptr;
  hb_font_t* m_shaper = nullptr;
  FontFile m_file;
  double m_pixel_size = 0;
  int m_ascent = 0;
  int m_line_height = 0;
  UnderlinePlace m_underline;
  std::unordered_map<std::uint32_t, Glyph> m_rasters;
};

}  // namespace Kelmo::detail
