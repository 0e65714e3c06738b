// Leaving a column across the window's outer edge bands hides the window; leaving across any
// other edge, or moving on inside the window, keeps it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Label;
using Kelmo::OrvoMenuForm;
using Kelmo::Point;

class EdgeWatchTest : public KelmoTest::KelmoTest {};

enum class Column { Images, Text };

// The way out of the window, in one jump of 300 pixels from the last move.
constexpr Point LEFT{-300, 0}, RIGHT{300, 0}, UP{0, -300}, DOWN{0, 300};

struct LeaveCase {
  const char* what;
  Column column;
  Point last_move;  // in the column's own coordinates
  Point out;        // the jump out
  bool hides;
};

// The columns of the default window are 28 x 166 (icons) and 166 x 166 (text).
constexpr std::array<LeaveCase, 21> LEAVE_CASES{{
    {"icon column, left band X 0", Column::Images, {0, 80}, LEFT, true},
    {"icon column, left band X 1", Column::Images, {1, 80}, LEFT, true},
    {"icon column, X 2", Column::Images, {2, 80}, LEFT, false},
    {"icon column, left band, out across the bottom", Column::Images, {0, 80}, DOWN, false},
    {"icon column, top band Y 0", Column::Images, {14, 0}, UP, true},
    {"icon column, top band Y 1", Column::Images, {14, 1}, UP, true},
    {"icon column, Y 2", Column::Images, {14, 2}, UP, false},
    {"icon column, Y height - 3", Column::Images, {14, 163}, DOWN, false},
    {"icon column, bottom band Y height - 2", Column::Images, {14, 164}, DOWN, true},
    {"icon column, bottom band Y height - 1", Column::Images, {14, 165}, DOWN, true},
    {"icon column, its right side is no edge", Column::Images, {27, 80}, RIGHT, false},
    {"text column, its left side is no edge (X 0)", Column::Text, {0, 80}, LEFT, false},
    {"text column, its left side is no edge (X 1)", Column::Text, {1, 80}, LEFT, false},
    {"text column, X width - 3", Column::Text, {163, 80}, RIGHT, false},
    {"text column, right band X width - 2", Column::Text, {164, 80}, RIGHT, true},
    {"text column, right band X width - 1", Column::Text, {165, 80}, RIGHT, true},
    {"text column, top band Y 0", Column::Text, {80, 0}, UP, true},
    {"text column, top band Y 1", Column::Text, {80, 1}, UP, true},
    {"text column, Y 2", Column::Text, {80, 2}, UP, false},
    {"text column, bottom band Y height - 1", Column::Text, {80, 165}, DOWN, true},
    {"text column, middle", Column::Text, {80, 80}, DOWN, false},
}};

TEST_F(EdgeWatchTest, LeavingAColumnHidesTheWindowOnlyAcrossAnOuterBandsOwnEdge) {
  for (const LeaveCase& c : LEAVE_CASES) {
    SCOPED_TRACE(c.what);
    OrvoMenuForm form;
    form.SetLocation({100, 100});
    form.Show();
    Kelmo::Panel* column = c.column == Column::Images ? form.GetImagesPanel() : form.GetTextPanel();
    const Point last = column->PointToScreen(c.last_move);
    desktop().MovePointer(last);
    ASSERT_EQ(desktop().Hovered(), column);
    desktop().MovePointer({last.X + c.out.X, last.Y + c.out.Y});
    EXPECT_EQ(form.Visible(), !c.hides);
  }
}

