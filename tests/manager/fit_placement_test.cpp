// Placement against the screen that holds the invoking label, with fitting off and on: real
// screen edges, menus moved onto their screen, submenus flipped left and moved up.
#include <string>
#include <vector>

#include "manager/showing_fixture.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Point;
using Kelmo::Rectangle;

// Places one bare window by calling Prepare2ShowMenu directly, without showing it. The expected
// locations come from its size and the screens in each case.
class FitPlacementTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // With the size fixed at 188 x 70, every expected point below can be worked out by hand.
    m_window.SetSize({188, 70});
  }
  // Places the 188 x 70 window for a 60 x 20 label at `label`, fitting off then on.
  std::pair<Point, Point> PlaceBothWays(Point label) {
    // Fitting off is placed first, then fitting on, on the same window; both locations are
    // returned for comparison.
    mgr().setFitToScreen(false);
    mgr().Prepare2ShowMenu(&m_window, label, {60, 20});
    const Point off = m_window.Location();
    mgr().setFitToScreen(true);
    mgr().Prepare2ShowMenu(&m_window, label, {60, 20});
    return {off, m_window.Location()};
  }
  Kelmo::OrvoMenuForm m_window;
};

TEST_F(FitPlacementTest, TopLevelMenusNearEachEdgeOfOneAndOfTwoScreens) {
  struct Case {
    const char* what;
    std::vector<Rectangle> screens;
    Point label;
    Point fitting_off;
    Point fitting_on;
  };
  const std::vector<Rectangle> one{{0, 0, 800, 600}};
  const std::vector<Rectangle> away{{-1000, -1000, 800, 600}};
  // The primary screen, and a taller one to its right.
  const std::vector<Rectangle> two{{0, 0, 800, 600}, {800, -100, 1024, 768}};
  // Worked numbers: a label at (100, 50) places the window below it at y 70. At x 700 the window
  // is flush with the label's right edge, 760 - 188 = 572. At y 520 the window would end past 600,
  // so it goes above, 520 - 70 = 450. At x 780 fitting moves it to 800 - 188 = 612. On the second
  // screen the right edge is 1824, and 1824 - 188 = 1636.
  const Case cases[] = {
      {"fits below and right", one, {100, 50}, {100, 70}, {100, 70}},
      {"right edge: flush right", one, {700, 50}, {572, 70}, {572, 70}},
      {"bottom edge: above", one, {100, 520}, {100, 450}, {100, 450}},
      {"label across the left edge: moved right", one, {-50, 100}, {-50, 120}, {0, 120}},
      {"label across the top edge: moved down", one, {100, -30}, {100, -10}, {100, 0}},
      {"label across the right edge: moved left", one, {780, 100}, {652, 120}, {612, 120}},
      {"label across the bottom edge: moved up", one, {100, 590}, {100, 520}, {100, 520}},
      {"label below the screen: above, moved up", one, {100, 700}, {100, 630}, {100, 530}},
      {"a screen away from the origin: its own edges",
       away,
       {-900, -950},
       {-900, -930},
       {-900, -930}},
      {"its right edge", away, {-300, -950}, {-428, -930}, {-428, -930}},
      {"its bottom edge", away, {-900, -480}, {-900, -550}, {-900, -550}},
      {"second screen: its own bottom", two, {900, 600}, {900, 530}, {900, 530}},
      {"label across the second screen's right edge", two, {1780, 50}, {1652, 70}, {1636, 70}},
      {"primary screen's right edge, though a screen lies beyond",
       two,
       {700, 50},
       {572, 70},
       {572, 70}},
      {"second screen's top, above the primary's", two, {900, -95}, {900, -75}, {900, -75}},
      {"off every screen: the primary one's edges", two, {-300, 650}, {-300, 580}, {0, 530}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The screens are set anew for each case, before either placement, so each case is measured
    // against only its own screens.
    desktop().SetScreens(c.screens);
    const auto [off, on] = PlaceBothWays(c.label);
    EXPECT_EQ(off, c.fitting_off);
    EXPECT_EQ(on, c.fitting_on);
  }
  // Labels partly or wholly off the screens must not produce diagnostics.
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(FitPlacementTest, SubmenusFlipLeftAtTheRightEdgeAndMoveUpAtTheBottom) {
  struct Case {
    const char* what;
    Rectangle parent;  // the row sits 32 below the parent's top
    Point fitting_off;
    Point fitting_on;
  };
  // Fitting off puts the submenu at the parent's left + 185, its right edge less a 3-pixel
  // overlap, and at the parent's top + 32, the row's top. At 428 the window would end at 613 + 188
  // = 801, so it opens left at 428 - 188 + 3 = 243. At the bottom, 552 + 70 > 600 gives 530.
  const Case cases[] = {
      {"room on the right", {100, 60, 188, 100}, {285, 92}, {285, 92}},
      {"ending on the right edge is inside", {427, 60, 188, 100}, {612, 92}, {612, 92}},
      {"one pixel past: opens left, overlapping by 3", {428, 60, 188, 100}, {613, 92}, {243, 92}},
      {"past the bottom: ends on the bottom edge", {100, 520, 188, 60}, {285, 552}, {285, 530}},
      {"both", {600, 520, 188, 60}, {785, 552}, {415, 530}},
  };
  desktop().SetScreens({{0, 0, 800, 600}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh parent and row for each case. The row is added to the parent so its screen position
    // follows the parent's bounds.
    Kelmo::Form parent;
    parent.SetBounds(c.parent);
    Kelmo::Label row;
    row.SetBounds({29, 32, 100, 20});
    parent.Controls().Add(&row);
    mgr().setFitToScreen(false);
    mgr().Prepare2ShowSubMenu(&m_window, &row);
    EXPECT_EQ(m_window.Location(), c.fitting_off);
    mgr().setFitToScreen(true);
    mgr().Prepare2ShowSubMenu(&m_window, &row);
    EXPECT_EQ(m_window.Location(), c.fitting_on);
  }
}

// A chain of three menus opened at the right edge: each submenu opens to the left of its parent,
// and every window lies wholly on the screen.
class FlippedChainTest : public ShowingTest {
 protected:
  void SetUp() override {
    ShowingTest::SetUp();
    ASSERT_TRUE(mgr().newMenu("Deep", Images()));
    ASSERT_TRUE(mgr().addMenuItem("Deep", 0, 1, "x", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "c.txt", "", Recorder()));
    ASSERT_TRUE(mgr().addParentMenuItem("Recent", 4, 5, "Deep"));
    // Fitting is on, so the chain's submenus, with no room on the right, must open leftward.
    mgr().setFitToScreen(true);
  }
};

TEST_F(FlippedChainTest, ThreeLevelsDeepAtTheRightEdgeOpenLeftwardOnTheScreen) {
  const Rectangle screen = desktop().PrimaryScreenBounds();
  // The host sits flush against the screen's right edge, so File's menu opens near that edge.
  m_host.SetBounds({screen.Right() - 100, 0, 100, 40});
  m_host.Show();
  Kelmo::Label* file = HostLabel("File", {30, 5});
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  Kelmo::OrvoMenuForm* top = Front();
  // Entering a submenu row opens its submenu in front. The ASSERT_NE checks that a new window came
  // up rather than the parent staying in front.
  Enter(Row(*top, "Recent"));
  Kelmo::OrvoMenuForm* recent = Front();
  ASSERT_NE(recent, top);
  Enter(Row(*recent, "Deep"));
  Kelmo::OrvoMenuForm* deep = Front();
  ASSERT_NE(deep, recent);

  const std::vector<Kelmo::OrvoMenuForm*> chain{top, recent, deep};
  for (std::size_t i = 0; i < chain.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const Rectangle bounds = chain[i]->Bounds();
    EXPECT_TRUE(chain[i]->Visible());
    EXPECT_EQ(bounds.Intersect(screen), bounds) << "wholly on the screen";
    if (i > 0) {
      // A flipped submenu mirrors the 3-pixel overlap: its right edge is the parent's left + 3.
      EXPECT_EQ(bounds.Right(), chain[i - 1]->Left() + 3) << "left of its parent";
    }
  }
  // From the submenu row's left band the pointer crosses leftward into the row's own submenu,
  // which covers that edge: nothing closes.
  Kelmo::Label* deep_icon = nullptr;
  // Finds the image label of Deep's row in Recent by matching its name label.
  for (auto& item : *InfoOf(*recent).GetCustomMenuItemList())
    if (!item->IsLine() && item->GetNameLabel() == Row(*recent, "Deep"))
      deep_icon = item->GetImageLabel();
  ASSERT_NE(deep_icon, nullptr);
  const Point band = deep_icon->PointToScreen({2, 10});
  desktop().MovePointer(band);
  // The starting point must be over Recent, not over Deep, which overlaps Recent's left edge.
  ASSERT_EQ(desktop().WindowAt(band), recent);
  // Sweeping to 20 pixels inside Deep's right edge crosses from Recent's band into Deep. All three
  // windows must stay open.
  desktop().SweepPointer({deep->Bounds().Right() - 20, band.Y});
  EXPECT_TRUE(recent->Visible());
  EXPECT_TRUE(deep->Visible());
  EXPECT_TRUE(top->Visible());
}

}  // namespace
}  // namespace KelmoTest
