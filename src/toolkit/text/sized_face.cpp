// Faces at one pixel size: FreeType opens and rasterises, HarfBuzz shapes with the same face.
#include "toolkit/text/sized_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <sstream>

namespace Kelmo::detail {

// FreeType's library handle, shared by every face so it is released only after the last one.
// FreeType requires faces of one library to be created and destroyed one at a time.
class FreeTypeLibrary {
 public:
  static std::shared_ptr<FreeTypeLibrary> Get(std::string& error) {
    // Never destroyed: a host's static objects may still load fonts at exit, after every static
    // made later than they are gone.
    static auto* mutex = new std::mutex;
    static auto* shared = new std::weak_ptr<FreeTypeLibrary>;
    const std::lock_guard lock(*mutex);
    if (auto library = shared->lock()) return library;
    FT_Library handle = nullptr;
    if (const FT_Error code = FT_Init_FreeType(&handle); code != 0) {
      error = "FreeType could not start (error " + std::to_string(code) + ")";
      return nullptr;
    }
    auto library = std::shared_ptr<FreeTypeLibrary>(new FreeTypeLibrary(handle));
    *shared = library;
    return library;
  }
  ~FreeTypeLibrary() { FT_Done_FreeType(m_handle); }

  FT_Error OpenFace(const FontFile& file, FT_Face& face) {
    const std::lock_guard lock(m_mutex);
    return FT_New_Face(m_handle, file.path.c_str(), file.face_index, &face);
  }
  void CloseFace(FT_Face face) {
    const std::lock_guard lock(m_mutex);
    FT_Done_Face(face);
  }

 private:
  explicit FreeTypeLibrary(FT_Library handle) : m_handle(handle) {}
  FT_Library m_handle = nullptr;
  std::mutex m_mutex;
};

namespace {

// FreeType's 26.6 fixed point, rounded to whole pixels.
int RoundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// A glyph whose outline reaches further than this many pixel sizes in either direction is not
// drawn: no real glyph is that large, and a damaged file must not make us allocate its bitmap.
constexpr int MAX_GLYPH_EMS = 8;

}  // namespace

std::string PixelSizeText(double pixel_size) {
  std::ostringstream text;
  text << pixel_size;
  return text.str();
}

std::unique_ptr<SizedFace> SizedFace::Load(const FontFile& file, double pixel_size,
                                           std::string& error) {
  auto library = FreeTypeLibrary::Get(error);
  if (!library) return nullptr;
  FT_Face face = nullptr;
  if (const FT_Error code = library->OpenFace(file, face); code != 0) {
    error = code == FT_Err_Cannot_Open_Resource ? "cannot open the file"
            : code == FT_Err_Unknown_File_Format
                ? "not a font file"
                : "FreeType cannot read it (error " + std::to_string(code) + ")";
    return nullptr;
  }
  // A nominal size in 26.6 pixels, as FT_Set_Pixel_Sizes asks for whole ones.
  FT_Size_RequestRec request{};
  request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
  request.width = request.height = static_cast<FT_Long>(std::lround(pixel_size * 64));
  if (!FT_IS_SCALABLE(face) || FT_Request_Size(face, &request) != 0) {
    library->CloseFace(face);
    error = "the face cannot be drawn at " + PixelSizeText(pixel_size) + " px";
    return nullptr;
  }
  return std::unique_ptr<SizedFace>(new SizedFace(std::move(library), face, file, pixel_size));
}

SizedFace::SizedFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, FontFile file,
                     double pixel_size)
    : m_library(std::move(library)),
      m_face(face),
      m_shaper(hb_ft_font_create_referenced(face)),
      m_file(std::move(file)),
      m_pixel_size(pixel_size) {
  // The file's metrics are only trusted within what real faces use: the ascent within two pixel
  // sizes, the descent within one, the line within three. A face that claims almost no ascent
  // is damaged; it gets the usual proportions of a sans-serif face instead.
  const FT_Size_Metrics& metrics = face->size->metrics;
  const int size = static_cast<int>(std::lround(pixel_size));
  m_ascent = std::clamp(RoundPixels(metrics.ascender), 0, 2 * size);
  int descent = std::clamp(-RoundPixels(metrics.descender), 0, size);
  if (m_ascent < size / 2) {
    m_ascent = size - size / 5;
    descent = size / 5;
  }
  // Some faces report no line gap at all; never let a line be shorter than its glyphs reach.
  m_line_height =
      std::clamp(std::max(RoundPixels(metrics.height), m_ascent + descent), size, 3 * size);

  // The file gives the underline's centre below the baseline in font units; a face without one
  // (or with a damaged one) gets the usual: a twelfth of the size thick, just under the baseline.
  const int thickness =
      std::clamp(static_cast<int>(std::lround(static_cast<double>(face->underline_thickness) *
                                              pixel_size / std::max<int>(face->units_per_EM, 1))),
                 1, std::max(1, size / 6));
  double centre_below = -static_cast<double>(face->underline_position) * pixel_size /
                        std::max<int>(face->units_per_EM, 1);
  if (!FT_IS_SCALABLE(face) || face->underline_thickness <= 0 || centre_below <= 0 ||
      centre_below > descent + 1)
    centre_below = std::max(1.0, size / 10.0);
  const int top = m_ascent + static_cast<int>(std::lround(centre_below - thickness / 2.0));
  m_underline = {std::clamp(top, m_ascent, std::max(m_ascent, m_line_height - thickness)),
                 thickness};
}

SizedFace::~SizedFace() {
  hb_font_destroy(m_shaper);
  m_library->CloseFace(m_face);
}

bool SizedFace::Covers(char32_t code_point) const {
  return FT_Get_Char_Index(m_face, code_point) != 0;
}

const Glyph& SizedFace::Raster(std::uint32_t glyph_index) {
  if (auto found = m_rasters.find(glyph_index); found != m_rasters.end()) return found->second;
  return m_rasters.emplace(glyph_index, Render(glyph_index)).first->second;
}

// Light hinting fits outlines to the pixel grid vertically only, which suits the unhinted
// advances the shaper places glyphs with. A glyph that fails to load or render takes no ink.
Glyph SizedFace::Render(std::uint32_t glyph_index) const {
  Glyph glyph;
  if (FT_Load_Glyph(m_face, glyph_index, FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  const FT_GlyphSlot slot = m_face->glyph;
  const auto limit = static_cast<FT_Pos>(std::ceil(MAX_GLYPH_EMS * m_pixel_size * 64));
  if (slot->metrics.width > limit || slot->metrics.height > limit ||
      std::abs(slot->metrics.horiBearingX) > limit || std::abs(slot->metrics.horiBearingY) > limit)
    return glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0)
    return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
    return glyph;
  const auto max_side = static_cast<int>(std::ceil(MAX_GLYPH_EMS * m_pixel_size));
  if (bitmap.width > static_cast<unsigned>(max_side) ||
      bitmap.rows > static_cast<unsigned>(max_side))
    return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = -slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      const std::uint8_t value = mono ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0) : row[x];
      glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = value;
    }
  }
  return glyph;
}

}  // namespace Kelmo::detail
