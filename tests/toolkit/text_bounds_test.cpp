// Hostile text costs bounded work and memory: a letter under thousands of marks, many distinct
// long lines, characters no installed face has.
#include <memory>
#include <string>

#include "support/kelmo_test.hpp"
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

}  // namespace
