// What a person sees of an empty menu window: a dark frame around two pale blue gradients.
#include <cstdlib>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::OrvoMenuForm;

class ShadingTest : public KelmoTest::KelmoTest {};

// Stretching blends neighbouring pixels, so colours are compared with a small tolerance.
::testing::AssertionResult Near(Color actual, Color expected) {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
  if (close(actual.R, expected.R) && close(actual.G, expected.G) && close(actual.B, expected.B) &&
      actual.A == 255)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << KelmoTest::ToString(actual) << " is not near " << KelmoTest::ToString(expected);
}

// The window is 196 x 168: a 1-pixel frame, the icon column at x 1..28 getting lighter to the
// right, and the text column at x 29..194 getting darker to the right, alike on every row.
TEST_F(ShadingTest, TheDefaultWindowShowsAFrameAndTwoOpposedGradients) {
  OrvoMenuForm form;
  form.SetLocation({50, 50});
  form.Show();
  const auto pixels = desktop().Grab(form);
  ASSERT_EQ(pixels->Width(), 196);
  ASSERT_EQ(pixels->Height(), 168);

  const Color frame = Kelmo::SystemColors::ControlDarkDark();
  for (const auto& [x, y] : {std::pair{0, 0}, {195, 0}, {0, 167}, {195, 167}, {100, 0}, {0, 84}})
    EXPECT_EQ(pixels->GetPixel(x, y), frame) << x << "," << y;

  const Color light = Color::FromRgb(0xDF, 0xEF, 0xFF);
  const Color dark = Color::FromRgb(0xA6, 0xD2, 0xFF);
  for (int y : {1, 84, 166}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(Near(pixels->GetPixel(1, y), dark));
    EXPECT_TRUE(Near(pixels->GetPixel(28, y), light));
    EXPECT_TRUE(Near(pixels->GetPixel(29, y), light));
    EXPECT_TRUE(Near(pixels->GetPixel(194, y), dark));
    for (int x = 2; x <= 28; ++x) EXPECT_GE(pixels->GetPixel(x, y).R, pixels->GetPixel(x - 1, y).R);
    for (int x = 30; x <= 194; ++x)
      EXPECT_LE(pixels->GetPixel(x, y).R, pixels->GetPixel(x - 1, y).R);
  }
  EXPECT_TRUE(Near(pixels->GetPixel(111, 84), Color::FromRgb(0xC1, 0xE0, 0xFF)))
      << "the middle of the text column takes the middle colour";
}

TEST_F(ShadingTest, BackgroundsGivenTogetherReplaceTheShading) {
  OrvoMenuForm form;
  form.SetBackground(
      Kelmo::Image::Create(3, 3, Color::FromRgb(200, 0, 0)), Kelmo::ImageLayout::Stretch,
      Kelmo::Image::Create(3, 3, Color::FromRgb(0, 0, 200)), Kelmo::ImageLayout::Tile);
  form.Show();
  const auto pixels = desktop().Grab(form);
  EXPECT_EQ(pixels->GetPixel(14, 84), Color::FromRgb(200, 0, 0));
  EXPECT_EQ(pixels->GetPixel(120, 84), Color::FromRgb(0, 0, 200));
  EXPECT_EQ(pixels->GetPixel(0, 84), Kelmo::SystemColors::ControlDarkDark());
}

}  // namespace
