// What fonts remember of the texts they measure and draw: widths within a fixed bound, and the
// same width whichever way a text was first met.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "support/kelmo_test.hpp"
#include "toolkit/paint/painter.hpp"
#include "toolkit/text/width_cache.hpp"

namespace {

using Kelmo::detail::WidthCache;

// A program that renames its rows for ever measures ever new names: the widths kept stay within
// the bound, the oldest going first once it is reached, and a text too long to keep is not kept.
TEST(WidthCacheTest, StaysWithinItsBoundWhateverIsMeasured) {
  WidthCache cache;
  cache.Add("Item 0", 40);
  ASSERT_EQ(cache.Find("Item 0"), 40);
  std::size_t most = 0;
  for (int i = 1; i < 40'000; ++i) {
    cache.Add("Renamed row " + std::to_string(i), i);
    most = std::max(most, cache.Bytes());
  }
  EXPECT_LE(most, WidthCache::MAX_BYTES);
  EXPECT_GT(most, WidthCache::MAX_BYTES / 2);
  EXPECT_EQ(cache.Find("Item 0"), std::nullopt);
  EXPECT_EQ(cache.Find("Renamed row 39999"), 39'999);

  const std::string huge(WidthCache::MAX_BYTES, 'x');
  cache.Add(huge, 1);
  EXPECT_EQ(cache.Find(huge), std::nullopt);
  EXPECT_EQ(cache.Find("Renamed row 39999"), 39'999);
}

class TextCachesTest : public KelmoTest::KelmoTest {
 protected:
  using Font = Kelmo::Font;

  void SetUp() override {
    KelmoTest::SetUp();
    Font::SetDefault(nullptr);
    m_path = SystemFontPath();
    ASSERT_FALSE(m_path.empty());
  }

  // The system face's file, loaded afresh by each call: a font that has met no text yet.
  static std::string SystemFontPath() {
    const std::string& description = Font::Default()->Description();
    const auto at = description.rfind(" at ");
    return at == std::string::npos ? std::string() : description.substr(0, at);
  }
  std::shared_ptr<Font> FreshFont() const { return Font::FromFile(m_path, 11); }

  std::string m_path;
};

// A text measured first keeps only its width; one drawn first keeps its shaped line. Both give
// the same width, in every script, and so does measuring again after either.
TEST_F(TextCachesTest, MeasuredAndDrawnTextsHaveOneWidth) {
  for (const std::string text :
       {"  Item 0042", "Ctrl+Shift+F10", "العربية", "中文 and English", "e\xCC\x81t\xC3\xA9"}) {
    SCOPED_TRACE(text);
    const auto measured_first = FreshFont();
    const auto drawn_first = FreshFont();
    auto image = Kelmo::Image::Create(200, 20, Kelmo::Color::FromRgb(255, 255, 255));
    Kelmo::detail::Painter painter(*image);
    painter.DrawText(*drawn_first, text, {0, 0, 200, 20}, Kelmo::ContentAlignment::MiddleLeft,
                     Kelmo::Color::FromRgb(0, 0, 0));
    const int width = measured_first->Measure(text).Width;
    EXPECT_GT(width, 0);
    EXPECT_EQ(drawn_first->Measure(text).Width, width);
    EXPECT_EQ(measured_first->Measure(text).Width, width);
  }
}

}  // namespace
