// Several screens, the wheel's way through the widget tree, and a scrolled container's children.
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "toolkit/control_access.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Point;
using Kelmo::Rectangle;

using ScreensTest = KelmoTest;

TEST_F(ScreensTest, TheFirstScreenIsPrimaryAndBadListsChangeNothing) {
  const std::vector<Rectangle> two{{0, 0, 800, 600}, {-1024, -100, 1024, 768}};
  desktop().SetScreens(two);
  EXPECT_EQ(desktop().Screens(), two);
  EXPECT_EQ(desktop().PrimaryScreenBounds(), two[0]);
  EXPECT_EQ(desktop().ScreenOf({-1, 0}), two[1]);
  EXPECT_EQ(desktop().ScreenOf({5000, 0}), two[0]) << "off every screen: the primary one";

  desktop().SetScreens({});
  desktop().SetScreens({{0, 0, 640, 480}, {640, 0, 0, 480}});
  EXPECT_EQ(desktop().Screens(), two);
  ASSERT_EQ(Diagnostics().size(), 2u);
  EXPECT_TRUE(Diagnosed("SetScreens: the list is empty"));
  EXPECT_TRUE(Diagnosed("SetScreens: screen 1 has no area"));

  desktop().SetPrimaryScreenBounds({10, 20, 300, 200});
  EXPECT_EQ(desktop().Screens(), (std::vector<Rectangle>{{10, 20, 300, 200}}));
}

// A window with a panel holding a label: the wheel goes to the label, then to the panel, then to
// the window, each in its own client coordinates.
class WheelTest : public KelmoTest {
 protected:
  void SetUp() override {
    KelmoTest::SetUp();
    m_window.SetBounds({100, 50, 200, 100});
    m_panel.SetBounds({10, 10, 150, 80});
    m_label.SetBounds({5, 5, 60, 20});
    m_label.SetBorderStyle(Kelmo::BorderStyle::FixedSingle);
    m_panel.Controls().Add(&m_label);
    m_window.Controls().Add(&m_panel);
    for (Kelmo::Control* c :
         {static_cast<Kelmo::Control*>(&m_label), static_cast<Kelmo::Control*>(&m_panel),
          static_cast<Kelmo::Control*>(&m_window)})
      c->MouseWheel += [this, c](Kelmo::Control* sender, const Kelmo::MouseEventArgs& e) {
        EXPECT_EQ(sender, c);
        m_log.push_back(sender->Name() + " " + std::to_string(e.X) + "," + std::to_string(e.Y) +
                        " " + std::to_string(e.Delta));
      };
    m_window.SetName("window");
    m_panel.SetName("panel");
    m_label.SetName("label");
    m_window.Show();
  }
  Kelmo::Form m_window;
  Kelmo::Panel m_panel;
  Kelmo::Label m_label;
  std::vector<std::string> m_log;
};

TEST_F(WheelTest, GoesToTheControlUnderThePointThenToEachAncestor) {
  desktop().Wheel({120, 70}, -2);  // inside the label's border at (1, 1) of its client area
  EXPECT_EQ(m_log, (std::vector<std::string>{"label 4,4 -2", "panel 10,10 -2", "window 20,20 -2"}));

  m_log.clear();
  desktop().Wheel({290, 140}, 1);  // the window only
  desktop().Wheel({120, 70}, 0);   // no notches: nothing
  desktop().Wheel({20, 20}, 1);    // no window there
  EXPECT_EQ(m_log, (std::vector<std::string>{"window 190,90 1"}));
}

TEST_F(WheelTest, AControlDestroyedOnTheWayIsPassedOver) {
  auto doomed = std::make_unique<Kelmo::Panel>();
  doomed->SetBounds({0, 0, 40, 40});
  doomed->SetName("doomed");
  m_label.SetBounds({0, 0, 20, 20});
  m_panel.Controls().Remove(&m_label);
  doomed->Controls().Add(&m_label);
  m_panel.Controls().Add(doomed.get());
  m_label.MouseWheel +=
      [&doomed](Kelmo::Control*, const Kelmo::MouseEventArgs&) { doomed.reset(); };
  desktop().Wheel({122, 72}, 1);
  EXPECT_EQ(m_log, (std::vector<std::string>{"label 11,11 1", "panel 12,12 1", "window 22,22 1"}));
}

// A scroll offset shifts what a container shows of its children, and every mapping follows:
// screen positions, hit testing and pixels.
TEST_F(WheelTest, AScrolledContainerShowsItsChildrenShiftedEverywhere) {
  m_label.SetBorderStyle(Kelmo::BorderStyle::None);
  m_label.SetBackColor(Kelmo::Color::FromRgb(200, 0, 0));
  m_panel.SetBackColor(Kelmo::Color::FromRgb(0, 0, 200));
  m_label.SetBounds({5, 30, 60, 20});
  const Point before = m_label.PointToScreen({0, 0});
  const auto red_before = InkBounds(*desktop().Grab(m_panel), Kelmo::Color::FromRgb(0, 0, 200));

  Kelmo::detail::ControlAccess::SetScrollOffset(m_panel, {0, 25});
  EXPECT_EQ(m_label.PointToScreen({0, 0}), (Point{before.X, before.Y - 25}));
  EXPECT_EQ(desktop().ControlAt({before.X, before.Y - 25}), &m_label);
  EXPECT_EQ(desktop().ControlAt({before.X, before.Y + 19}), &m_panel) << "the label moved up";
  const auto red_after = InkBounds(*desktop().Grab(m_panel), Kelmo::Color::FromRgb(0, 0, 200));
  EXPECT_EQ(red_before, (Rectangle{5, 30, 60, 20}));
  EXPECT_EQ(red_after, (Rectangle{5, 5, 60, 20}));
}

}  // namespace
}  // namespace KelmoTest
