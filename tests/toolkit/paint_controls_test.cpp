// How widgets look when grabbed: borders, backgrounds, transparency, images, greyed labels,
// stacking order, and the composed screen.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::BorderStyle;
using Kelmo::Color;
using Kelmo::Image;
using Kelmo::Label;
using Kelmo::Panel;
using Kelmo::Rectangle;
using KelmoTest::InkBounds;
using KelmoTest::ToString;
namespace SystemColors = Kelmo::SystemColors;

const Color RED = Color::FromRgb(255, 0, 0);
const Color GREEN = Color::FromRgb(0, 255, 0);
const Color BLUE = Color::FromRgb(0, 0, 255);

class PaintControlsTest : public KelmoTest::KelmoTest {};

std::string At(const Image& image, int x, int y) { return ToString(image.GetPixel(x, y)); }

std::set<std::string> ColoursIn(const Image& image, Rectangle area) {
  std::set<std::string> colours;
  for (int y = area.Y; y < area.Bottom(); ++y)
    for (int x = area.X; x < area.Right(); ++x) colours.insert(At(image, x, y));
  return colours;
}

// The pale blue 3 x 3 gradient of a menu's text column.
std::shared_ptr<Image> Gradient() {
  auto image = Image::Create(3, 3);
  for (int y = 0; y < 3; ++y) {
    image->SetPixel(0, y, Color::FromRgb(0xDF, 0xEF, 0xFF));
    image->SetPixel(1, y, Color::FromRgb(0xC1, 0xE0, 0xFF));
    image->SetPixel(2, y, Color::FromRgb(0xA6, 0xD2, 0xFF));
  }
  return image;
}

// A 10 x 8 sunken label: a dark outer and darker inner line along the top and left, a white
// outer and light inner line along the bottom and right, and the back colour inside.
TEST_F(PaintControlsTest, Fixed3DBorderIsSunken) {
  Label label;
  label.SetSize({10, 8});
  label.SetBackColor(RED);
  label.SetBorderStyle(BorderStyle::Fixed3D);
  auto image = desktop().Grab(label);
  ASSERT_TRUE(image);
  EXPECT_EQ(At(*image, 5, 0), ToString(SystemColors::ControlDark()));
  EXPECT_EQ(At(*image, 0, 4), ToString(SystemColors::ControlDark()));
  EXPECT_EQ(At(*image, 5, 1), ToString(SystemColors::ControlDarkDark()));
  EXPECT_EQ(At(*image, 1, 4), ToString(SystemColors::ControlDarkDark()));
  EXPECT_EQ(At(*image, 5, 7), ToString(SystemColors::ControlLightLight()));
  EXPECT_EQ(At(*image, 9, 4), ToString(SystemColors::ControlLightLight()));
  EXPECT_EQ(At(*image, 5, 6), ToString(SystemColors::ControlLight()));
  EXPECT_EQ(At(*image, 8, 4), ToString(SystemColors::ControlLight()));
  EXPECT_EQ(ColoursIn(*image, {2, 2, 6, 4}), std::set<std::string>{ToString(RED)});
}

// A 2-pixel-high sunken label, as a separator is drawn: one dark line above one white line.
TEST_F(PaintControlsTest, TwoPixelHighFixed3DLabelIsADarkLineOverAWhiteLine) {
  Label line;
  line.SetBorderStyle(BorderStyle::Fixed3D);
  line.SetSize({40, 2});
  auto image = desktop().Grab(line);
  ASSERT_EQ(image->Size(), (Kelmo::Size{40, 2}));
  EXPECT_EQ(ColoursIn(*image, {0, 0, 39, 1}),
            std::set<std::string>{ToString(SystemColors::ControlDark())});
  EXPECT_EQ(ColoursIn(*image, {0, 1, 40, 1}),
            std::set<std::string>{ToString(SystemColors::ControlLightLight())});
}

// A FixedSingle label has a one-pixel frame in the window-frame colour around its back colour.
TEST_F(PaintControlsTest, FixedSingleBorderIsOnePixelFrame) {
  Label label;
  label.SetSize({6, 5});
  label.SetBackColor(GREEN);
  label.SetBorderStyle(BorderStyle::FixedSingle);
  auto image = desktop().Grab(label);
  const std::string frame = ToString(SystemColors::WindowFrame());
  for (const Rectangle edge :
       {Rectangle{0, 0, 6, 1}, Rectangle{0, 4, 6, 1}, Rectangle{0, 0, 1, 5}, Rectangle{5, 0, 1, 5}})
    EXPECT_EQ(ColoursIn(*image, edge), std::set<std::string>{frame});
  EXPECT_EQ(ColoursIn(*image, {1, 1, 4, 3}), std::set<std::string>{ToString(GREEN)});
}

