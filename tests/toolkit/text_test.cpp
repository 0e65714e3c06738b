// Text in every script with the system font: borrowed faces for Chinese, Japanese and Korean,
// Arabic joined and right to left, mixed directions, combining marks.
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "toolkit/paint/painter.hpp"
#include "toolkit/text/shaping.hpp"

namespace {

using Kelmo::Color;
using Kelmo::ContentAlignment;
using Kelmo::Font;
using Kelmo::Image;
using Kelmo::Rectangle;
using KelmoTest::InkBounds;

const Color WHITE = Color::FromRgb(255, 255, 255);
const Color BLACK = Color::FromRgb(0, 0, 0);
constexpr int WIDTH = 120;

class TextTest : public KelmoTest::KelmoTest {
 protected:
  void SetUp() override {
    KelmoTest::SetUp();
    Font::SetDefault(nullptr);
    m_font = Font::Default();
    ASSERT_EQ(m_font->Description().rfind("built-in", 0), std::string::npos);
  }

  // The text black on white, at the left of a line of the system font.
  std::shared_ptr<Image> Render(const std::string& text) const {
    const int height = m_font->Measure(text).Height;
    auto image = Image::Create(WIDTH, height, WHITE);
    Kelmo::detail::Painter painter(*image);
    painter.DrawText(*m_font, text, {0, 0, WIDTH, height}, ContentAlignment::MiddleLeft, BLACK);
    return image;
  }

  int Width(const std::string& text) const { return m_font->Measure(text).Width; }

  std::shared_ptr<Font> m_font;
};

// The pixels where two pictures of the same size differ.
Rectangle Difference(const Image& a, const Image& b) {
  Rectangle bounds;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) bounds = bounds.Union({x, y, 1, 1});
  return bounds;
}

bool SamePixels(const Image& a, const Image& b) { return a.Pixels() == b.Pixels(); }

// Characters no installed face has all draw the same missing-glyph box, so two of them look
// alike; each Chinese, Japanese and Korean character draws a picture of its own.
TEST_F(TextTest, ChineseJapaneseAndKoreanDrawTheirOwnGlyphs) {
  const std::string missing_a = "\xF3\xB0\x80\x80";  // U+F0000, private use
  const std::string missing_b = "\xF3\xB0\x80\x81";  // U+F0001
  ASSERT_TRUE(SamePixels(*Render(missing_a), *Render(missing_b))) << "the probe sees the box";
  const std::shared_ptr<Image> box = Render(missing_a + missing_b);

  struct Name {
    const char* language;
    std::string name;
    std::string first;
    std::string second;
  };
  const std::vector<Name> names = {
      {"Chinese", "中文", "中", "文"},
      {"Japanese", "日本語", "日", "本"},
      {"Korean", "한국어", "한", "국"},
  };
  for (const auto& n : names) {
    EXPECT_FALSE(SamePixels(*Render(n.first), *Render(n.second))) << n.language;
    EXPECT_FALSE(SamePixels(*Render(n.first + n.second), *box)) << n.language;
    EXPECT_FALSE(InkBounds(*Render(n.name), WHITE).IsEmpty()) << n.language;
    // A CJK character is about a square em: wider than a Latin letter, narrower than two.
    EXPECT_GT(Width(n.first), Width("x")) << n.language;
    EXPECT_LT(Width(n.first), 2 * Width("M")) << n.language;
  }
}

// "bayt" (house) is three joined letters read right to left. Swapping its first letter for one of
// the same shape with its dot elsewhere changes pixels only at the right; swapping its last, only
// at the left. Joined, the word is narrower than its letters drawn apart.
TEST_F(TextTest, ArabicJoinsAndReadsRightToLeft) {
  const std::string word = "بيت";
  const Rectangle first = Difference(*Render(word), *Render("نيت"));  // ba -> nun
  const Rectangle last = Difference(*Render(word), *Render("بيث"));   // ta -> tha
  ASSERT_FALSE(first.IsEmpty());
  ASSERT_FALSE(last.IsEmpty());
  EXPECT_GE(first.X, last.Right()) << "the first letter's ink lies right of the last letter's";
  EXPECT_LT(Width(word), Width("ب") + Width("ي") + Width("ت"));
}

