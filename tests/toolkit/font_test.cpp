// Fonts: exact built-in measures, the system face's proportions, UTF-8, and bad font files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "toolkit/paint/painter.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Font;
using Kelmo::Image;

constexpr const char* DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public KelmoTest::KelmoTest {};

// Draws text black on white at the top-left of a fresh image.
std::shared_ptr<Image> Render(const Font& font, const std::string& text, Kelmo::Size size) {
  auto image = Image::Create(size.Width, size.Height, Color::FromRgb(255, 255, 255));
  Kelmo::detail::Painter painter(*image);
  painter.DrawText(font, text, {0, 0, size.Width, size.Height}, Kelmo::ContentAlignment::TopLeft,
                   Color::FromRgb(0, 0, 0));
  return image;
}

std::string InkPattern(const Image& image) {
  std::string pattern;
  for (const Color& c : image.Pixels()) pattern += c.R == 255 ? '.' : '#';
  return pattern;
}

struct Measured {
  const char* text;
  int code_points;
};

TEST_F(FontTest, BuiltInMeasuresOneCellPerCodePointWhateverItsEncoding) {
  auto font = Font::BuiltIn();
  const std::vector<Measured> cases = {
      {"", 0},
      {"Open", 4},
      {"  File", 6},
      {"caf\xC3\xA9", 4},  // two-byte é
      {"\xE2\x82\xAC"
       "5",
       2},                      // three-byte euro sign
      {"\xF0\x9F\x98\x80", 1},  // four-byte emoji
      {"a\xFF"
       "b",
       3},                  // an invalid byte is one replacement character
      {"\xE2\x82", 2},      // a truncated sequence: each byte counts once
      {"\xC0\xAF", 2},      // an overlong slash is not a slash
      {"\xED\xA0\x80", 3},  // an encoded surrogate is not a code point
  };
  for (const auto& c : cases)
    EXPECT_EQ(font->Measure(c.text), (Kelmo::Size{5 * c.code_points, 13})) << c.text;
  EXPECT_EQ(Font::BuiltIn(7, 9)->Measure("ab"), (Kelmo::Size{14, 9}));
  EXPECT_EQ(font->Description(), "built-in 5x13");
}

// Each printable character, black on white in its 5 x 13 cell, is a distinct solid black shape,
// and a character outside ASCII is a hollow box.
TEST_F(FontTest, BuiltInDrawsDistinctSolidGlyphsAndABoxForOtherCharacters) {
  auto font = Font::BuiltIn();
  // Every printable character has its own picture, except the space, which has no ink.
  std::set<std::string> patterns;
  for (char c = 0x21; c < 0x7F; ++c) {
    auto image = Render(*font, std::string(1, c), {5, 13});
    const std::string pattern = InkPattern(*image);
    EXPECT_NE(pattern.find('#'), std::string::npos) << c;
    patterns.insert(pattern);
    // No smoothing: each pixel is the background or exactly the text colour.
    for (const Color& px : image->Pixels())
      EXPECT_TRUE(px == Color::FromRgb(255, 255, 255) || px == Color::FromRgb(0, 0, 0)) << c;
  }
  EXPECT_EQ(patterns.size(), 94u);
  EXPECT_EQ(InkPattern(*Render(*font, " ", {5, 13})).find('#'), std::string::npos);

  // An é, which the table does not cover, draws the placeholder: the outline of a 5 x 7 box
  // centred in the cell (rows 3 to 9).
  const std::string box = InkPattern(*Render(*font, "\xC3\xA9", {5, 13}));
  std::string expected = std::string(15, '.') + "#####";
  for (int row = 0; row < 5; ++row) expected += "#...#";
  expected += "#####" + std::string(15, '.');
  EXPECT_EQ(box, expected);
}

// An I in an 11 x 14 cell is drawn twice as large, its top bar six pixels wide.
TEST_F(FontTest, BuiltInGlyphsScaleIntoLargerCells) {
  // In an 11 x 14 cell the 5 x 7 pattern doubles (a free column is left on the right): the "I"
  // has a 6-pixel-wide bar on top.
  auto image = Render(*Font::BuiltIn(11, 14), "I", {11, 14});
  std::string top_row;
  for (int x = 0; x < 11; ++x) top_row += image->GetPixel(x, 0).R == 255 ? '.' : '#';
  EXPECT_EQ(top_row, "..######...");
}

// The system face measures like an 11-pixel sans-serif, and "Menu" drawn with it is dark,
// smoothed ink on white.
TEST_F(FontTest, DefaultIsTheSystemSansSerifFaceAtElevenPixels) {
  Font::SetDefault(nullptr);
  auto font = Font::Default();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Description().rfind("built-in", 0), std::string::npos) << font->Description();
  EXPECT_NE(font->Description().find("11 px"), std::string::npos) << font->Description();
  EXPECT_TRUE(Diagnostics().empty());
  const Kelmo::Size alphabet =
      font->Measure("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_GE(alphabet.Height, 12);
  EXPECT_LE(alphabet.Height, 14);
  EXPECT_GE(alphabet.Width, 52 * 5);
  EXPECT_LE(alphabet.Width, 52 * 7);
  EXPECT_EQ(Font::Default(), font) << "the system face is looked up once";
  // Multi-byte text measures by its characters, not its bytes.
  EXPECT_LT(font->Measure("\xC3\xA9").Width, 2 * font->Measure("e").Width);
  EXPECT_GT(font->Measure("\xC3\xA9").Width, 0);

  // The face really draws: smooth dark ink inside the line.
  auto image = Render(*font, "Menu", {40, alphabet.Height});
  int ink = 0;
  bool partial = false;
  for (const Color& px : image->Pixels()) {
    ink += px.R < 128;
    partial = partial || (px.R > 0 && px.R < 255);
  }
  EXPECT_GT(ink, 10);
  EXPECT_TRUE(partial) << "FreeType glyphs are anti-aliased";
}