// A panel stretches the gradient over itself; a transparent label on it shows exactly the
// gradient pixels behind it, and a half-transparent red label tints them.
TEST_F(PaintControlsTest, TransparentLabelShowsItsPanelsBackgroundImage) {
  Kelmo::Form window;
  window.SetSize({80, 40});
  Panel panel;
  panel.SetSize({80, 40});
  panel.SetBackColor(Color::Transparent());
  panel.SetBackgroundImage(Gradient());
  panel.SetBackgroundImageLayout(Kelmo::ImageLayout::Stretch);
  window.Controls().Add(&panel);
  Label clear;
  clear.SetBackColor(Color::Transparent());
  clear.SetBounds({10, 5, 30, 12});
  Label tinted;
  tinted.SetBackColor(Color::FromArgb(128, 255, 0, 0));
  tinted.SetBounds({45, 5, 30, 12});
  panel.Controls().Add(&clear);
  panel.Controls().Add(&tinted);

  auto behind = desktop().Grab(panel);
  EXPECT_EQ(At(*behind, 0, 0), ToString(Color::FromRgb(0xDF, 0xEF, 0xFF)));
  EXPECT_EQ(At(*behind, 79, 39), ToString(Color::FromRgb(0xA6, 0xD2, 0xFF)));
  auto label_image = desktop().Grab(clear);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(At(*label_image, x, y), At(*behind, 10 + x, 5 + y));
  auto tinted_image = desktop().Grab(tinted);
  // The gradient is the same on every row, so the panel below the label shows what lies behind it.
  const Color under = behind->GetPixel(45, 30);
  const Color over = tinted_image->GetPixel(0, 0);
  EXPECT_NEAR(over.R, (255 + under.R) / 2, 1);
  EXPECT_NEAR(over.G, under.G / 2, 1);
  EXPECT_NEAR(over.B, under.B / 2, 1);
}

// A 10 x 10 label showing image 1 of a list drawn at 4 x 4: the 2 x 2 image, scaled up, sits in
// the middle of the label, and the same label with a 2-pixel border centres it in its client area.
TEST_F(PaintControlsTest, LabelImageIsScaledToTheListSizeAndCentred) {
  auto list = std::make_shared<Kelmo::ImageList>();
  list->SetImageSize({4, 4});
  list->Add(Image::Create(1, 1, GREEN));
  list->Add(Image::Create(2, 2, BLUE));
  Label label;
  label.SetSize({10, 10});
  label.SetBackColor(RED);
  label.SetImageList(list);
  label.SetImageIndex(1);
  auto image = desktop().Grab(label);
  EXPECT_EQ(InkBounds(*image, RED), (Rectangle{3, 3, 4, 4}));
  EXPECT_EQ(ColoursIn(*image, {3, 3, 4, 4}), std::set<std::string>{ToString(BLUE)});

  label.SetSize({15, 15});
  label.SetBorderStyle(BorderStyle::Fixed3D);
  image = desktop().Grab(label);
  EXPECT_EQ(ColoursIn(*image, {5, 5, 4, 4}), std::set<std::string>{ToString(BLUE)});
  EXPECT_EQ(ColoursIn(*image, {2, 2, 11, 3}), std::set<std::string>{ToString(RED)});
  EXPECT_EQ(ColoursIn(*image, {2, 9, 11, 4}), std::set<std::string>{ToString(RED)});

  // An index past the end of the list draws nothing.
  label.SetImageIndex(7);
  image = desktop().Grab(label);
  EXPECT_EQ(ColoursIn(*image, {2, 2, 11, 11}), std::set<std::string>{ToString(RED)});
}

// A label with red text and a red icon, enabled and then inside a disabled panel: greyed, its
// text is GrayText and its icon a light grey, with no red left anywhere.
TEST_F(PaintControlsTest, LabelDisabledInItsTreeIsDrawnGreyed) {
  auto list = std::make_shared<Kelmo::ImageList>();
  list->SetImageSize({4, 4});
  list->Add(Image::Create(4, 4, RED));
  Panel panel;
  panel.SetSize({60, 20});
  panel.SetBackColor(SystemColors::ControlLightLight());
  Label label;
  label.SetBounds({0, 0, 60, 20});
  label.SetText("MM");
  label.SetForeColor(RED);
  label.SetTextAlign(Kelmo::ContentAlignment::MiddleLeft);
  label.SetImageList(list);
  label.SetImageIndex(0);
  panel.Controls().Add(&label);

  const Rectangle text_area{0, 0, 10, 20};
  const Rectangle icon_area{28, 8, 4, 4};
  const std::string white = ToString(SystemColors::ControlLightLight());
  auto enabled = desktop().Grab(label);
  EXPECT_EQ(ColoursIn(*enabled, text_area), (std::set<std::string>{white, ToString(RED)}));
  EXPECT_EQ(ColoursIn(*enabled, icon_area), std::set<std::string>{ToString(RED)});

  panel.SetEnabled(false);
  auto greyed = desktop().Grab(label);
  EXPECT_EQ(ColoursIn(*greyed, text_area),
            (std::set<std::string>{white, ToString(SystemColors::GrayText())}));
  const Color icon = greyed->GetPixel(29, 9);
  EXPECT_EQ(ColoursIn(*greyed, icon_area), std::set<std::string>{ToString(icon)});
  EXPECT_EQ(icon.R, icon.G);
  EXPECT_EQ(icon.G, icon.B);
  EXPECT_GT(icon.R, 128) << "lightened";
}

