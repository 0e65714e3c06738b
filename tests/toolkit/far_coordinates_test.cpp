// Coordinates at the ends of int's range: rectangles, mapping, routing, docking and painting
// keep working there instead of overflowing (the sanitizers catch any overflow in these tests).
#include <climits>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "toolkit/event_log.hpp"

namespace {

using Kelmo::Point;
using Kelmo::Rectangle;

class FarCoordinatesTest : public KelmoTest::KelmoTest {};

TEST_F(FarCoordinatesTest, RectangleEdgesStopAtTheEndsOfTheRange) {
  const Rectangle far_right{INT_MAX - 5, INT_MIN, 100, 10};
  EXPECT_EQ(far_right.Right(), INT_MAX);
  EXPECT_EQ(far_right.Bottom(), INT_MIN + 10);
  EXPECT_TRUE(far_right.Contains({INT_MAX - 1, INT_MIN}));
  EXPECT_FALSE(far_right.Contains({INT_MAX - 6, INT_MIN}));
  EXPECT_EQ(far_right.Offset({10, -10}), (Rectangle{INT_MAX, INT_MIN, 100, 10}));
  EXPECT_EQ(far_right.Intersect({INT_MAX - 2, INT_MIN, 50, 50}),
            (Rectangle{INT_MAX - 2, INT_MIN, 2, 10}));
  // Spanning the whole range, the union is as wide as an int allows.
  EXPECT_EQ(far_right.Union({INT_MIN, 0, 10, 10}), (Rectangle{INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
}

// A window whose client area reaches the end of the range, a sunken label in it at (100, 100).
TEST_F(FarCoordinatesTest, MappingAndRoutingWorkAtTheEndOfTheRange) {
  Kelmo::Form form;
  form.SetBounds({INT_MAX - 200, INT_MAX - 200, 400, 400});
  Kelmo::Label label;
  label.SetBounds({100, 100, 60, 20});
  label.SetBorderStyle(Kelmo::BorderStyle::Fixed3D);
  form.Controls().Add(&label);
  form.Show();
  ::KelmoTest::EventLog log;
  log.Watch(label, "L");

  EXPECT_EQ(label.PointToScreen({0, 0}), (Point{INT_MAX - 98, INT_MAX - 98}));
  EXPECT_EQ(label.PointToScreen({INT_MAX, 5}), (Point{INT_MAX, INT_MAX - 93}));
  EXPECT_EQ(label.PointToClient({INT_MIN, INT_MAX - 90}), (Point{INT_MIN, 8}));

  desktop().MovePointer({INT_MAX - 90, INT_MAX - 90});
  EXPECT_EQ(desktop().Hovered(), &label);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"Enter L", "Move L 8,8"}));

  // Far out to the left and top as well.
  form.SetLocation({INT_MIN, INT_MIN});
  EXPECT_EQ(label.PointToScreen({-5, 0}), (Point{INT_MIN + 97, INT_MIN + 102}));
  desktop().MovePointer({INT_MIN + 110, INT_MIN + 110});
  EXPECT_EQ(log.Take(), std::vector<std::string>{"Move L 8,8"});
}

TEST_F(FarCoordinatesTest, DockingUnderAHugePaddingLeavesNothingToFill) {
  Kelmo::Panel panel;
  panel.SetBounds({0, 0, 100, 100});
  Kelmo::Panel left, fill;
  left.SetDock(Kelmo::DockStyle::Left);
  left.SetWidth(30);
  fill.SetDock(Kelmo::DockStyle::Fill);
  panel.Controls().Add(&fill);
  panel.Controls().Add(&left);
  panel.SetPadding({INT_MAX, 0, INT_MAX, 0});
  EXPECT_EQ(left.Bounds(), (Rectangle{INT_MAX, 0, 30, 100}));
  EXPECT_EQ(fill.Bounds(), (Rectangle{INT_MAX, 0, 0, 100}));
}

// The screen starts left of and above the origin while windows sit at the far end of the range:
// nothing of them shows, and the parts of the screen they do not cover keep the desktop colour,
// at scale 1 and at a scale that multiplies every far coordinate.
TEST_F(FarCoordinatesTest, GrabbingScreensAndWidgetsAtTheEndOfTheRange) {
  Kelmo::Form far;
  far.SetBounds({INT_MAX - 5, INT_MAX - 5, 50, 50});
  Kelmo::Label label;
  label.SetBounds({INT_MAX - 3, 0, 20, 10});
  label.SetBackColor(Kelmo::Color::FromRgb(200, 0, 0));
  label.SetBorderStyle(Kelmo::BorderStyle::Fixed3D);
  far.Controls().Add(&label);
  far.Show();
  Kelmo::Form near;
  near.SetBounds({0, 0, 10, 10});
  near.SetBackColor(Kelmo::Color::FromRgb(0, 0, 200));
  near.Show();

  for (const auto& [scale, near_on_screen] :
       {std::pair{1.0, Rectangle{10, 10, 10, 10}}, std::pair{1.5, Rectangle{15, 15, 15, 15}}}) {
    SCOPED_TRACE(scale);
    desktop().SetScale(scale);
    desktop().SetPrimaryScreenBounds({-10, -10, 40, 30});
    const auto screen = desktop().GrabScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(::KelmoTest::InkBounds(*screen, Kelmo::SystemColors::Desktop()), near_on_screen);
    const auto grab = desktop().Grab(label);
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->GetPixel(0, 0), Kelmo::Color::Transparent());

    desktop().SetPrimaryScreenBounds({INT_MIN, INT_MIN, 16, 16});
    EXPECT_NE(desktop().GrabScreen(), nullptr);
  }
  desktop().SetScale(1);
}

}  // namespace
