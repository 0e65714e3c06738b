// Shaping a line: FriBidi for direction, HarfBuzz for the glyphs of each run.
#include "toolkit/text/shaping.hpp"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace Kelmo::detail {
namespace {

// A stretch of the line shaped in one go: one embedding level, one script, one face.
struct Run {
  std::size_t start = 0;
  std::size_t length = 0;
  FriBidiLevel level = 0;
  hb_script_t script = HB_SCRIPT_COMMON;
  int face = 0;
};

std::vector<FriBidiLevel> EmbeddingLevels(std::span<const std::uint32_t> text) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  fribidi_get_bidi_types(text.data(), length, types.data());
  fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                          levels.data()) == 0)
    std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
  // Labels indent their text with leading white space, so it stays at the line's left end even
  // in a right-to-left line, where the algorithm alone would move it to the right end.
  for (std::size_t i = 0; i < types.size() && types[i] == FRIBIDI_TYPE_WS; ++i) levels[i] = 0;
  return levels;
}

// Marks, joiners, variation selectors and skin-tone modifiers belong to the character before them
// and must be drawn with its face.
bool ContinuesCluster(hb_unicode_funcs_t* unicode, std::uint32_t c) {
  switch (hb_unicode_general_category(unicode, c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
             (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF);
  }
}

// The line with every cluster cut to its first MAX_CLUSTER_LENGTH code points, and where each
// code point kept stands in the line as given. The shaper's work on one cluster grows with the
// square of the marks it stacks, and no real cluster comes near the cap: what lies past it is
// piled-up marks that could not be read anyway.
struct KeptText {
  std::vector<std::uint32_t> code_points;
  std::vector<std::uint32_t> source;  // index in the given line of each code point kept
};

KeptText KeepClustersShort(std::span<const std::uint32_t> text) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  KeptText kept;
  kept.code_points.reserve(text.size());
  kept.source.reserve(text.size());
  std::size_t cluster_length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    cluster_length = i > 0 && ContinuesCluster(unicode, text[i]) ? cluster_length + 1 : 1;
    if (cluster_length > MAX_CLUSTER_LENGTH) continue;
    kept.code_points.push_back(text[i]);
    kept.source.push_back(static_cast<std::uint32_t>(i));
  }
  return kept;
}

bool IsSharedScript(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Splits the line, in logical order, where the level, the script or the face changes. Spaces,
// digits and punctuation take the script of the text around them.
std::vector<Run> Itemize(std::span<const std::uint32_t> text,
                         const std::vector<FriBidiLevel>& levels, FaceSet& faces) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  hb_script_t script = HB_SCRIPT_COMMON;
  for (const std::uint32_t c : text) {
    if (const hb_script_t own = hb_unicode_script(unicode, c); !IsSharedScript(own)) {
      script = own;
      break;
    }
  }
  std::vector<Run> runs;
  int face = -1;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start + 1;
    while (end < text.size() && ContinuesCluster(unicode, text[end])) ++end;
    const hb_script_t own = hb_unicode_script(unicode, text[start]);
    const bool shared = IsSharedScript(own);
    if (!shared) script = own;
    face = faces.FaceFor(text.subspan(start, end - start), shared, face);
    const FriBidiLevel level = levels[start];
    if (runs.empty() || runs.back().level != level || runs.back().script != script ||
        runs.back().face != face)
      runs.push_back({start, 0, level, script, face});
    runs.back().length += end - start;
    start = end;
  }
  return runs;
}

// The runs' visual order from left to right: from the highest level down to the lowest odd one,
// every stretch of runs at that level or above is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<Run>& runs) {
  std::vector<std::size_t> order(runs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (runs.empty()) return order;
  const auto [lowest, highest] = std::minmax_element(
      runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.level < b.level; });
  const int lowest_odd = lowest->level | 1;
  const auto level_at = [&](std::size_t i) { return int{runs[order[i]].level}; };
  for (int level = highest->level; level >= lowest_odd; --level) {
    for (std::size_t i = 0; i < order.size();) {
      if (level_at(i) < level) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < order.size() && level_at(end) >= level) ++end;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
  return order;
}

// 26.6 fixed point to whole pixels, bounded so that a damaged face's positions stay usable.
int Pixels(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>((value + 32) >> 6, -MAX_TEXT_WIDTH, MAX_TEXT_WIDTH));
}

}  // namespace

ShapedLine ShapeLine(std::span<const std::uint32_t> given, FaceSet& faces) {
  ShapedLine line;
  if (given.empty()) return line;
  const KeptText kept = KeepClustersShort(given);
  const std::span<const std::uint32_t> text = kept.code_points;
  const std::vector<Run> runs = Itemize(text, EmbeddingLevels(text), faces);
  const int baseline = faces.Primary().Ascent();
  hb_buffer_t* buffer = hb_buffer_create();
  std::int64_t pen = 0;  // 26.6, wide enough for any number of any advances
  for (const std::size_t index : VisualOrder(runs)) {
    const Run& run = runs[index];
    SizedFace& face = faces.Face(run.face);
    hb_buffer_clear_contents(buffer);
    // The whole line goes in as context, so joining and other contextual forms see across runs.
    hb_buffer_add_utf32(buffer, text.data(), static_cast<int>(text.size()),
                        static_cast<unsigned>(run.start), static_cast<int>(run.length));
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_flags(buffer,
                        static_cast<hb_buffer_flags_t>(
                            (run.start == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                            (run.start + run.length == text.size() ? HB_BUFFER_FLAG_EOT : 0)));
    hb_shape(face.Shaper(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned i = 0; i < count; ++i) {
      const Glyph& glyph = face.Raster(infos[i].codepoint);
      if (glyph.width > 0 && glyph.height > 0)
        line.glyphs.push_back(
            {&glyph,
             {Pixels(pen + positions[i].x_offset), baseline - Pixels(positions[i].y_offset)}});
      const LineSpan advance{Pixels(pen), Pixels(pen + positions[i].x_advance)};
      const std::uint32_t first = kept.source[infos[i].cluster];
      if (!line.clusters.empty() && line.clusters.back().first == first) {
        LineSpan& cluster = line.clusters.back().span;
        cluster.from = std::min(cluster.from, advance.from);
        cluster.to = std::max(cluster.to, advance.to);
      } else {
        line.clusters.push_back({first, advance});
      }
      pen += positions[i].x_advance;
    }
  }
  hb_buffer_destroy(buffer);
  // A line may be kept a long time, so it holds no room it does not use.
  line.glyphs.shrink_to_fit();
  line.clusters.shrink_to_fit();
  line.width = std::clamp(Pixels(pen), 0, MAX_TEXT_WIDTH);
  return line;
}

std::optional<LineSpan> SpanOfCodePoint(const ShapedLine& line, std::size_t index) {
  // Clusters are numbered by their first code point, in logical order whatever the direction.
  const ClusterSpan* holder = nullptr;
  for (const ClusterSpan& cluster : line.clusters)
    if (cluster.first <= index && (holder == nullptr || cluster.first > holder->first))
      holder = &cluster;
  if (holder == nullptr) return std::nullopt;
  return holder->span;
}

}  // namespace Kelmo::detail
