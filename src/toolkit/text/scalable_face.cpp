// Scalable faces: shaped lines and their glyphs are cached per font, size and text.
#include "toolkit/text/scalable_face.hpp"

#include <mutex>
#include <vector>

#include "toolkit/text/face_set.hpp"
#include "toolkit/text/line_cache.hpp"
#include "toolkit/text/shaping.hpp"
#include "toolkit/text/utf8.hpp"

namespace Kelmo::detail {
namespace {

class ScalableFace final : public FontFace {
 public:
  ScalableFace(std::unique_ptr<SizedFace> primary, std::string description)
      : m_line_height(primary->LineHeight()),
        m_description(std::move(description)),
        m_faces(std::move(primary)) {}

  Size Measure(std::string_view utf8) const override {
    return {Shaped(utf8)->width, m_line_height};
  }

  void LayOut(std::string_view utf8, GlyphSink& sink) const override {
    const auto line = Shaped(utf8);
    for (const PlacedGlyph& placed : line->glyphs)
      if (!sink.Place(*placed.glyph, placed.origin)) return;
  }

  const std::string& Description() const override { return m_description; }

 private:
  // The line's glyphs stay valid as long as this face: faces and their rasters are never dropped.
  std::shared_ptr<const ShapedLine> Shaped(std::string_view utf8) const {
    const std::lock_guard lock(m_mutex);
    if (auto cached = m_cache.Find(utf8)) return cached;
    std::vector<std::uint32_t> code_points;
    for (std::size_t pos = 0; pos < utf8.size() && code_points.size() < MAX_SHAPED_CODE_POINTS;)
      code_points.push_back(NextCodePoint(utf8, pos));
    auto line = std::make_shared<const ShapedLine>(ShapeLine(code_points, m_faces));
    m_cache.Add(std::string(utf8), line);
    return line;
  }

  int m_line_height = 0;
  std::string m_description;
  mutable std::mutex m_mutex;  // guards the faces (FreeType and HarfBuzz state) and the cache
  mutable FaceSet m_faces;
  mutable LineCache m_cache;
};

}  // namespace

std::shared_ptr<const FontFace> LoadScalableFace(const FontFile& file, int pixel_size,
                                                 std::string& error) {
  auto face = SizedFace::Load(file, pixel_size, error);
  if (!face) return nullptr;
  return std::make_shared<ScalableFace>(std::move(face),
                                        file.path + " at " + std::to_string(pixel_size) + " px");
}

}  // namespace Kelmo::detail