// A band is left behind by moving on inside the window: into the other column, or onto the
// frame and out across another edge.
TEST_F(EdgeWatchTest, MovingOnInsideTheWindowKeepsIt) {
  OrvoMenuForm form;
  form.SetLocation({100, 100});
  form.Show();
  desktop().MovePointer(form.GetImagesPanel()->PointToScreen({20, 80}));
  desktop().MovePointer(form.GetTextPanel()->PointToScreen({3, 80}));
  EXPECT_EQ(desktop().Hovered(), form.GetTextPanel());
  desktop().MovePointer(form.GetImagesPanel()->PointToScreen({25, 80}));
  EXPECT_EQ(desktop().Hovered(), form.GetImagesPanel());
  // From the top band into the other column.
  desktop().MovePointer(form.GetImagesPanel()->PointToScreen({25, 1}));
  desktop().MovePointer(form.GetTextPanel()->PointToScreen({3, 1}));
  EXPECT_TRUE(form.Visible());
  // From the left band onto the frame beside it, and out downward.
  desktop().MovePointer(form.GetImagesPanel()->PointToScreen({0, 160}));
  desktop().MovePointer({100, 260});
  desktop().MovePointer({100, 400});
  EXPECT_TRUE(form.Visible());
}

// The frame lies beyond every band: a pointer crossing it leaves by the band it came from.
TEST_F(EdgeWatchTest, LeavingAcrossTheFrameKeepsTheBandItCameFrom) {
  OrvoMenuForm form;
  form.SetLocation({100, 100});
  form.Show();
  desktop().MovePointer(form.GetTextPanel()->PointToScreen({80, 1}));
  desktop().MovePointer({180, 100});  // the frame's top line
  ASSERT_NE(desktop().Hovered(), form.GetTextPanel());
  desktop().MovePointer({180, 90});
  EXPECT_FALSE(form.Visible());
}

// Three rows laid out as the manager does it: image cells at (0, 22 i) in the icon column, name
// cells (100 wide) at (0, 22 i) and shortcut cells at (100, 22 i) in the text column. The window
// is 188 x 66, so the text column is 158 wide and the shortcut cells are cut at its right side.
class RowGapTest : public EdgeWatchTest {
 protected:
  void SetUp() override {
    EdgeWatchTest::SetUp();
    form.SetLocation({100, 100});
    for (int i = 0; i < 3; ++i) {
      auto image = std::make_unique<Label>();
      auto name = std::make_unique<Label>();
      auto shortcut = std::make_unique<Label>();
      image->SetBounds({0, 22 * i, 28, 20});
      name->SetBounds({0, 22 * i, 100, 20});
      shortcut->SetBounds({100, 22 * i, 60, 20});
      form.GetImagesPanel()->Controls().Add(image.get());
      form.GetTextPanel()->Controls().Add(name.get());
      form.GetTextPanel()->Controls().Add(shortcut.get());
      labels.push_back(std::move(image));
      labels.push_back(std::move(name));
      labels.push_back(std::move(shortcut));
    }
    form.SetSize({188, 66});
    form.Show();
  }

  OrvoMenuForm form;
  std::vector<std::unique_ptr<Label>> labels;
};

// From the gap between two rows onto the next row the pointer stays inside the window, even from
// a band; out of the window across that band's edge it does not.
TEST_F(RowGapTest, FromTheGapOntoTheNextRowKeepsTheWindow) {
  struct Case {
    const char* what;
    Column column;
    Point gap, next;  // in the column's own coordinates
  };
  for (const Case& c : {Case{"right band", Column::Text, {157, 20}, {157, 22}},
                        Case{"elsewhere", Column::Text, {120, 21}, {120, 22}},
                        Case{"left band", Column::Images, {1, 42}, {1, 44}}}) {
    SCOPED_TRACE(c.what);
    Kelmo::Panel* column = c.column == Column::Images ? form.GetImagesPanel() : form.GetTextPanel();
    desktop().MovePointer(column->PointToScreen(c.gap));
    ASSERT_EQ(desktop().Hovered(), column);
    desktop().MovePointer(column->PointToScreen(c.next));
    EXPECT_NE(desktop().Hovered(), column);
    EXPECT_TRUE(form.Visible());
  }
  ASSERT_EQ(form.GetTextPanel()->Width(), 158);
  desktop().MovePointer(form.GetTextPanel()->PointToScreen({157, 21}));
  desktop().MovePointer(form.GetTextPanel()->PointToScreen({400, 21}));
  EXPECT_FALSE(form.Visible());
}

}  // namespace
