// Hostile text costs bounded work and memory: a letter under thousands of marks, many distinct
// long lines, characters no installed face has.
#include <memory>
#include <string>

#include "support/kelmo_test.hpp"
#include "toolkit/text/font_catalog.hpp"
#include "toolkit/text/line_cache.hpp"

namespace {

using Kelmo::detail::LineCache;
using Kelmo::detail::ShapedLine;

// What shaping 65,535 spaces gives: no ink, a cluster for every space.
std::shared_ptr<const ShapedLine> SpacesLine() {
  auto line = std::make_shared<ShapedLine>();
  line->clusters.resize(65535);
  return line;
}

// 64 distinct lines of 65,535 spaces (about 50 MB kept unbounded) leave the cache within its
// bound, still holding the newest, and what it reports covers what it holds.
TEST(LineCacheTest, ManyDistinctLongLinesStayWithinTheBound) {
  LineCache cache;
  std::string newest;
  for (int i = 0; i < 64; ++i) {
    newest = std::to_string(i) + std::string(65535, ' ');
    cache.Add(newest, SpacesLine());
  }
  EXPECT_LE(cache.Bytes(), LineCache::MAX_BYTES);
  EXPECT_TRUE(cache.Find(newest));
  EXPECT_GE(cache.Bytes(), newest.size() + 65535 * sizeof(Kelmo::detail::ClusterSpan));
  EXPECT_FALSE(cache.Find("0" + std::string(65535, ' '))) << "the oldest went first";
}

// 1,000 distinct private-use characters, which no installed face has, cost fontconfig no query:
// the catalog knows every character the installed faces have. Each still takes the room of a
// missing-glyph box.
TEST(MissingCharacterTest, CharactersNoFaceHasAreAnsweredWithoutAQuery) {
  Kelmo::Font::SetDefault(nullptr);
  const auto font = Kelmo::Font::Default();
  ASSERT_EQ(font->Description().rfind("built-in", 0), std::string::npos);
  ASSERT_GT(font->Measure("\xE4\xB8\xAD").Width, 0) << "a face borrowed for Chinese";
  std::string text;
  for (char32_t c = 0x10F000; c < 0x10F000 + 1000; ++c) {
    text += static_cast<char>(0xF4);
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  const std::size_t queries = Kelmo::detail::FontCatalogQueries();
  EXPECT_GT(font->Measure(text).Width, 1000 * 3);
  EXPECT_EQ(Kelmo::detail::FontCatalogQueries(), queries);
}

}  // namespace
