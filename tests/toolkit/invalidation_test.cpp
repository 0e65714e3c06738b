// Every change to what a widget looks like reaches the screen: a window is grabbed once, a
// property is changed, and the second grab must show the change (a setter that forgot to mark
// its area for repainting leaves the old pixels in place).
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Rectangle;

const Color WHITE = Color::FromRgb(255, 255, 255);
const Color RED = Color::FromRgb(255, 0, 0);
const Color BLUE = Color::FromRgb(0, 0, 255);
const Color GREEN = Color::FromRgb(0, 255, 0);

// Scans the half-open area [X, Right) x [Y, Bottom) and returns false for an empty area. The cases
// below mostly probe a single 1 x 1 pixel.
bool AnyPixel(const Kelmo::Image& image, Rectangle area, Color c) {
  for (int y = area.Y; y < area.Bottom(); ++y)
    for (int x = area.X; x < area.Right(); ++x)
      if (image.GetPixel(x, y) == c) return true;
  return false;
}

// A white window at (0, 0), 100 x 60, with a red label at (10, 10), 30 x 20, reading "H" in
// black at its top left; a blue label (60, 30), 10 x 10, waits outside the window, and an image
// list holds one green 16 x 16 image.
struct Scene {
  // The label joins the window before Show. `extra` and `outside` are never put in the window, so
  // cases can add or move controls between them.
  Scene() {
    window.SetBounds({0, 0, 100, 60});
    window.SetBackColor(WHITE);
    label.SetBounds({10, 10, 30, 20});
    label.SetBackColor(RED);
    label.SetText("H");
    window.Controls().Add(&label);
    extra.SetBounds({60, 30, 10, 10});
    extra.SetBackColor(BLUE);
    images->Add(Kelmo::Image::Create(16, 16, GREEN));
    window.Show();
  }
  Kelmo::Form window;
  Kelmo::Label label, extra;
  Kelmo::Panel outside;
  // Held as a shared_ptr because SetImageList is given `s.images` itself.
  std::shared_ptr<Kelmo::ImageList> images = std::make_shared<Kelmo::ImageList>();
};

// `present` says whether `color` must appear in `area` after the change. Before the change the
// opposite must hold.
struct RepaintCase {
  const char* name;
  std::function<void(Scene&)> change;
  // Where to look in the window's pixels, and what must (or must not) be there.
  Rectangle area;
  Color color;
  bool present;
};

// Lets gtest print a failing parameter by its name.
void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }

class RepaintTest : public KelmoTest::KelmoTest,
                    public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(RepaintTest, SecondGrabShowsTheChange) {
  Scene scene;
  const RepaintCase& c = GetParam();
  // Checking the opposite before the change means a probe that already shows the expected picture
  // cannot pass without the setter repainting anything. Each run builds a fresh Scene.
  ASSERT_EQ(AnyPixel(*desktop().Grab(scene.window), c.area, c.color), !c.present)
      << "the probe must tell the picture before the change from the one after";
  c.change(scene);
  EXPECT_EQ(AnyPixel(*desktop().Grab(scene.window), c.area, c.color), c.present);
}

