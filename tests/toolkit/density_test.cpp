// Pixel density: layout pixels stay put while surfaces, grabs and the screen grab get
// round(size * scale) device pixels, with text, images and lines drawn for those pixels.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "support/reference_painter.hpp"

namespace {

using Kelmo::BorderStyle;
using Kelmo::Color;
using Kelmo::Form;
using Kelmo::Image;
using Kelmo::Label;
using Kelmo::Panel;
using Kelmo::Rectangle;
using KelmoTest::Along;
using KelmoTest::Runs;

const Color WHITE = Color::FromRgb(255, 255, 255);
const Color RED = Color::FromRgb(220, 0, 0);
const Color BLUE = Color::FromRgb(0, 0, 220);

class DensityTest : public KelmoTest::KelmoTest {
 protected:
  void TearDown() override {
    desktop().SetScale(1);
    KelmoTest::TearDown();
  }
};

TEST_F(DensityTest, SetScaleTakesOneToFourAndRefusesTheRest) {
  Form form;
  form.SetSize({30, 20});
  form.Show();
  for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0, 4.0}) {
    desktop().SetScale(scale);
    EXPECT_EQ(desktop().Scale(), scale);
  }
  EXPECT_TRUE(Diagnostics().empty());

  desktop().SetScale(1.5);
  for (const double scale : {0.0, 0.5, 0.999, 4.01, -2.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
    const std::size_t before = Diagnostics().size();
    desktop().SetScale(scale);
    EXPECT_EQ(Diagnostics().size(), before + 1) << scale;
    EXPECT_TRUE(Diagnosed("SetScale")) << scale;
    EXPECT_EQ(desktop().Scale(), 1.5) << scale;
  }
  EXPECT_EQ(desktop().Grab(form)->Size(), (Kelmo::Size{45, 30})) << "nothing changed";
}