// Three children of a white panel: the first added is on top of the second where they overlap,
// a hidden one is not drawn, and a child reaching past the panel's edge is cut there.
TEST_F(PaintControlsTest, FirstChildIsOnTopHiddenChildrenAreSkippedAndEdgesClip) {
  Kelmo::Form window;
  window.SetSize({40, 30});
  window.SetBackColor(GREEN);
  Panel panel;
  panel.SetBounds({0, 0, 20, 20});
  panel.SetBackColor(SystemColors::ControlLightLight());
  window.Controls().Add(&panel);
  Label front, back, hidden;
  front.SetBounds({0, 0, 10, 10});
  front.SetBackColor(RED);
  back.SetBounds({5, 5, 30, 10});
  back.SetBackColor(BLUE);
  hidden.SetBounds({0, 15, 5, 5});
  hidden.SetBackColor(RED);
  hidden.SetVisible(false);
  panel.Controls().Add(&front);
  panel.Controls().Add(&back);
  panel.Controls().Add(&hidden);

  auto image = desktop().Grab(window);
  EXPECT_EQ(At(*image, 7, 7), ToString(RED));
  EXPECT_EQ(At(*image, 12, 7), ToString(BLUE));
  EXPECT_EQ(At(*image, 19, 12), ToString(BLUE));
  EXPECT_EQ(At(*image, 20, 12), ToString(GREEN)) << "cut at the panel's edge";
  EXPECT_EQ(At(*image, 2, 17), ToString(SystemColors::ControlLightLight()));

  // Grabbing the child that reaches past the panel shows, there, what a person sees.
  auto back_image = desktop().Grab(back);
  EXPECT_EQ(back_image->Size(), (Kelmo::Size{30, 10}));
  EXPECT_EQ(At(*back_image, 0, 0), ToString(RED));
  EXPECT_EQ(At(*back_image, 10, 0), ToString(BLUE));
  EXPECT_EQ(At(*back_image, 20, 0), ToString(GREEN));
}

// A label inside a bordered label's client area is placed inside the border.
TEST_F(PaintControlsTest, ChildrenArePlacedInTheParentsClientArea) {
  Label outer;
  outer.SetSize({12, 12});
  outer.SetBorderStyle(BorderStyle::FixedSingle);
  outer.SetBackColor(GREEN);
  Label inner;
  inner.SetBounds({0, 0, 3, 3});
  inner.SetBackColor(BLUE);
  outer.Controls().Add(&inner);
  auto image = desktop().Grab(outer);
  EXPECT_EQ(ColoursIn(*image, {1, 1, 3, 3}), std::set<std::string>{ToString(BLUE)});
  EXPECT_EQ(At(*image, 0, 0), ToString(Kelmo::SystemColors::WindowFrame()));
  EXPECT_EQ(At(*image, 4, 2), ToString(GREEN));
  EXPECT_EQ(At(*image, 2, 4), ToString(GREEN));
}

// The screen is the desktop colour with the visible windows on it at their places, the most
// recently shown in front; hidden windows do not appear.
TEST_F(PaintControlsTest, GrabScreenComposesVisibleWindowsBackToFront) {
  desktop().SetPrimaryScreenBounds({0, 0, 100, 80});
  Kelmo::Form back, front, hidden;
  back.SetBounds({10, 10, 40, 30});
  back.SetBackColor(RED);
  front.SetBounds({30, 20, 40, 30});
  front.SetBackColor(BLUE);
  hidden.SetBounds({0, 0, 100, 80});
  hidden.SetBackColor(GREEN);
  back.Show();
  front.Show();
  auto screen = desktop().GrabScreen();
  ASSERT_EQ(screen->Size(), (Kelmo::Size{100, 80}));
  EXPECT_EQ(At(*screen, 5, 5), ToString(SystemColors::Desktop()));
  EXPECT_EQ(At(*screen, 15, 15), ToString(RED));
  EXPECT_EQ(At(*screen, 35, 25), ToString(BLUE));
  EXPECT_EQ(At(*screen, 69, 49), ToString(BLUE));
  EXPECT_EQ(At(*screen, 70, 50), ToString(SystemColors::Desktop()));

  back.Show();  // brought to the front
  screen = desktop().GrabScreen();
  EXPECT_EQ(At(*screen, 35, 25), ToString(RED));
}

}  // namespace
