// The painter on its own: blending, clipping, scaled and laid-out images, aligned text.
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "toolkit/paint/painter.hpp"

namespace {

using Kelmo::Color;
using Kelmo::ContentAlignment;
using Kelmo::Image;
using Kelmo::ImageLayout;
using Kelmo::Rectangle;
using Kelmo::detail::Painter;
using KelmoTest::InkBounds;
using KelmoTest::ToString;

const Color WHITE = Color::FromRgb(255, 255, 255);
const Color RED = Color::FromRgb(255, 0, 0);
const Color GREEN = Color::FromRgb(0, 255, 0);
const Color BLUE = Color::FromRgb(0, 0, 255);
const Color BLACK = Color::FromRgb(0, 0, 0);

class PainterTest : public KelmoTest::KelmoTest {};

struct Blend {
  Color under;
  Color over;
  Color expected;
};

// One pixel painted over another: half red over white is pink, nothing over white stays white,
// and translucent over translucent adds up their coverage.
TEST_F(PainterTest, BlendsStraightAlphaOver) {
  const std::vector<Blend> cases = {
      {WHITE, Color::FromArgb(128, 255, 0, 0), Color::FromArgb(255, 255, 127, 127)},
      {WHITE, Color::Transparent(), WHITE},
      {WHITE, RED, RED},
      {Color::Transparent(), Color::FromArgb(77, 10, 20, 30), Color::FromArgb(77, 10, 20, 30)},
      // Half red over half blue: alpha 3/4, colour two parts red to one part blue.
      {Color::FromArgb(128, 0, 0, 255), Color::FromArgb(128, 255, 0, 0),
       Color::FromArgb(192, 170, 0, 85)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToString(Kelmo::detail::BlendOver(c.under, c.over)), ToString(c.expected))
        << ToString(c.over) << " over " << ToString(c.under);
}

// A 10 x 10 white square; a red fill over the whole of it, made through a painter moved into a
// box at (2, 3) and clipped, reaches only the 3 x 2 clip at (4, 5); after Restore a blue fill
// reaches everything.
TEST_F(PainterTest, BoxAndClipConfineDrawingUntilRestore) {
  auto image = Image::Create(10, 10, WHITE);
  Painter painter(*image);
  painter.Save();
  painter.EnterBox({2, 3, 8, 7});
  painter.ClipTo({2, 2, 3, 2});
  EXPECT_EQ(painter.ClipBounds(), (Rectangle{2, 2, 3, 2}));
  painter.FillRect({-100, -100, 300, 300}, RED);
  EXPECT_EQ(InkBounds(*image, WHITE), (Rectangle{4, 5, 3, 2}));
  painter.Restore();
  EXPECT_EQ(painter.ClipBounds(), (Rectangle{0, 0, 10, 10}));
  painter.FillRect({8, 8, 100, 100}, BLUE);
  EXPECT_EQ(ToString(image->GetPixel(9, 9)), ToString(BLUE));
  EXPECT_EQ(ToString(image->GetPixel(7, 9)), ToString(WHITE));
}

// The icon column's 3 x 3 gradient stretched over 28 x 166: a smooth left-to-right shading whose
// first and last columns are exactly the image's edge colours and whose rows are all alike.
TEST_F(PainterTest, StretchedGradientIsSmoothAndKeepsItsEdgeColours) {
  const Color left = Color::FromRgb(0xA6, 0xD2, 0xFF);
  const Color middle = Color::FromRgb(0xC1, 0xE0, 0xFF);
  const Color right = Color::FromRgb(0xDF, 0xEF, 0xFF);
  auto gradient = Image::Create(3, 3);
  for (int y = 0; y < 3; ++y) {
    gradient->SetPixel(0, y, left);
    gradient->SetPixel(1, y, middle);
    gradient->SetPixel(2, y, right);
  }
  auto image = Image::Create(28, 166, BLACK);
  Painter(*image).DrawImage(*gradient, {0, 0, 28, 166});
  EXPECT_EQ(ToString(image->GetPixel(0, 80)), ToString(left));
  EXPECT_EQ(ToString(image->GetPixel(27, 80)), ToString(right));
  EXPECT_NEAR(image->GetPixel(14, 80).R, middle.R, 3);
  for (int x = 1; x < 28; ++x) {
    const Color before = image->GetPixel(x - 1, 80);
    const Color here = image->GetPixel(x, 80);
    EXPECT_GE(here.R, before.R) << x;
    EXPECT_LE(here.R - before.R, 8) << "no steps at " << x;
    EXPECT_GE(here.G, before.G) << x;
  }
  for (int y = 0; y < 166; ++y)
    for (int x = 0; x < 28; ++x) ASSERT_EQ(image->GetPixel(x, y), image->GetPixel(x, 0));
}

// Drawing an image at its own size copies it exactly, and a half-transparent image blends.
TEST_F(PainterTest, UnscaledImagesCopyExactlyAndBlend) {
  auto source = Image::Create(2, 1);
  source->SetPixel(0, 0, Color::FromArgb(255, 12, 34, 56));
  source->SetPixel(1, 0, Color::FromArgb(128, 255, 0, 0));
  auto image = Image::Create(4, 1, WHITE);
  Painter(*image).DrawImage(*source, {1, 0, 2, 1});
  EXPECT_EQ(ToString(image->GetPixel(0, 0)), ToString(WHITE));
  EXPECT_EQ(ToString(image->GetPixel(1, 0)), ToString(Color::FromRgb(12, 34, 56)));
  EXPECT_EQ(ToString(image->GetPixel(2, 0)), ToString(Color::FromRgb(255, 127, 127)));
}

struct LayoutCase {
  ImageLayout layout;
  int x, y;
  Color expected;
};

// A 2 x 2 image (red, green / blue, black) in an 8 x 6 area at (1, 1) of a white 10 x 8 image:
// each layout puts the colours where a person expects, and nothing lands outside the area.
TEST_F(PainterTest, EachBackgroundLayoutPlacesTheImageAndStaysInsideTheArea) {
  auto quad = Image::Create(2, 2);
  quad->SetPixel(0, 0, RED);
  quad->SetPixel(1, 0, GREEN);
  quad->SetPixel(0, 1, BLUE);
  quad->SetPixel(1, 1, BLACK);
  const std::vector<LayoutCase> cases = {
      // None: once, at the area's top-left corner.
      {ImageLayout::None, 1, 1, RED},
      {ImageLayout::None, 2, 2, BLACK},
      {ImageLayout::None, 3, 1, WHITE},
      {ImageLayout::None, 1, 3, WHITE},
      // Tile: repeated from the corner, cut at the area's edge.
      {ImageLayout::Tile, 3, 1, RED},
      {ImageLayout::Tile, 8, 6, BLACK},
      {ImageLayout::Tile, 7, 5, RED},
      {ImageLayout::Tile, 4, 3, GREEN},
      // Center: once, unscaled, at (1 + 3, 1 + 2).
      {ImageLayout::Center, 4, 3, RED},
      {ImageLayout::Center, 5, 4, BLACK},
      {ImageLayout::Center, 3, 3, WHITE},
      {ImageLayout::Center, 6, 3, WHITE},
      // Stretch: the whole area, corners in the corner colours.
      {ImageLayout::Stretch, 1, 1, RED},
      {ImageLayout::Stretch, 8, 1, GREEN},
      {ImageLayout::Stretch, 1, 6, BLUE},
      {ImageLayout::Stretch, 8, 6, BLACK},
      // Zoom: 6 x 6 (square, like the image), centred; the side columns stay white.
      {ImageLayout::Zoom, 1, 3, WHITE},
      {ImageLayout::Zoom, 8, 3, WHITE},
      {ImageLayout::Zoom, 2, 1, RED},
      {ImageLayout::Zoom, 7, 1, GREEN},
      {ImageLayout::Zoom, 2, 6, BLUE},
      {ImageLayout::Zoom, 7, 6, BLACK},
  };
  for (const auto& c : cases) {
    auto image = Image::Create(10, 8, WHITE);
    Painter(*image).DrawImageLayout(*quad, {1, 1, 8, 6}, c.layout);
    EXPECT_EQ(ToString(image->GetPixel(c.x, c.y)), ToString(c.expected))
        << "layout " << static_cast<int>(c.layout) << " at " << c.x << "," << c.y;
    const Rectangle ink = InkBounds(*image, WHITE);
    EXPECT_EQ(ink.Intersect({1, 1, 8, 6}), ink) << "layout " << static_cast<int>(c.layout);
  }
}

// Zoom on a wide image in a tall area keeps the proportions: a 4 x 2 image in 8 x 8 is 8 x 4,
// centred vertically.
TEST_F(PainterTest, ZoomFitsTheLimitingSide) {
  auto wide = Image::Create(4, 2, RED);
  auto image = Image::Create(8, 8, WHITE);
  Painter(*image).DrawImageLayout(*wide, {0, 0, 8, 8}, ImageLayout::Zoom);
  EXPECT_EQ(InkBounds(*image, WHITE), (Rectangle{0, 2, 8, 4}));
}

struct AlignCase {
  ContentAlignment align;
  Rectangle ink;
};

// The letter I (a 3-pixel-wide glyph in columns 1 to 3 and rows 3 to 9 of its 5 x 13 cell) in a
// 40 x 20 box at (2, 1): each alignment moves the glyph's cell to the expected place.
TEST_F(PainterTest, TextAlignmentPlacesTheLineInItsBox) {
  auto font = Kelmo::Font::BuiltIn();
  const std::vector<AlignCase> cases = {
      {ContentAlignment::TopLeft, {2 + 1, 1 + 3, 3, 7}},
      {ContentAlignment::MiddleLeft, {2 + 1, 1 + 3 + 3, 3, 7}},
      {ContentAlignment::MiddleCenter, {2 + 17 + 1, 1 + 3 + 3, 3, 7}},
      {ContentAlignment::MiddleRight, {2 + 35 + 1, 1 + 3 + 3, 3, 7}},
  };
  for (const auto& c : cases) {
    auto image = Image::Create(44, 22, WHITE);
    Painter(*image).DrawText(*font, "I", {2, 1, 40, 20}, c.align, BLACK);
    EXPECT_EQ(InkBounds(*image, WHITE), c.ink) << static_cast<int>(c.align);
  }
}

// Text longer than its box is cut at the box's edges, on both sides when centred.
TEST_F(PainterTest, TextIsClippedToItsBox) {
  auto font = Kelmo::Font::BuiltIn();
  auto image = Image::Create(40, 20, WHITE);
  Painter(*image).DrawText(*font, "MMMMMMMMMMMM", {10, 2, 20, 13}, ContentAlignment::MiddleCenter,
                           BLACK);
  const Rectangle ink = InkBounds(*image, WHITE);
  EXPECT_EQ(ink.X, 10);
  EXPECT_EQ(ink.Right(), 30);
}

// A disabled image tone turns a red pixel into a light grey, and keeps its alpha.
TEST_F(PainterTest, DisabledToneDesaturatesAndLightens) {
  auto source = Image::Create(1, 1, Color::FromArgb(255, 255, 0, 0));
  auto image = Image::Create(1, 1, Color::Transparent());
  Painter(*image).DrawImage(*source, {0, 0, 1, 1}, Kelmo::detail::ImageTone::Disabled);
  const Color grey = image->GetPixel(0, 0);
  EXPECT_EQ(grey.A, 255);
  EXPECT_EQ(grey.R, grey.G);
  EXPECT_EQ(grey.G, grey.B);
  EXPECT_GT(grey.R, 128);
  EXPECT_LT(grey.R, 255);
}

}  // namespace
