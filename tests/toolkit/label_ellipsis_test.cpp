// Labels that cut their text: AutoEllipsis ends text too wide for the label in an ellipsis drawn
// whole inside the label's padding, with the built-in font ("...") and the system font ("…"), at
// scale 1 and 2.
#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Image;
using Kelmo::Label;

const Color WHITE = Color::FromRgb(255, 255, 255);
const Color BLACK = Color::FromRgb(0, 0, 0);

class LabelEllipsisTest : public KelmoTest::KelmoTest {
 protected:
  // A label `width` x 13, black on white, with `right` pixels of padding on its right.
  std::shared_ptr<Image> Draw(const std::string& text, int width, int right, bool ellipsis,
                              bool mnemonic = false) {
    m_label = std::make_unique<Label>();
    m_label->SetBackColor(WHITE);
    m_label->SetForeColor(BLACK);
    m_label->SetTextAlign(Kelmo::ContentAlignment::MiddleLeft);
    m_label->SetSize({width, 13});
    m_label->SetPadding({0, 0, right, 0});
    m_label->SetUseMnemonic(mnemonic);
    m_label->SetAutoEllipsis(ellipsis);
    m_label->SetText(text);
    return desktop().Grab(*m_label);
  }

  std::unique_ptr<Label> m_label;
};

bool SamePixels(const Image& a, const Image& b) { return a.Pixels() == b.Pixels(); }

// With the built-in font (5 px a character, a box for "…") the text is cut after the last
// character that fits beside "...", without the spaces before the cut, and looks exactly like
// that shorter text written out; an access key that was cut loses its underline.
TEST_F(LabelEllipsisTest, TheBuiltInFontEndsACutTextInThreeDots) {
  struct Case {
    const char* what;
    int width;
    int right_padding;
    std::string text;
    std::string shown;
    bool mnemonic = false;
  };
  const Case cases[] = {
      {"fits whole", 100, 0, std::string(20, 'a'), std::string(20, 'a')},
      {"one character too many", 100, 0, std::string(21, 'a'), std::string(17, 'a') + "..."},
      {"the padding is no room for text", 100, 12, std::string(20, 'a'),
       std::string(14, 'a') + "..."},
      {"the spaces before the cut go", 50, 0, "Open a file now", "Open a..."},
      {"room for the dots alone", 17, 0, "Open", "..."},
      {"no room even for the dots", 12, 0, "Open", ""},
      {"a kept access key stays underlined", 50, 0, "&Open a file now", "&Open a...", true},
      {"a cut access key is not underlined", 50, 0, "Open a &file now", "Open a...", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto cut = Draw(c.text, c.width, c.right_padding, true, c.mnemonic);
    EXPECT_EQ(m_label->Text(), c.text);
    const auto written = Draw(c.shown, c.width, c.right_padding, false, c.mnemonic);
    EXPECT_TRUE(SamePixels(*cut, *written));
  }
  // Off, the text is clipped at the label's edge as before.
  EXPECT_FALSE(SamePixels(*Draw(std::string(21, 'a'), 100, 0, false),
                          *Draw(std::string(17, 'a') + "...", 100, 0, false)));
}

// With the system font a cut name looks exactly like its longest start that fits beside "…",
// written out in a label wide enough to clip nothing: every glyph, the ellipsis too, is whole
// inside the room the padding leaves; also where kerning makes the start wider alone than in the
// line. A right-to-left name ends in the ellipsis at its left. At
// scale 2 the text is fitted to the device pixels and still stays inside.
TEST_F(LabelEllipsisTest, TheSystemFontEndsACutTextInAWholeEllipsis) {
  Kelmo::Font::SetDefault(nullptr);
  const auto font = Kelmo::Font::Default();
  ASSERT_EQ(font->Description().rfind("built-in", 0), std::string::npos);
  const std::string english = "Export the whole document in another format";
  const std::string hebrew =
      "\xD7\x99\xD7\x99\xD7\xA6\xD7\x95\xD7\x90 \xD7\x94\xD7\x9E\xD7\xA1\xD7\x9E\xD7\x9A "
      "\xD7\x9B\xD7\x95\xD7\x9C\xD7\x95 \xD7\x91\xD7\xAA\xD7\x91\xD7\xA0\xD7\x99\xD7\xAA "
      "\xD7\x90\xD7\x97\xD7\xA8\xD7\xAA";  // "export the whole document in another format"
  // Kerned pairs: each A is drawn closer to the V after it than to an ellipsis, so a start cut
  // after an A is wider alone than in the line.
  const std::string kerned = "AVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAV";
  const std::string ellipsis = "\xE2\x80\xA6";
  for (const std::string& text : {english, hebrew, kerned}) {
    // Every width for the kerned pairs, so that some cut lands where the kerning matters.
    std::vector<int> widths = {60, 97, 150};
    if (text == kerned)
      for (int width = 40; width < 100; ++width) widths.push_back(width);
    for (const int width : widths) {
      SCOPED_TRACE(width);
      const int room = width - 12;
      ASSERT_GT(font->Measure(text).Width, room);
      // The longest start, in whole characters, that fits beside the ellipsis.
      std::string shown = ellipsis;
      for (std::size_t length = text.size(); length > 0; --length) {
        if ((text[length] & 0xC0) == 0x80) continue;  // inside a character
        std::string start = text.substr(0, length);
        while (!start.empty() && start.back() == ' ') start.pop_back();
        if (font->Measure(start + ellipsis).Width <= room) {
          shown = start + ellipsis;
          break;
        }
      }
      const auto cut = Draw(text, width, 12, true);
      const auto written = Draw(shown, width + 200, 0, false);
      for (int y = 0; y < cut->Height(); ++y)
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(cut->GetPixel(x, y), written->GetPixel(x, y))
              << shown << " at " << x << "," << y;
      EXPECT_LE(::KelmoTest::InkBounds(*written, WHITE).Right(), room) << "nothing left to clip";
    }
  }

  desktop().SetScale(2);
  const auto doubled = Draw(english, 97, 12, true);
  ASSERT_EQ(doubled->Width(), 194);
  const Kelmo::Rectangle ink = ::KelmoTest::InkBounds(*doubled, WHITE);
  EXPECT_LE(ink.Right(), 2 * (97 - 12));
  EXPECT_GT(ink.Right(), 2 * (97 - 12) - 2 * font->Measure("MM").Width) << "the room is used";
}

}  // namespace