// Sizes in layout pixels do not move; everything made of pixels has round(size * scale) of them.
TEST_F(DensityTest, GrabsAndFramesCarryScaledDevicePixels) {
  Form form;
  form.SetBounds({100, 50, 197, 168});
  Label label;
  label.SetBounds({10, 10, 29, 21});
  form.Controls().Add(&label);
  form.Show();
  struct Case {
    double scale;
    Kelmo::Size window, label, screen;
  };
  const Case cases[] = {
      {1, {197, 168}, {29, 21}, {1024, 768}},
      {1.25, {246, 210}, {36, 26}, {1280, 960}},
      {1.5, {296, 252}, {44, 32}, {1536, 1152}},
      {2, {394, 336}, {58, 42}, {2048, 1536}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    desktop().SetScale(c.scale);
    EXPECT_EQ(desktop().Grab(form)->Size(), c.window);
    EXPECT_EQ(desktop().Grab(label)->Size(), c.label);
    EXPECT_EQ(desktop().GrabScreen()->Size(), c.screen);
    EXPECT_EQ(desktop().RenderWindow(form).pixels->Size(), c.window);
    EXPECT_EQ(label.Bounds(), (Rectangle{10, 10, 29, 21}));
    EXPECT_EQ(label.PointToScreen({0, 0}), (Kelmo::Point{110, 60}));
  }
}

// A label's single border is a line: round(scale) pixels on every side, halves rounding up.
TEST_F(DensityTest, OnePixelLinesAreRoundOfTheScaleThick) {
  Form form;
  form.SetSize({60, 40});
  form.SetBackColor(WHITE);
  Label label;
  label.SetBounds({7, 5, 41, 23});
  label.SetBackColor(WHITE);
  label.SetBorderStyle(BorderStyle::FixedSingle);
  form.Controls().Add(&label);
  form.Show();
  const Color line = Kelmo::SystemColors::WindowFrame();
  const std::pair<double, int> cases[] = {{1, 1},    {1.25, 1}, {1.4, 1}, {1.5, 2},
                                          {1.75, 2}, {2, 2},    {2.5, 3}, {3, 3}};
  for (const auto& [scale, thickness] : cases) {
    SCOPED_TRACE(scale);
    desktop().SetScale(scale);
    const auto grab = desktop().Grab(form);
    EXPECT_EQ(Runs(*grab, line, Along::MiddleRow), (std::vector{thickness, thickness}))
        << "left and right";
    EXPECT_EQ(Runs(*grab, line, Along::MiddleColumn), (std::vector{thickness, thickness}))
        << "top and bottom";
  }
}

// At a whole scale every layout pixel is a square of device pixels, so a picture of flat colours
// and borders is the picture at scale 1 with each pixel enlarged: frames from padding, sunken and
// single borders, children cut by their parent, opaque children over their parent, a hidden one.
TEST_F(DensityTest, AtAWholeScaleFlatPicturesAreTheirPixelsEnlarged) {
  Form form;
  form.SetSize({61, 47});
  Panel back;
  back.SetDock(Kelmo::DockStyle::Fill);
  back.SetPadding({1, 1, 1, 1});
  back.SetBackColor(Kelmo::SystemColors::ControlDarkDark());
  Panel inside;
  inside.SetDock(Kelmo::DockStyle::Fill);
  inside.SetBackColor(Color::FromArgb(160, 0, 120, 0));
  back.Controls().Add(&inside);
  form.Controls().Add(&back);
  Label sunken, single, opaque, cut, hidden, separator;
  sunken.SetBounds({3, 4, 20, 9});
  sunken.SetBorderStyle(BorderStyle::Fixed3D);
  single.SetBounds({25, 3, 13, 17});
  single.SetBorderStyle(BorderStyle::FixedSingle);
  single.SetBackColor(Color::FromArgb(128, 200, 0, 0));
  opaque.SetBounds({9, 11, 15, 12});
  opaque.SetBackColor(BLUE);
  cut.SetBounds({50, 30, 20, 20});
  cut.SetBackColor(RED);
  hidden.SetBounds({0, 0, 59, 45});
  hidden.SetBackColor(WHITE);
  hidden.SetVisible(false);
  separator.SetBounds({4, 26, 40, 2});
  separator.SetBorderStyle(BorderStyle::Fixed3D);
  for (Label* label : {&opaque, &sunken, &single, &cut, &hidden, &separator}) {
    label->SetText("");
    inside.Controls().Add(label);
  }
  form.Show();

  const auto small = desktop().Grab(form);
  for (const int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    desktop().SetScale(scale);
    auto enlarged = Image::Create(small->Width() * scale, small->Height() * scale);
    for (int y = 0; y < enlarged->Height(); ++y)
      for (int x = 0; x < enlarged->Width(); ++x)
        enlarged->SetPixel(x, y, small->GetPixel(x / scale, y / scale));
    EXPECT_TRUE(::KelmoTest::SamePixels(*desktop().Grab(form), *enlarged));
  }
}

// The number of rows of `image` that hold some pixel other than `background`.
int InkHeight(const Image& image, Color background) {
  return KelmoTest::InkBounds(image, background).Height;
}

// Text is laid out and rasterised again for the device pixels: the built-in bitmap face grows
// with its pixels kept solid, and a scalable face is drawn at the larger size, not enlarged.
TEST_F(DensityTest, TextIsDrawnAtTheScaledSize) {
  Form form;
  form.SetSize({80, 30});
  form.SetBackColor(WHITE);
  Label label;
  label.SetBounds({2, 2, 70, 24});
  label.SetText("Help");
  form.Controls().Add(&label);
  form.Show();
  // The built-in 5 x 7 pattern: 7 rows, then each row one or two device rows, then two.
  const std::pair<double, std::pair<int, int>> built_in[] = {
      {1, {7, 7}}, {1.5, {10, 11}}, {2, {14, 14}}};
  for (const auto& [scale, height] : built_in) {
    desktop().SetScale(scale);
    const int ink = InkHeight(*desktop().Grab(label), WHITE);
    EXPECT_GE(ink, height.first) << scale;
    EXPECT_LE(ink, height.second) << scale;
  }

  Kelmo::Font::SetDefault(nullptr);
  label.SetFont(Kelmo::Font::Default());
  desktop().SetScale(1);
  const int small = InkHeight(*desktop().Grab(label), WHITE);
  desktop().SetScale(2);
  const auto large = desktop().Grab(label);
  EXPECT_NEAR(InkHeight(*large, WHITE), 2 * small, 2);
  // An enlarged bitmap would be made of uniform 2 x 2 squares; glyphs made at 22 px are not.
  int mixed_squares = 0;
  for (int y = 0; y + 1 < large->Height(); y += 2)
    for (int x = 0; x + 1 < large->Width(); x += 2) {
      const Color c = large->GetPixel(x, y);
      mixed_squares += c != large->GetPixel(x + 1, y) || c != large->GetPixel(x, y + 1) ||
                       c != large->GetPixel(x + 1, y + 1);
    }
  EXPECT_GT(mixed_squares, 10);
}

// An image list of 16 x 16 given a 32 x 32 image: at scale 2 the icon is the image itself, pixel
// for pixel; at scale 1 its one-pixel checks blend into one colour, which proves the test can
// tell a drawn icon from the source.
TEST_F(DensityTest, AnIconFromALargerSourceIsItsOwnPixelsAtTwice) {
  auto checks = Image::Create(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) checks->SetPixel(x, y, (x + y) % 2 ? RED : BLUE);
  auto list = std::make_shared<Kelmo::ImageList>();
  list->Add(checks);
  Form form;
  form.SetSize({40, 30});
  Label icon;
  icon.SetBounds({0, 0, 28, 20});
  icon.SetImageList(list);
  icon.SetImageIndex(0);
  form.Controls().Add(&icon);
  form.Show();

  const auto at_one = desktop().Grab(icon);
  const Color blended = at_one->GetPixel(6 + 8, 2 + 8);
  EXPECT_NE(blended, RED);
  EXPECT_NE(blended, BLUE);

  desktop().SetScale(2);
  const auto at_two = desktop().Grab(icon);
  auto drawn = Image::Create(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) drawn->SetPixel(x, y, at_two->GetPixel(12 + x, 4 + y));
  EXPECT_TRUE(::KelmoTest::SamePixels(*drawn, *checks));
}

// A window painted at one scale is painted whole at the next, at once, and comes back the same.
TEST_F(DensityTest, ANewScaleRepaintsEveryWindowWhole) {
  Form first, second;
  first.SetBounds({0, 0, 50, 40});
  second.SetBounds({60, 0, 31, 21});
  Label label;
  label.SetBounds({3, 3, 30, 14});
  label.SetText("Ab");
  label.SetBorderStyle(BorderStyle::Fixed3D);
  first.Controls().Add(&label);
  for (Form* form : {&first, &second}) {
    form->Show();
    desktop().RenderWindow(*form);
    EXPECT_TRUE(desktop().RenderWindow(*form).damage.IsEmpty());
  }
  const std::vector<Color> before = desktop().Grab(first)->Pixels();

  desktop().SetScale(1.5);
  EXPECT_EQ(desktop().RenderWindow(first).damage, (Rectangle{0, 0, 75, 60}));
  EXPECT_EQ(desktop().RenderWindow(second).damage, (Rectangle{0, 0, 47, 32}));
  desktop().SetScale(1);
  EXPECT_EQ(desktop().RenderWindow(first).damage, (Rectangle{0, 0, 50, 40}));
  EXPECT_TRUE(desktop().Grab(first)->Pixels() == before);
}

}  // namespace
