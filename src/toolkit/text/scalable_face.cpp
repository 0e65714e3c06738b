// Scalable faces: shaped lines and their glyphs are cached per font, size and text, and the
// widths of lines measured.
#include "toolkit/text/scalable_face.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

#include "toolkit/text/face_set.hpp"
#include "toolkit/text/line_cache.hpp"
#include "toolkit/text/shaping.hpp"
#include "toolkit/text/utf8.hpp"
#include "toolkit/text/width_cache.hpp"

namespace Kelmo::detail {
namespace {

constexpr char32_t HORIZONTAL_ELLIPSIS = 0x2026;

class ScalableFace final : public FontFace {
 public:
  explicit ScalableFace(std::unique_ptr<SizedFace> primary)
      : m_file(primary->File()),
        m_pixel_size(primary->PixelSize()),
        m_line_height(primary->LineHeight()),
        m_underline(primary->Underline()),
        m_description(m_file.path + " at " + PixelSizeText(m_pixel_size) + " px"),
        m_ellipsis(primary->Covers(HORIZONTAL_ELLIPSIS) ? "\u2026" : "..."),
        m_faces(std::move(primary)) {}

  // Measuring keeps only the width: a long menu measures every name and draws few of them.
  Size Measure(std::string_view utf8) const override {
    const std::lock_guard lock(m_mutex);
    if (const auto width = m_widths.Find(utf8)) return {*width, m_line_height};
    if (const auto line = m_cache.Find(utf8)) return {line->width, m_line_height};
    const int width = Shape(utf8).width;
    m_widths.Add(utf8, width);
    return {width, m_line_height};
  }

  Size DrawnSize(std::string_view utf8) const override {
    return {Shaped(utf8)->width, m_line_height};
  }

  void LayOut(std::string_view utf8, GlyphSink& sink) const override {
    const auto line = Shaped(utf8);
    for (const PlacedGlyph& placed : line->glyphs)
      if (!sink.Place(*placed.glyph, placed.origin)) return;
  }

  const std::string& Description() const override { return m_description; }

  UnderlinePlace Underline() const override { return m_underline; }

  std::optional<LineSpan> CodePointSpan(std::string_view utf8, std::size_t index) const override {
    if (index >= std::min(CountCodePoints(utf8), MAX_SHAPED_CODE_POINTS)) return std::nullopt;
    return SpanOfCodePoint(*Shaped(utf8), index);
  }

  // The clusters' advances added up in the order they were written; a cluster ends where the
  // next one starts, the last one at the end of what was shaped.
  std::size_t FittingPrefix(std::string_view utf8, int width) const override {
    const auto line = Shaped(utf8);
    const auto written_first = [](const ClusterSpan& a, const ClusterSpan& b) {
      return a.first < b.first;
    };
    // A line with no right-to-left run already lists its clusters in the order written.
    std::vector<ClusterSpan> reordered;
    if (!std::is_sorted(line->clusters.begin(), line->clusters.end(), written_first)) {
      reordered = line->clusters;
      std::sort(reordered.begin(), reordered.end(), written_first);
    }
    const std::vector<ClusterSpan>& clusters = reordered.empty() ? line->clusters : reordered;
    const std::size_t shaped = std::min(CountCodePoints(utf8), MAX_SHAPED_CODE_POINTS);
    std::int64_t used = 0;
    std::size_t fitting = 0;  // code points
    for (std::size_t i = 0; i < clusters.size(); ++i) {
      used += clusters[i].span.to - clusters[i].span.from;
      if (used > width) break;
      fitting = i + 1 < clusters.size() ? clusters[i + 1].first : shaped;
    }
    return ByteOffsetOf(utf8, fitting);
  }

  std::string_view Ellipsis() const override { return m_ellipsis; }

 private:
  // The line's glyphs stay valid as long as this face: faces and their rasters are never dropped.
  std::shared_ptr<const ShapedLine> Shaped(std::string_view utf8) const {
    const std::lock_guard lock(m_mutex);
    if (auto cached = m_cache.Find(utf8)) return cached;
    auto line = std::make_shared<const ShapedLine>(Shape(utf8));
    m_cache.Add(std::string(utf8), line);
    return line;
  }

  // Shapes a line without keeping it; the caller holds m_mutex.
  ShapedLine Shape(std::string_view utf8) const {
    std::vector<std::uint32_t> code_points;
    for (std::size_t pos = 0; pos < utf8.size() && code_points.size() < MAX_SHAPED_CODE_POINTS;)
      code_points.push_back(NextCodePoint(utf8, pos));
    return ShapeLine(code_points, m_faces);
  }

  // The same file at the scaled size: its own shaping and glyphs, made for that size. A face
  // that can no longer be loaded (its file gone) gives nullptr, and text is drawn unscaled.
  std::shared_ptr<const FontFace> MakeScaled(double scale) const override {
    std::string error;
    return LoadScalableFace(m_file, m_pixel_size * scale, error);
  }

  FontFile m_file;
  double m_pixel_size = 0;
  int m_line_height = 0;
  UnderlinePlace m_underline;
  std::string m_description;
  std::string m_ellipsis;
  mutable std::mutex m_mutex;  // guards the faces (FreeType and HarfBuzz state) and the caches
  mutable FaceSet m_faces;
  mutable LineCache m_cache;    // lines drawn
  mutable WidthCache m_widths;  // widths of lines measured
};

}  // namespace

std::shared_ptr<const FontFace> LoadScalableFace(const FontFile& file, double pixel_size,
                                                 std::string& error) {
  auto face = SizedFace::Load(file, pixel_size, error);
  if (!face) return nullptr;
  return std::make_shared<ScalableFace>(std::move(face));
}

}  // namespace Kelmo::detail