// Test names come from each case's name, so every name must be unique and a valid identifier. The
// label covers 10..40 x 10..30, so probes (15, 25), (25, 20) and (20, 20) lie inside it.
// Auto-sizing to 5 x 13 for "H" leaves (20, 20) uncovered. Removing the label or adding it to
// `outside` must repaint its old area white. Adding `extra` must paint 60..70 x 30..40, including
// the probe at (65, 35).
INSTANTIATE_TEST_SUITE_P(
    Setters, RepaintTest,
    ::testing::Values(
        RepaintCase{
            "BackColor", [](Scene& s) { s.label.SetBackColor(BLUE); }, {15, 25, 1, 1}, BLUE, true},
        RepaintCase{"WindowBackColor",
                    [](Scene& s) { s.window.SetBackColor(BLUE); },
                    {5, 5, 1, 1},
                    BLUE,
                    true},
        RepaintCase{"ForeColor",
                    [](Scene& s) { s.label.SetForeColor(BLUE); },
                    {10, 10, 30, 20},
                    BLUE,
                    true},
        RepaintCase{"Text",
                    [](Scene& s) { s.label.SetText(""); },
                    {10, 10, 30, 20},
                    Kelmo::SystemColors::ControlText(),
                    false},
        RepaintCase{"Disabled",
                    [](Scene& s) { s.label.SetEnabled(false); },
                    {10, 10, 30, 20},
                    Kelmo::SystemColors::GrayText(),
                    true},
        RepaintCase{"BackgroundImage",
                    [](Scene& s) { s.label.SetBackgroundImage(Kelmo::Image::Create(1, 1, BLUE)); },
                    {15, 25, 1, 1},
                    BLUE,
                    true},
        RepaintCase{"ImageIndex",
                    [](Scene& s) {
                      // The list is set before the index here. The next case sets the index first,
                      // so each setter must repaint when it is the one that completes the image.
                      s.label.SetImageList(s.images);
                      s.label.SetImageIndex(0);
                    },
                    {25, 20, 1, 1},
                    GREEN,
                    true},
        RepaintCase{"ImageList",
                    [](Scene& s) {
                      s.label.SetImageIndex(0);
                      s.label.SetImageList(s.images);
                    },
                    {25, 20, 1, 1},
                    GREEN,
                    true},
        RepaintCase{"Border",
                    [](Scene& s) { s.label.SetBorderStyle(Kelmo::BorderStyle::FixedSingle); },
                    {10, 10, 1, 1},
                    Kelmo::SystemColors::WindowFrame(),
                    true},
        RepaintCase{
            "Hidden", [](Scene& s) { s.label.SetVisible(false); }, {15, 25, 1, 1}, RED, false},
        RepaintCase{"MovedAwayOldArea",
                    [](Scene& s) {
                      // The label moves from 10..40 to 50..80 across. Its old area must lose the
                      // red, which this probe at (15, 25) checks.
                      s.label.SetLocation({50, 10});
                    },
                    {15, 25, 1, 1},
                    RED,
                    false},
        RepaintCase{"MovedAwayNewArea",
                    [](Scene& s) {
                      // The same move, probed at (75, 25), which lies only in the new area, so
                      // both areas must be repainted.
                      s.label.SetLocation({50, 10});
                    },
                    {75, 25, 1, 1},
                    RED,
                    true},
        RepaintCase{"Shrunk",
                    [](Scene& s) {
                      // Now covering only 10..15 x 10..15, the label must leave (20, 20) showing
                      // the window's white.
                      s.label.SetSize({5, 5});
                    },
                    {20, 20, 1, 1},
                    RED,
                    false},
        RepaintCase{"AutoSized",
                    [](Scene& s) { s.label.SetAutoSize(true); },  // 5 x 13 for "H"
                    {20, 20, 1, 1},
                    RED,
                    false},
        RepaintCase{"DockedToFill",
                    [](Scene& s) { s.label.SetDock(Kelmo::DockStyle::Fill); },
                    {5, 5, 1, 1},
                    RED,
                    true},
        RepaintCase{"RemovedFromWindow",
                    [](Scene& s) { s.window.Controls().Remove(&s.label); },
                    {15, 25, 1, 1},
                    RED,
                    false},
        RepaintCase{"MovedToAnotherContainer",
                    [](Scene& s) { s.outside.Controls().Add(&s.label); },
                    {15, 25, 1, 1},
                    RED,
                    false},
        RepaintCase{"AddedToWindow",
                    [](Scene& s) { s.window.Controls().Add(&s.extra); },
                    {65, 35, 1, 1},
                    BLUE,
                    true}),
    [](const ::testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.name); });

}  // namespace
