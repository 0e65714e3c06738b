// Where menu windows go on the screen: under or over the invoking label, flush left or right,
// and submenus beside their parent.
#include <climits>
#include <functional>

#include "manager/manager_fixture.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Point;

class PlacementTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    desktop().SetPrimaryScreenBounds({0, 0, 800, 600});
    m_window.SetSize({188, 70});
    m_host.SetBounds({0, 0, 800, 600});
  }
  Kelmo::OrvoMenuForm m_window;
  Kelmo::MenuItemList m_items;
};

// Labels are 60 x 20; a label's position is the screen corner of its client area.
TEST_F(PlacementTest, WindowOpensWhereItFitsOnThePrimaryScreen) {
  struct Case {
    const char* what;
    Point label;
    Point window;
  };
  const Case cases[] = {
      {"fits below and to the right", {100, 50}, {100, 70}},
      {"reach 888 is past the right edge: flush right", {700, 50}, {572, 70}},
      {"610 is past the bottom: above", {100, 520}, {100, 450}},
      {"ending exactly on the bottom edge counts as not fitting", {100, 510}, {100, 440}},
      {"neither: above and flush right", {700, 520}, {572, 450}},
      {"reaching exactly the right edge counts as not fitting", {612, 50}, {484, 70}},
  };
  Kelmo::Label* label = HostLabel("File");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mgr().Prepare2ShowMenu(&m_window, c.label, {60, 20});
    EXPECT_EQ(m_window.Location(), c.window);

    // The same through a label in a host window.
    label->SetLocation(c.label);
    m_window.SetLocation({0, 0});
    mgr().Prepare2ShowMenu(&m_window, label);
    EXPECT_EQ(m_window.Location(), c.window);
  }
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(PlacementTest, ASunkenLabelPlacesTheWindowInsideItsBorder) {
  Kelmo::Label* label = HostLabel("File", {100, 50});
  label->SetBorderStyle(Kelmo::BorderStyle::Fixed3D);
  mgr().Prepare2ShowMenu(&m_window, label);
  // Client corner (102, 52), then the label's outer height of 20 below it.
  EXPECT_EQ(m_window.Location(), (Point{102, 72}));
}

// A very tall menu opened above a label goes above the screen's top rather than wrapping round
// to far below it.
TEST_F(PlacementTest, AVeryTallMenuAboveItsLabelDoesNotWrapRound) {
  m_window.SetSize({188, 32692});
  mgr().Prepare2ShowMenu(&m_window, Point{0, -100}, {60, 20});
  EXPECT_EQ(m_window.Location(), (Point{0, -100 - 32692}));
}

// Labels beyond 16-bit positions, up to the ends of int's range: the same rules, at the true
// place, and a place beyond the range stops at its end.
TEST_F(PlacementTest, LabelsFarOutPlaceTheirWindowsByTheSameRules) {
  struct Case {
    const char* what;
    Kelmo::Rectangle screen;
    Point label;
    Point window;
  };
  const Case cases[] = {
      {"beyond 16 bits on a wide screen", {0, 0, 80000, 70000}, {40000, 30000}, {40000, 30020}},
      {"at the far end: flush right, above",
       {0, 0, 800, 600},
       {INT_MAX, INT_MAX},
       {INT_MAX - 128, INT_MAX - 70}},
      {"at the near end: fits", {0, 0, 800, 600}, {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN + 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop().SetPrimaryScreenBounds(c.screen);
    mgr().Prepare2ShowMenu(&m_window, c.label, {60, 20});
    EXPECT_EQ(m_window.Location(), c.window);
  }

  Kelmo::Form parent;
  parent.SetBounds({INT_MAX - 100, 60, 188, 100});
  Kelmo::Label row;
  row.SetBounds({29, 32, 100, 20});
  parent.Controls().Add(&row);
  mgr().Prepare2ShowSubMenu(&m_window, &row);
  EXPECT_EQ(m_window.Location(), (Point{INT_MAX, 92}));
}

TEST_F(PlacementTest, SubmenuOverlapsItsParentsRightEdgeLevelWithTheRow) {
  for (const Kelmo::Rectangle screen : {Kelmo::Rectangle{0, 0, 800, 600}, {0, 0, 200, 100}}) {
    desktop().SetPrimaryScreenBounds(screen);
    Kelmo::Form parent;
    parent.SetBounds({100, 60, 188, 100});
    Kelmo::Label row;
    row.SetBounds({29, 32, 100, 20});
    parent.Controls().Add(&row);

    mgr().Prepare2ShowSubMenu(&m_window, &row);
    EXPECT_EQ(m_window.Location(), (Point{285, 92})) << "screen width " << screen.Width;
  }
}

TEST_F(PlacementTest, MissingWidgetsAreReportedAndNothingMoves) {
  Kelmo::Label* label = HostLabel("File", {100, 50});
  Kelmo::Label loose;  // in no window
  const Point before{7, 9};
  m_window.SetLocation(before);
  const std::function<void()> calls[] = {
      [&] { mgr().Prepare2ShowMenu(nullptr, label); },
      [&] { mgr().Prepare2ShowMenu(&m_window, nullptr); },
      [&] {
        mgr().Prepare2ShowMenu(nullptr, Point{1, 1}, Kelmo::Size{60, 20});
      },
      [&] { mgr().Prepare2ShowSubMenu(nullptr, label); },
      [&] { mgr().Prepare2ShowSubMenu(&m_window, nullptr); },
      [&] { mgr().Prepare2ShowSubMenu(&m_window, &loose); },
      [&] { mgr().ResizePanel(nullptr, nullptr, "File"); },
      [&] { mgr().AddMenuItems2Panel(nullptr, m_window.GetTextPanel(), m_items); },
      [&] { mgr().AddMenuItems2Panel(m_window.GetImagesPanel(), nullptr, m_items); },
      [&] { mgr().RemovePreviousMenuItems(nullptr, m_window.GetTextPanel()); },
      [&] { mgr().RemovePreviousMenuItems(m_window.GetImagesPanel(), nullptr); },
  };
  for (const auto& call : calls) call();
  EXPECT_EQ(Diagnostics().size(), std::size(calls));
  EXPECT_TRUE(Diagnosed("Prepare2ShowMenu: menu_form is nullptr"));
  EXPECT_TRUE(Diagnosed("Prepare2ShowSubMenu: the row label is in no window"));
  EXPECT_EQ(m_window.Location(), before);
}

}  // namespace
}  // namespace KelmoTest
