// Docking: children placed inside the parent's padding, the last child first, and placed again
// whenever something they depend on changes.
#include <functional>
#include <ostream>
#include <string>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::DockStyle;
using Kelmo::Rectangle;

// A frame panel 196 x 168 with a 1-pixel padding, holding a fill column added first and a
// 28-pixel left strip added second: the strip takes the left, the column the rest.
class DockingTest : public KelmoTest::KelmoTest {
 protected:
  void SetUp() override {
    KelmoTest::SetUp();
    // Column is added before strip, and docking handles the last-added child first, so the strip
    // takes its 28 pixels from the left of the interior and the column fills what remains.
    frame.SetSize({196, 168});
    // The padding leaves an interior of 194 x 166: 196 - 1 - 1 wide and 168 - 1 - 1 tall.
    frame.SetPadding({1, 1, 1, 1});
    column.SetDock(DockStyle::Fill);
    strip.SetWidth(28);
    strip.SetDock(DockStyle::Left);
    frame.Controls().Add(&column);
    frame.Controls().Add(&strip);
  }
  Kelmo::Panel frame, column, strip;
};

TEST_F(DockingTest, LastChildDocksFirstInsideThePadding) {
  EXPECT_EQ(strip.Bounds(), (Rectangle{1, 1, 28, 166}));
  // The column starts at 1 + 28 = 29 and is 194 - 28 = 166 wide.
  EXPECT_EQ(column.Bounds(), (Rectangle{29, 1, 166, 166}));
}

// One relayout scenario: `change` is applied to the fixture that SetUp has already laid out, and
// `strip` and `column` are the bounds expected afterwards.
struct RelayoutCase {
  const char* name;
  std::function<void(Kelmo::Panel& frame, Kelmo::Panel& column, Kelmo::Panel& strip)> change;
  Rectangle strip;
  Rectangle column;
};

// Lets googletest print a failing parameter by its name instead of by its bytes.
void PrintTo(const RelayoutCase& c, std::ostream* os) { *os << c.name; }

class RelayoutTest : public DockingTest, public ::testing::WithParamInterface<RelayoutCase> {};

TEST_P(RelayoutTest, ChildrenFollow) {
  // No layout call follows the change, so the expected bounds show that each change lays the
  // children out again by itself.
  GetParam().change(frame, column, strip);
  EXPECT_EQ(strip.Bounds(), GetParam().strip);
  EXPECT_EQ(column.Bounds(), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RelayoutTest,
    ::testing::Values(
        RelayoutCase{"ParentResized",
                     [](auto& frame, auto&, auto&) {
                       // The interior becomes 248 x 98, so the column gets 248 - 28 = 220.
                       frame.SetSize({250, 100});
                     },
                     {1, 1, 28, 98},
                     {29, 1, 220, 98}},
        RelayoutCase{"PaddingChanged",
                     [](auto& frame, auto&, auto&) {
                       // The fields run left, top, right, bottom: the strip sits at (5, 2) and is
                       // 168 - 2 - 4 = 162 tall, and the column is 196 - 5 - 3 - 28 = 160 wide at
                       // x = 5 + 28 = 33.
                       frame.SetPadding({5, 2, 3, 4});
                     },
                     {5, 2, 28, 162},
                     {33, 2, 160, 162}},
        RelayoutCase{"StripWidened",
                     [](auto&, auto&, auto& strip) { strip.SetWidth(40); },
                     {1, 1, 40, 166},
                     {41, 1, 154, 166}},
        RelayoutCase{"StripUndocked",
                     [](auto&, auto&, auto& strip) { strip.SetDock(DockStyle::None); },
                     {1, 1, 28, 166},
                     {1, 1, 194, 166}},
        RelayoutCase{"StripRemoved",
                     [](auto& frame, auto&, auto& strip) { frame.Controls().Remove(&strip); },
                     {1, 1, 28, 166},
                     {1, 1, 194, 166}},
        RelayoutCase{"StripHidden",
                     [](auto&, auto&, auto& strip) { strip.SetVisible(false); },
                     {1, 1, 28, 166},
                     {1, 1, 194, 166}},
        RelayoutCase{"ColumnMovedByHandIsDockedBack",
                     [](auto&, auto& column, auto&) {
                       // Bounds set by hand on a docked child do not last, because docking puts
                       // the column back in its place.
                       column.SetBounds({0, 0, 10, 10});
                     },
                     {1, 1, 28, 166},
                     {29, 1, 166, 166}}),
    [](const ::testing::TestParamInfo<RelayoutCase>& info) {
      // The name becomes part of the test's name, which is why every case name is a single word
      // with no spaces.
      return std::string(info.param.name);
    });

TEST_F(DockingTest, SuspendedLayoutWaitsForTheOutermostResume) {
  frame.SuspendLayout();
  // Suspends are counted, so two of them need two resumes.
  frame.SuspendLayout();
  frame.SetSize({100, 50});
  frame.ResumeLayout();
  // After one resume the count is still above zero, so the column keeps the bounds it had for the
  // 196 x 168 frame.
  EXPECT_EQ(column.Bounds(), (Rectangle{29, 1, 166, 166}));
  frame.ResumeLayout();
  EXPECT_EQ(strip.Bounds(), (Rectangle{1, 1, 28, 48}));
  // The 100 x 50 frame leaves 48 rows and a column 98 - 28 = 70 wide.
  EXPECT_EQ(column.Bounds(), (Rectangle{29, 1, 70, 48}));

  frame.ResumeLayout();  // unbalanced
  // A resume with nothing suspended is reported through a diagnostic that names the method.
  EXPECT_TRUE(Diagnosed("ResumeLayout"));
}

TEST_F(DockingTest, NestedDockingFollowsAWindowResize) {
  Kelmo::Form window;
  frame.SetDock(DockStyle::Fill);
  window.Controls().Add(&frame);
  window.SetClientSize({120, 60});
  EXPECT_EQ(frame.Bounds(), (Rectangle{0, 0, 120, 60}));
  // The frame fills the 120 x 60 client area, so the column is 118 - 28 = 90 wide and 60 - 2 = 58
  // tall.
  EXPECT_EQ(column.Bounds(), (Rectangle{29, 1, 90, 58}));
}

TEST_F(DockingTest, BorderedLabelDocksInsideItsBorder) {
  Kelmo::Label box;
  box.SetSize({50, 30});
  Kelmo::Panel filler;
  filler.SetDock(DockStyle::Fill);
  box.Controls().Add(&filler);
  // The border is set after the filler is added, and the filler still shrinks to fit, losing 2
  // pixels on each side while staying at (0, 0) inside the border.
  box.SetBorderStyle(Kelmo::BorderStyle::Fixed3D);
  EXPECT_EQ(filler.Bounds(), (Rectangle{0, 0, 46, 26}));
}

}  // namespace