TEST_F(FontTest, SetDefaultChoosesWhatNewLabelsTake) {
  auto big = Font::BuiltIn(8, 16);
  Font::SetDefault(big);
  EXPECT_EQ(Font::Default(), big);
  Kelmo::Label label;
  EXPECT_EQ(label.Font(), big);
}

TEST_F(FontTest, FromFileLoadsAScalableFaceAtTheAskedSize) {
  auto font = Font::FromFile(DEJAVU_SANS, 20);
  ASSERT_TRUE(font);
  EXPECT_GE(font->Measure("x").Height, 22);
  EXPECT_LE(font->Measure("x").Height, 25);
  EXPECT_GT(font->Measure("WWW").Width, font->Measure("iii").Width);
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(FontTest, BadFontRequestsGiveNullAndOneDiagnostic) {
  struct Bad {
    const char* name;
    std::shared_ptr<Font> (*make)();
    const char* says;
  };
  const std::vector<Bad> cases = {
      {"missing file", [] { return Font::FromFile("/no/such/font.ttf", 11); }, "/no/such/font.ttf"},
      {"not a font",
       [] { return Font::FromFile(std::string(KELMO_TEST_DATA_DIR) + "/not_an_image.png", 11); },
       "not a font file"},
      {"zero size", [] { return Font::FromFile(DEJAVU_SANS, 0); }, "0 px"},
      {"empty cell", [] { return Font::BuiltIn(0, 13); }, "0x13"},
      {"huge cell", [] { return Font::BuiltIn(5, 100000); }, "5x100000"},
  };
  for (const auto& bad : cases) {
    const std::size_t before = Diagnostics().size();
    EXPECT_EQ(bad.make(), nullptr) << bad.name;
    ASSERT_EQ(Diagnostics().size(), before + 1) << bad.name;
    EXPECT_NE(Diagnostics().back().find(bad.says), std::string::npos)
        << bad.name << ": " << Diagnostics().back();
  }
}

// Text far wider than any surface measures as the widest line a font reports, never wrapping
// round to a negative width, in the built-in font and in a scalable one.
TEST_F(FontTest, MeasureOfTextWiderThanAnySurfaceIsBounded) {
  constexpr int WIDEST = 1 << 20;
  EXPECT_EQ(Font::BuiltIn(128, 128)->Measure(std::string(17'000'000, 'W')).Width, WIDEST);
  EXPECT_EQ(Font::FromFile(DEJAVU_SANS, 512)->Measure(std::string(100'000, 'W')).Width, WIDEST);

  Kelmo::Label label;
  label.SetFont(Font::BuiltIn(128, 128));
  label.SetText(std::string(17'000'000, 'W'));
  label.SetAutoSize(true);
  EXPECT_EQ(label.Size(), (Kelmo::Size{WIDEST, 128}));
}

// A copy of DejaVu Sans with some of its fields overwritten (big-endian 16-bit values at an
// offset into a table), written where the test can load it.
std::string DamagedFont(
    const std::string& name,
    const std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>>& patches) {
  std::ifstream in(DEJAVU_SANS, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes.at(at)) << 8 |
                                 static_cast<unsigned char>(bytes.at(at + 1)));
  };
  const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
  for (const auto& [tag, fields] : patches) {
    for (unsigned table = 0; table < u16(4); ++table) {
      const std::size_t record = 12 + 16 * table;
      if (std::string(&bytes.at(record), 4) != tag) continue;
      for (const auto& [offset, value] : fields) {
        const std::size_t at = u32(record + 8) + offset;
        bytes.at(at) = static_cast<char>((value >> 8) & 0xFF);
        bytes.at(at + 1) = static_cast<char>(value & 0xFF);
      }
    }
  }
  const std::string path = std::string(KELMO_TEST_OUTPUT_DIR) + "/" + name + ".ttf";
  std::filesystem::create_directories(KELMO_TEST_OUTPUT_DIR);
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Damaged files cannot give absurd lines: one claims lines of 32767 units (about 4,400 px at
// 11 px), another an em of 16 units, which makes every advance and outline 128 times too large.
// Lines stay within three pixel sizes, widths are never negative, and the giant outlines are
// not rendered (no huge allocations); the auto-sized label stays a sensible size.
TEST_F(FontTest, DamagedFontMetricsAreBounded) {
  const std::string tall_lines = DamagedFont(
      "tall_lines", {{"hhea", {{4, 32767}, {6, -32767}, {8, 32767}}},
                     {"OS/2", {{68, 32767}, {70, -32767}, {72, 32767}, {74, 32767}, {76, 32767}}}});
  const std::string tiny_em = DamagedFont("tiny_em", {{"head", {{18, 16}}}});
  for (const std::string& path : {tall_lines, tiny_em}) {
    for (const int size : {11, 512}) {
      auto font = Font::FromFile(path, size);
      ASSERT_TRUE(font) << path;
      const Kelmo::Size measured = font->Measure(std::string(5000, 'W') + "Menu");
      EXPECT_GE(measured.Height, size) << path;
      EXPECT_LE(measured.Height, 3 * size) << path;
      EXPECT_GE(measured.Width, 0) << path;
      EXPECT_LE(measured.Width, 1 << 20) << path;
    }
    Kelmo::Label label;
    label.SetFont(Font::FromFile(path, 11));
    label.SetText("File");
    label.SetAutoSize(true);
    EXPECT_LE(label.Size().Height, 33) << path;
    EXPECT_GE(label.Size().Width, 0) << path;
    Render(*label.Font(), "Menu", {40, 20});
  }
}

}  // namespace
