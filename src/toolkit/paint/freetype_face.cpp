// Scalable faces: FreeType renders and caches glyphs; fontconfig names the system face.
#include "toolkit/paint/freetype_face.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace Kelmo::detail {
namespace {

// FreeType's library handle, shared by every face so it is released only after the last one.
class FreeTypeLibrary {
 public:
  // Hands back the library a live face still holds, or starts a new one when none does. The weak
  // pointer lets the handle be freed with the last face, and a later call starts FreeType again.
  // The mutex makes concurrent first calls share one handle. On failure `error` says why and the
  // result is nullptr.
  static std::shared_ptr<FreeTypeLibrary> Get(std::string& error) {
    static std::mutex mutex;
    static std::weak_ptr<FreeTypeLibrary> shared;
    const std::lock_guard lock(mutex);
    if (auto library = shared.lock()) return library;
    FT_Library handle = nullptr;
    if (const FT_Error code = FT_Init_FreeType(&handle); code != 0) {
      error = "FreeType could not start (error " + std::to_string(code) + ")";
      return nullptr;
    }
    // The constructor is private, so the shared pointer is built from `new` instead of
    // make_shared.
    auto library = std::shared_ptr<FreeTypeLibrary>(new FreeTypeLibrary(handle));
    shared = library;
    return library;
  }
  ~FreeTypeLibrary() { FT_Done_FreeType(m_handle); }
  FT_Library Handle() const { return m_handle; }

 private:
  explicit FreeTypeLibrary(FT_Library handle) : m_handle(handle) {}
  FT_Library m_handle = nullptr;
};

// FreeType's 26.6 fixed point, rounded to whole pixels.
int RoundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Metrics are read from the face's active size, so FT_Set_Pixel_Sizes must have succeeded before a
// face is built.
class FreeTypeFace final : public FontFace {
 public:
  // FreeType's descender is negative, so ascent minus descender is the glyphs' full reach. With
  // ascent 12, descender -3 and height 14, the line height becomes 15.
  FreeTypeFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, std::string description)
      : m_library(std::move(library)), m_face(face), m_description(std::move(description)) {
    const FT_Size_Metrics& metrics = m_face->size->metrics;
    m_ascent = RoundPixels(metrics.ascender);
    m_line_height = RoundPixels(metrics.height);
    // Some faces report no line gap at all; never let a line be shorter than its glyphs reach.
    m_line_height = std::max(m_line_height, m_ascent - RoundPixels(metrics.descender));
  }
  ~FreeTypeFace() override { FT_Done_Face(m_face); }

  int LineHeight() const override { return m_line_height; }

  // Render runs at most once per code point under the lock. unordered_map nodes do not move on
  // rehash, so returned references stay valid while the face lives.
  const Glyph& GlyphFor(char32_t code_point) const override {
    const std::lock_guard lock(m_mutex);
    auto found = m_cache.find(code_point);
    if (found != m_cache.end()) return found->second;
    return m_cache.emplace(code_point, Render(code_point)).first->second;
  }

  const std::string& Description() const override { return m_description; }

 private:
  // A code point the face lacks renders as the face's own missing-glyph shape (index 0), which
  // keeps the text's length visible; a glyph that fails to render takes no ink but keeps a
  // plausible advance.
  Glyph Render(char32_t code_point) const {
    Glyph glyph;
    // On load failure the advance is half the face's widest advance and the coverage stays empty.
    if (FT_Load_Char(m_face, code_point, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
      glyph.advance = RoundPixels(m_face->size->metrics.max_advance) / 2;
      return glyph;
    }
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = RoundPixels(slot->advance.x);
    glyph.left = slot->bitmap_left;
    // bitmap_top counts up from the baseline, and `top` counts down from the line's top. With
    // ascent 12 and bitmap_top 9, top is 3.
    glyph.top = m_ascent - slot->bitmap_top;
    // Pixel modes other than grey and one-bit keep the advance and position but draw no ink.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
      return glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
      // Rows are `pitch` bytes apart, which may be more than one byte per pixel of width.
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < glyph.width; ++x) {
        const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        // One-bit rows pack eight pixels per byte, most significant bit first. Pixel 10 reads byte
        // 1 with mask 0x20 and becomes 255 or 0.
        const std::uint8_t value = mono ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0) : row[x];
        glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = value;
      }
    }
    return glyph;
  }

  // Held so the library outlives this face; FT_Done_Face in the destructor runs before members are
  // released.
  std::shared_ptr<FreeTypeLibrary> m_library;
  FT_Face m_face = nullptr;
  std::string m_description;
  int m_ascent = 0;
  int m_line_height = 0;
  mutable std::mutex m_mutex;
  mutable std::unordered_map<char32_t, Glyph> m_cache;
};

}  // namespace

std::shared_ptr<const FontFace> LoadFreeTypeFace(const std::string& path, int face_index,
                                                 int pixel_size, std::string& error) {
  auto library = FreeTypeLibrary::Get(error);
  if (!library) return nullptr;
  FT_Face face = nullptr;
  if (const FT_Error code = FT_New_Face(library->Handle(), path.c_str(), face_index, &face);
      code != 0) {
    error = code == FT_Err_Cannot_Open_Resource ? "cannot open the file"
            : code == FT_Err_Unknown_File_Format
                ? "not a font file"
                : "FreeType cannot read it (error " + std::to_string(code) + ")";
    return nullptr;
  }
  // No FreeTypeFace owns the face yet, so it is released here on failure.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
    FT_Done_Face(face);
    error = "the face has no size " + std::to_string(pixel_size) + " px";
    return nullptr;
  }
  // From here the FreeTypeFace owns `face` and closes it in its destructor.
  return std::make_shared<FreeTypeFace>(std::move(library), face,
                                        path + " at " + std::to_string(pixel_size) + " px");
}

// Loads the configuration afresh on each call, applies the configured and default substitutions to
// the pattern, then takes the best match. Every fontconfig object is destroyed before returning.
std::optional<FontFile> FindSystemSansSerif() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<FontFile> result;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult match_result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &match_result)) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // A match without an index uses face 0.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        // The path points into `match`, so it is copied into a std::string before `match` is
        // destroyed.
        result = FontFile{reinterpret_cast<const char*>(file), index};
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return result;
}

}  // namespace Kelmo::detail
