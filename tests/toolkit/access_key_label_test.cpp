// Labels drawing access keys: the '&' marks are taken out, the marked character is underlined at
// the font's underline position under the glyphs it became, and auto-size measures the text as
// drawn; with the built-in font, the system font and a right-to-left line.
#include <algorithm>
#include <memory>
#include <string>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Image;
using Kelmo::Rectangle;

const Color WHITE = Color::FromRgb(255, 255, 255);
const Color BLACK = Color::FromRgb(0, 0, 0);

class AccessKeyLabelTest : public KelmoTest::KelmoTest {
 protected:
  // A label of `text`, black on white, auto-sized, drawn with or without access keys.
  std::shared_ptr<Image> Draw(const std::string& text, bool mnemonic) {
    m_label = std::make_unique<Kelmo::Label>();
    m_label->SetBackColor(WHITE);
    m_label->SetForeColor(BLACK);
    m_label->SetUseMnemonic(mnemonic);
    m_label->SetText(text);
    m_label->SetAutoSize(true);
    return desktop().Grab(*m_label);
  }

  // Where two pictures of one size differ.
  static Rectangle Difference(const Image& a, const Image& b) {
    int left = a.Width(), top = a.Height(), right = 0, bottom = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
    return right == 0 ? Rectangle{} : Rectangle{left, top, right - left, bottom - top};
  }

  std::unique_ptr<Kelmo::Label> m_label;
};

// With the built-in 5 x 13 font every character is a cell, and the underline is the glyph pixel
// row under the glyphs' bottom, across the marked character's cell only.
TEST_F(AccessKeyLabelTest, TheBuiltInFontUnderlinesTheMarkedCell) {
  struct Case {
    const char* text;
    const char* drawn_as;
    int underlined_cell;  // -1: none
  };
  const Case cases[] = {
      {"&File", "File", 0}, {"Sa&ve As", "Save As", 2},  {"Fish && Chips", "Fish & Chips", -1},
      {"A&&&B", "A&B", 2},  {"&One &Two", "One Two", 0}, {"Tail&", "Tail&", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto marked = Draw(c.text, true);
    EXPECT_EQ(m_label->Size().Width, 5 * static_cast<int>(std::string(c.drawn_as).size()))
        << "auto-size measures the text as drawn";
    const auto plain = Draw(c.drawn_as, false);
    ASSERT_EQ(marked->Width(), plain->Width());
    const Rectangle underline = Difference(*marked, *plain);
    if (c.underlined_cell < 0) {
      EXPECT_EQ(underline, Rectangle{}) << "nothing but the text as drawn";
      continue;
    }
    EXPECT_EQ(underline, (Rectangle{5 * c.underlined_cell, 11, 5, 1}));
  }
  // Off, '&' is an ordinary character: drawn and measured.
  Draw("&File", false);
  EXPECT_EQ(m_label->Size().Width, 25);
}

// The system font's underline lies below the baseline, no thicker than a couple of pixels, under
// the marked letter's advance: in a left-to-right line and in a right-to-left one, where the
// marked letter is drawn at the other end.
TEST_F(AccessKeyLabelTest, TheSystemFontUnderlinesTheShapedGlyph) {
  Kelmo::Font::SetDefault(nullptr);
  ASSERT_EQ(Kelmo::Font::Default()->Description().rfind("built-in", 0), std::string::npos);
  const auto font = Kelmo::Font::Default();
  const int width_w = font->Measure("W").Width;
  const int width_wi = font->Measure("Wi").Width;
  const Rectangle under_i = Difference(*Draw("W&ide", true), *Draw("Wide", false));
  ASSERT_FALSE(under_i.IsEmpty());
  EXPECT_GE(under_i.X, width_w - 1);
  EXPECT_LE(under_i.Right(), width_wi + 1);
  EXPECT_LE(under_i.Height, 2);
  const Rectangle ink = ::KelmoTest::InkBounds(*Draw("Wide", false), WHITE);
  EXPECT_GE(under_i.Y, ink.Bottom()) << "under the letters, which have no descender";

  // Hebrew reads right to left: its first letter is drawn at the right end.
  const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
  const Rectangle first = Difference(*Draw("&" + shalom, true), *Draw(shalom, false));
  const int line = m_label->Size().Width;
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_GT(first.X, line / 2);
  EXPECT_EQ(first.Right(), line);
}

}  // namespace
