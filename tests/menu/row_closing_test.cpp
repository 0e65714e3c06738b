// Every way a row closes menus, side by side: which windows hide, what happens to the invoking
// label, and who gets the closing signal.
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "menu/menu_script.hpp"

namespace {

using Kelmo::Point;
using KelmoTest::Row;

enum class Cell { Image, Name, Shortcut };
// Leaving goes straight out across one edge of the row's window, in one move, far enough to clear
// any submenu beside it; Click clicks where the last move was.
enum class Act { LeaveLeft, LeaveRight, LeaveUp, LeaveDown, Click };

struct ClosingCase {
  const char* name;
  const char* path;  // the row acted on, reached by entering each row of the path in turn
  Cell cell;
  Point last_move;  // the pointer's last position in that cell before the act
  Act act;
  // One character per window along the path, top menu first: 'v' visible, '-' hidden.
  const char* windows_after;
  bool label_sunken;     // the top menu's invoking label afterwards
  int signals;           // closing signals sent to the acted-on row's window (never to others)
  const char* reported;  // what the click callback received, "" when it was not called
};

// File's rows are 100 + 60 wide and 20 high, five of them, so the window is 188 x 110; More
// starts with its submenu row Deeper and ends with the command row Beta. A band closes only when
// the pointer leaves across its own edge.
constexpr std::array<ClosingCase, 19> CASES{{
    {"CommandRowLeftBand", "File/Open", Cell::Image, {1, 10}, Act::LeaveLeft, "-", false, 0, ""},
    {"CommandRowIconCellPastLeftBand",
     "File/Open",
     Cell::Image,
     {4, 10},
     Act::LeaveLeft,
     "v",
     true,
     0,
     ""},
    {"LeftBandLeftAcrossAnotherEdge",
     "File/Open",
     Cell::Image,
     {1, 10},
     Act::LeaveDown,
     "v",
     true,
     0,
     ""},
    {"CommandRowRightBand",
     "File/Save",
     Cell::Shortcut,
     {55, 10},
     Act::LeaveRight,
     "-",
     false,
     0,
     ""},
    {"CommandRowShortcutBeforeRightBand",
     "File/Save",
     Cell::Shortcut,
     {52, 10},
     Act::LeaveRight,
     "v",
     true,
     0,
     ""},
    {"FirstEntryUpward", "File/Open", Cell::Name, {50, 0}, Act::LeaveUp, "-", false, 0, ""},
    {"LastEntryDownward", "File/Quit", Cell::Name, {50, 19}, Act::LeaveDown, "-", false, 0, ""},
    {"MiddleRowTopBandClosesNothing",
     "File/Save",
     Cell::Name,
     {50, 1},
     Act::LeaveUp,
     "v",
     true,
     0,
     ""},
    {"MiddleRowBottomBandClosesNothing",
     "File/Save",
     Cell::Name,
     {50, 18},
     Act::LeaveDown,
     "v",
     true,
     0,
     ""},
    {"SubmenuRowLeftBand", "File/More", Cell::Image, {0, 10}, Act::LeaveLeft, "-", false, 0, ""},
    {"SubmenuRowRightIsNoEdge",
     "File/More",
     Cell::Shortcut,
     {55, 10},
     Act::LeaveRight,
     "v",
     true,
     0,
     ""},
    {"SecondLevelCommandLeftBand",
     "File/More/Alpha",
     Cell::Image,
     {3, 10},
     Act::LeaveLeft,
     "v-",
     true,
     0,
     ""},
    {"SecondLevelCommandRightBand",
     "File/More/Alpha",
     Cell::Shortcut,
     {53, 10},
     Act::LeaveRight,
     "--",
     false,
     0,
     ""},
    {"SecondLevelLastEntryDownward",
     "File/More/Beta",
     Cell::Name,
     {50, 18},
     Act::LeaveDown,
     "--",
     false,
     0,
     ""},
    {"SecondLevelSubmenuRowUpward",
     "File/More/Deeper",
     Cell::Name,
     {50, 0},
     Act::LeaveUp,
     "v-",
     true,
     0,
     ""},
    {"ClickCommandRow", "File/Open", Cell::Name, {50, 10}, Act::Click, "-", false, 1, "File/Open"},
    {"ClickSecondLevel",
     "File/More/Alpha",
     Cell::Shortcut,
     {30, 10},
     Act::Click,
     "--",
     false,
     1,
     "More/Alpha"},
    {"ClickThirdLevel",
     "File/More/Deeper/x.txt",
     Cell::Image,
     {14, 10},
     Act::Click,
     "---",
     false,
     1,
     "Deeper/x.txt"},
    {"ClickSubmenuRowDoesNothing", "File/More", Cell::Name, {50, 10}, Act::Click, "v", true, 0, ""},
}};

// Straight out of `window` across one edge from `from`, 250 pixels past it: beyond the window and
// any submenu opened beside it.
Point Beyond(const Kelmo::Form& window, Point from, Act act) {
  constexpr int PAST = 250;
  switch (act) {
    case Act::LeaveLeft:
      return {window.Left() - PAST, from.Y};
    case Act::LeaveRight:
      return {window.Bounds().Right() + PAST, from.Y};
    case Act::LeaveUp:
      return {from.X, window.Top() - PAST};
    default:
      return {from.X, window.Bounds().Bottom() + PAST};
  }
}

void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class RowClosingTest : public KelmoTest::MenuScript,
                       public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(RowClosingTest, ClosesExactlyTheWindowsItShould) {
  const ClosingCase& c = GetParam();
  RegisterMenus();
  const std::vector<Row> rows = Walk(c.path);
  const Row& row = rows.back();

  // Shared, since the windows outlive this test body.
  const auto signals = std::make_shared<std::vector<int>>(rows.size(), 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].window->EnabledChanged +=
        [signals, i](Kelmo::Control* sender, const Kelmo::EventArgs&) {
          if (!sender->Enabled()) ++(*signals)[i];
        };
  }
  // A submenu row has opened its own submenu, which stays open exactly as long as its window.
  Kelmo::Form* own_submenu = desktop().VisibleWindows().front();
  if (own_submenu == row.window) own_submenu = nullptr;