// In a name that starts in Hebrew the line reads right to left, so the English word comes first
// from the left, and it still reads left to right: its pixels are those of the word alone.
TEST_F(TextTest, EnglishInAHebrewNameKeepsItsOrder) {
  const std::string english = "Open";
  const auto alone = Render(english);
  for (const std::string& mixed : {"קובץ " + english, english + " קובץ"}) {
    const auto image = Render(mixed);
    const int columns = Width(english);
    for (int y = 0; y < image->Height(); ++y)
      for (int x = 0; x < columns; ++x)
        ASSERT_EQ(image->GetPixel(x, y), alone->GetPixel(x, y)) << mixed << " at " << x << "," << y;
    EXPECT_GT(InkBounds(*image, WHITE).Right(), InkBounds(*alone, WHITE).Right() + 5) << mixed;
  }
}

// Menu rows indent their names with spaces; a right-to-left name keeps that indent at its left,
// aligned like every other name, instead of the spaces moving to its right end.
TEST_F(TextTest, LeadingSpacesIndentARightToLeftName) {
  for (const std::string name : {"עברית", "العربية"}) {
    EXPECT_EQ(InkBounds(*Render("  " + name), WHITE).X,
              InkBounds(*Render(name), WHITE).X + Width("  "))
        << name;
  }
}

// A combining acute adds no width and sits over its letter, clear of the letter's top however
// tall the letter is, and within the letter's columns.
TEST_F(TextTest, CombiningMarksSitOnTheirBaseLetter) {
  for (const std::string base : {"E", "e", "A"}) {
    const std::string marked = base + "\xCC\x81";  // U+0301
    EXPECT_EQ(Width(marked), Width(base)) << base;
    const Rectangle letter = InkBounds(*Render(base), WHITE);
    const Rectangle accent = Difference(*Render(base), *Render(marked));
    ASSERT_FALSE(accent.IsEmpty()) << base;
    EXPECT_GE(accent.X, letter.X - 1) << base;
    EXPECT_LE(accent.Right(), letter.Right() + 1) << base;
    EXPECT_LE(accent.Bottom(), letter.Y) << base;
  }
}

// Marks past the most a cluster is shaped with are dropped, not the text after them: a letter
// under 1,000 acutes measures and draws as under the cap, and the letter after it keeps its place
// and its index (where an access key's underline goes).
TEST_F(TextTest, MarksPastTheClusterCapAreDroppedAndTheRestKeepsItsPlace) {
  const auto marks = [](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "\xCC\x81";  // U+0301
    return text;
  };
  const std::size_t kept = Kelmo::detail::MAX_CLUSTER_LENGTH - 1;
  const std::string capped = std::string("a").append(marks(kept)).append("b");
  const std::string piled = std::string("a").append(marks(1000)).append("b");
  EXPECT_EQ(Width(piled), Width(capped));
  EXPECT_TRUE(SamePixels(*Render(piled), *Render(capped)));
  const Kelmo::detail::FontFace& face = Kelmo::detail::FontAccess::Face(*m_font);
  const auto b_piled = face.CodePointSpan(piled, 1001);
  const auto b_capped = face.CodePointSpan(capped, kept + 1);
  ASSERT_TRUE(b_piled && b_capped);
  EXPECT_EQ(b_piled->from, b_capped->from);
  EXPECT_EQ(b_piled->to, b_capped->to);
  EXPECT_EQ(face.CodePointSpan(piled, 500)->from, 0) << "a dropped mark is under its letter";
  EXPECT_FALSE(face.CodePointSpan(piled, 1002));
}

}  // namespace
