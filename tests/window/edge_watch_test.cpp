// Leaving a column across the window's outer edge bands hides the window; elsewhere it stays.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Label;
using Kelmo::OrvoMenuForm;
using Kelmo::Point;

constexpr Point OUTSIDE{900, 700};

class EdgeWatchTest : public KelmoTest::KelmoTest {};

enum class Column { Images, Text };

struct LeaveCase {
  const char* what;
  Column column;
  Point last_move;  // in the column's own coordinates
  bool hides;
};

// The columns of the default window are 28 x 166 (icons) and 166 x 166 (text).
constexpr std::array<LeaveCase, 20> LEAVE_CASES{{
    {"icon column, left band X 0", Column::Images, {0, 80}, true},
    {"icon column, left band X 1", Column::Images, {1, 80}, true},
    {"icon column, X 2", Column::Images, {2, 80}, false},
    {"icon column, top band Y 0", Column::Images, {14, 0}, true},
    {"icon column, top band Y 1", Column::Images, {14, 1}, true},
    {"icon column, Y 2", Column::Images, {14, 2}, false},
    {"icon column, Y height - 3", Column::Images, {14, 163}, false},
    {"icon column, bottom band Y height - 2", Column::Images, {14, 164}, true},
    {"icon column, bottom band Y height - 1", Column::Images, {14, 165}, true},
    {"icon column, its right side is no edge", Column::Images, {27, 80}, false},
    {"text column, its left side is no edge (X 0)", Column::Text, {0, 80}, false},
    {"text column, its left side is no edge (X 1)", Column::Text, {1, 80}, false},
    {"text column, X width - 3", Column::Text, {163, 80}, false},
    {"text column, right band X width - 2", Column::Text, {164, 80}, true},
    {"text column, right band X width - 1", Column::Text, {165, 80}, true},
    {"text column, top band Y 0", Column::Text, {80, 0}, true},
    {"text column, top band Y 1", Column::Text, {80, 1}, true},
    {"text column, Y 2", Column::Text, {80, 2}, false},
    {"text column, bottom band Y height - 1", Column::Text, {80, 165}, true},
    {"text column, middle", Column::Text, {80, 80}, false},
}};

TEST_F(EdgeWatchTest, LeavingAColumnHidesTheWindowOnlyFromAnOuterBand) {
  for (const LeaveCase& c : LEAVE_CASES) {
    SCOPED_TRACE(c.what);
    OrvoMenuForm form;
    form.SetLocation({100, 100});
    form.Show();
    Kelmo::Panel* column = c.column == Column::Images ? form.GetImagesPanel() : form.GetTextPanel();
    desktop().MovePointer(column->PointToScreen(c.last_move));
    ASSERT_EQ(desktop().Hovered(), column);
    desktop().MovePointer(OUTSIDE);
    EXPECT_EQ(form.Visible(), !c.hides);
  }
}

TEST_F(EdgeWatchTest, CrossingBetweenTheColumnsAwayFromTheBandsKeepsTheWindow) {
  OrvoMenuForm form;
  form.SetLocation({100, 100});
  form.Show();
  desktop().MovePointer(form.GetImagesPanel()->PointToScreen({20, 80}));
  desktop().MovePointer(form.GetTextPanel()->PointToScreen({3, 80}));
  EXPECT_EQ(desktop().Hovered(), form.GetTextPanel());
  desktop().MovePointer(form.GetImagesPanel()->PointToScreen({25, 80}));
  EXPECT_EQ(desktop().Hovered(), form.GetImagesPanel());
  EXPECT_TRUE(form.Visible());
}

TEST_F(EdgeWatchTest, LeavingAcrossTheTopBandIntoTheOtherColumnHides) {
  OrvoMenuForm form;
  form.SetLocation({100, 100});
  form.Show();
  desktop().MovePointer(form.GetImagesPanel()->PointToScreen({25, 1}));
  desktop().MovePointer(form.GetTextPanel()->PointToScreen({3, 1}));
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
      shortcuts.push_back(shortcut.get());
      labels.push_back(std::move(shortcut));
    }
    form.SetSize({188, 66});
    form.Show();
  }

  OrvoMenuForm form;
  std::vector<std::unique_ptr<Label>> labels;
  std::vector<Label*> shortcuts;
};

TEST_F(RowGapTest, FromTheGapInTheRightBandOntoTheNextRowHidesTheWindow) {
  Kelmo::Panel* text = form.GetTextPanel();
  ASSERT_EQ(text->Width(), 158);
  desktop().MovePointer(text->PointToScreen({157, 20}));
  ASSERT_EQ(desktop().Hovered(), text);
  desktop().MovePointer(text->PointToScreen({157, 22}));
  EXPECT_FALSE(form.Visible()) << "the pointer is still inside the window, yet it closes";
}

TEST_F(RowGapTest, FromTheGapElsewhereOntoTheNextRowKeepsTheWindow) {
  Kelmo::Panel* text = form.GetTextPanel();
  desktop().MovePointer(text->PointToScreen({120, 21}));
  ASSERT_EQ(desktop().Hovered(), text);
  desktop().MovePointer(text->PointToScreen({120, 22}));
  EXPECT_EQ(desktop().Hovered(), shortcuts[1]);
  EXPECT_TRUE(form.Visible());
}

TEST_F(RowGapTest, FromTheGapInTheLeftBandOntoAnImageCellHidesTheWindow) {
  Kelmo::Panel* images = form.GetImagesPanel();
  desktop().MovePointer(images->PointToScreen({1, 42}));
  ASSERT_EQ(desktop().Hovered(), images);
  desktop().MovePointer(images->PointToScreen({1, 44}));
  EXPECT_FALSE(form.Visible());
}

}  // namespace
