// What a person sees of an empty menu window: a dark frame around two pale blue gradients.
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::OrvoMenuForm;
using KelmoTest::Along;
using KelmoTest::Runs;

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

// At every scale the frame is a line round(scale) pixels wide on all four sides, however the
// window's device size rounds.
TEST_F(ShadingTest, TheFrameIsOneLineWideAtEveryScale) {
  OrvoMenuForm form;
  form.SetSize({197, 169});
  form.Show();
  const Color frame = Kelmo::SystemColors::ControlDarkDark();
  const std::pair<double, int> cases[] = {{1, 1}, {1.25, 1}, {1.5, 2}, {1.75, 2}, {2, 2}, {3, 3}};
  for (const auto& [scale, width] : cases) {
    SCOPED_TRACE(scale);
    desktop().SetScale(scale);
    const auto pixels = desktop().Grab(form);
    EXPECT_EQ(Runs(*pixels, frame, Along::MiddleRow), (std::vector{width, width}));
    EXPECT_EQ(Runs(*pixels, frame, Along::MiddleColumn), (std::vector{width, width}));
  }
  desktop().SetScale(1);
}

// The icon column's shading is worked out for each device pixel: between its flat ends no
// colour lasts as many pixels as the scale, where an enlarged picture repeats each colour so.
TEST_F(ShadingTest, TheShadingIsSmoothAtEveryScale) {
  OrvoMenuForm form;
  form.Show();
  for (const double scale : {1.5, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    desktop().SetScale(scale);
    const auto pixels = desktop().Grab(form);
    const int y = pixels->Height() / 2;
    const int first = static_cast<int>(std::lround(scale));
    const int width = static_cast<int>(std::lround(29 * scale)) - first;
    int run = 1;
    for (int x = first + width / 6 + 1; x < first + width * 5 / 6 - 1; ++x) {
      EXPECT_GE(pixels->GetPixel(x, y).R, pixels->GetPixel(x - 1, y).R) << x;
      run = pixels->GetPixel(x, y) == pixels->GetPixel(x - 1, y) ? run + 1 : 1;
      EXPECT_LT(run, scale) << x;
    }
  }
  desktop().SetScale(1);
}

}  // namespace
