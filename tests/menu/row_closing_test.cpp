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
enum class Act { Leave, Click };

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
// starts with its submenu row Deeper and ends with the command row Beta.
constexpr std::array<ClosingCase, 18> CASES{{
    {"CommandRowLeftBand", "File/Open", Cell::Image, {1, 10}, Act::Leave, "-", false, 0, ""},
    {"CommandRowIconCellPastLeftBand",
     "File/Open",
     Cell::Image,
     {4, 10},
     Act::Leave,
     "v",
     true,
     0,
     ""},
    {"CommandRowRightBand", "File/Save", Cell::Shortcut, {55, 10}, Act::Leave, "-", false, 0, ""},
    {"CommandRowShortcutBeforeRightBand",
     "File/Save",
     Cell::Shortcut,
     {52, 10},
     Act::Leave,
     "v",
     true,
     0,
     ""},
    {"FirstEntryUpward", "File/Open", Cell::Name, {50, 0}, Act::Leave, "-", false, 0, ""},
    {"LastEntryDownward", "File/Quit", Cell::Name, {50, 19}, Act::Leave, "-", false, 0, ""},
    {"MiddleRowTopBandClosesNothing",
     "File/Save",
     Cell::Name,
     {50, 1},
     Act::Leave,
     "v",
     true,
     0,
     ""},
    {"MiddleRowBottomBandClosesNothing",
     "File/Save",
     Cell::Name,
     {50, 18},
     Act::Leave,
     "v",
     true,
     0,
     ""},
    {"SubmenuRowLeftBand", "File/More", Cell::Image, {0, 10}, Act::Leave, "-", false, 0, ""},
    {"SubmenuRowRightIsNoEdge",
     "File/More",
     Cell::Shortcut,
     {55, 10},
     Act::Leave,
     "v",
     true,
     0,
     ""},
    {"SecondLevelCommandLeftBand",
     "File/More/Alpha",
     Cell::Image,
     {3, 10},
     Act::Leave,
     "v-",
     true,
     0,
     ""},
    {"SecondLevelCommandRightBand",
     "File/More/Alpha",
     Cell::Shortcut,
     {53, 10},
     Act::Leave,
     "--",
     false,
     0,
     ""},
    {"SecondLevelLastEntryDownward",
     "File/More/Beta",
     Cell::Name,
     {50, 18},
     Act::Leave,
     "--",
     false,
     0,
     ""},
    {"SecondLevelSubmenuRowUpward",
     "File/More/Deeper",
     Cell::Name,
     {50, 0},
     Act::Leave,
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
  if (c.act == Act::Leave) {
    MoveTo(*cell, c.last_move);
    desktop().MovePointer(OUTSIDE);
  } else {
    desktop().Click(cell->PointToScreen(c.last_move));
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

}  // namespace