  const Kelmo::Label* cell =
      c.cell == Cell::Image ? row.image : (c.cell == Cell::Name ? row.name : row.shortcut);
  const Point last = cell->PointToScreen(c.last_move);
  if (c.act == Act::Click) {
    desktop().Click(last);
  } else {
    desktop().MovePointer(last);
    desktop().MovePointer(Beyond(*row.window, last, c.act));
  }

  std::string windows_after;
  for (const Row& r : rows) windows_after += r.window->Visible() ? 'v' : '-';
  EXPECT_EQ(windows_after, c.windows_after);
  EXPECT_EQ(HostLabel("File")->BorderStyle() == Kelmo::BorderStyle::Fixed3D, c.label_sunken);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*signals)[i], i + 1 == rows.size() ? c.signals : 0);
  }
  if (own_submenu) {
    EXPECT_EQ(own_submenu->Visible(), row.window->Visible());
  }
  const std::vector<std::string> expected_clicks = std::string(c.reported).empty()
                                                       ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.reported};
  EXPECT_EQ(clicks(), expected_clicks);
  EXPECT_TRUE(Diagnostics().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RowClosingTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) {
                           return std::string(info.param.name);
                         });

// A place in File's window: a cell of a row, or (with no row) a spot of a column itself, such as
// the gap under a row.
struct Spot {
  const char* row;  // nullptr: the column, the icon column for Cell::Image, else the text column
  Cell cell;
  Point at;  // in that cell's or column's own coordinates
};

struct InsideCase {
  const char* name;
  Spot from;  // reached in one jump from the File label, above the window
  Spot to;    // the next sample
};

void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

// Each starts in an edge band and moves on inside the same window: the pointer has not left it,
// so nothing closes, whatever band it was in. File's text column is 158 wide; its rows' gaps lie
// at y 20 and 21 of each 22.
constexpr std::array<InsideCase, 7> INSIDE_CASES{{
    {"JumpFromTheLabelIntoTheIconBandThenOn",
     {"Open", Cell::Image, {1, 8}},
     {"Open", Cell::Name, {10, 8}}},
    {"LeftBandDownIntoTheNextRowsIconCell",
     {"Open", Cell::Image, {1, 10}},
     {"Save", Cell::Image, {1, 10}}},
    {"TopBandIntoTheNameCell", {"Open", Cell::Image, {14, 0}}, {"Open", Cell::Name, {10, 5}}},
    {"BottomBandUpIntoTheRowAbove",
     {"Quit", Cell::Name, {50, 19}},
     {"Recent", Cell::Name, {50, 10}}},
    {"RightBandDownIntoTheNextRow",
     {"Open", Cell::Shortcut, {55, 10}},
     {"Save", Cell::Shortcut, {55, 10}}},
    {"RightBandOfTheGapOntoTheNextRow",
     {nullptr, Cell::Name, {157, 21}},
     {"Save", Cell::Shortcut, {30, 5}}},
    {"LeftBandOfTheGapOntoAnImageCell",
     {nullptr, Cell::Image, {1, 21}},
     {"Save", Cell::Image, {1, 5}}},
}};

class InsideMoveTest : public KelmoTest::MenuScript,
                       public ::testing::WithParamInterface<InsideCase> {
 protected:
  Point ScreenPoint(Kelmo::OrvoMenuForm& window, const Spot& spot) {
    const Kelmo::Control* place = nullptr;
    if (spot.row == nullptr) {
      place = spot.cell == Cell::Image ? window.GetImagesPanel() : window.GetTextPanel();
    } else {
      const Row row = RowIn(window, spot.row);
      place = spot.cell == Cell::Image ? row.image
                                       : (spot.cell == Cell::Name ? row.name : row.shortcut);
    }
    return place->PointToScreen(spot.at);
  }
};

TEST_P(InsideMoveTest, ClosesNothing) {
  const InsideCase& c = GetParam();
  RegisterMenus();
  desktop().MovePointer(Centre(*HostLabel("File")));
  Show("File");
  Kelmo::OrvoMenuForm* file = FindRow("Open").window;
  ASSERT_EQ(file->GetTextPanel()->Width(), 158);
  desktop().MovePointer(ScreenPoint(*file, c.from));
  desktop().MovePointer(ScreenPoint(*file, c.to));
  EXPECT_TRUE(file->Visible());
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::Fixed3D);
  EXPECT_TRUE(Diagnostics().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, InsideMoveTest, ::testing::ValuesIn(INSIDE_CASES),
                         [](const ::testing::TestParamInfo<InsideCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
