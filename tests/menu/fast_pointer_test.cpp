// A fast pointer over menus: the line between two samples decides what a slow pointer's samples
// would have decided, at the menu's outer edges and on the way into a submenu.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "menu/menu_script.hpp"

namespace {

using Kelmo::Point;
using KelmoTest::Row;

enum class Verb { Sweep, Follow };
enum class Cell { Image, Name, Shortcut };

void Travel(Kelmo::Desktop& desktop, Verb verb, Point to) {
  if (verb == Verb::Sweep)
    desktop.SweepPointer(to);
  else
    desktop.FollowPointer(to);
}

// File is 188 x 110 with its rows Open, Save, More, Recent and Quit.
struct ExitCase {
  const char* name;
  const char* row;
  Cell cell;
  Point direction;  // added to the cell's centre, far enough to leave the window in one sample
  Verb verb;
  bool closes;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class FastExitTest : public KelmoTest::MenuScript,
                     public ::testing::WithParamInterface<ExitCase> {};

TEST_P(FastExitTest, ClosesAsTheBandsSay) {
  const ExitCase& c = GetParam();
  RegisterMenus();
  const Row row = Hover("File/" + std::string(c.row));
  const Kelmo::Label* cell =
      c.cell == Cell::Image ? row.image : (c.cell == Cell::Name ? row.name : row.shortcut);
  const Point centre = Centre(*cell);
  desktop().MovePointer(centre);
  Travel(desktop(), c.verb, {centre.X + c.direction.X, centre.Y + c.direction.Y});
  EXPECT_EQ(!row.window->Visible(), c.closes);
  EXPECT_EQ(HostLabel("File")->BorderStyle() == Kelmo::BorderStyle::None, c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, FastExitTest,
    ::testing::Values(
        // Swept, the cell left decides by its own bands, as at the last pixel a slow pointer
        // would have shown it.
        ExitCase{"RightFromTheShortcutCell", "Save", Cell::Shortcut, {150, 0}, Verb::Sweep, true},
        ExitCase{"LeftFromTheIconCell", "Save", Cell::Image, {-150, 0}, Verb::Sweep, true},
        ExitCase{"UpFromTheFirstRow", "Open", Cell::Name, {0, -80}, Verb::Sweep, true},
        ExitCase{"DownFromTheLastRow", "Quit", Cell::Name, {0, 80}, Verb::Sweep, true},
        ExitCase{
            "UpFromASubmenuRowThatIsNotFirst", "More", Cell::Name, {0, -200}, Verb::Sweep, false},
        ExitCase{
            "RightFromTheNameCellCrossesNoBand", "Save", Cell::Name, {300, 0}, Verb::Sweep, false},
        // Followed out of the window, every cell on the way has its say, as a slow pointer's
        // samples would give it.
        ExitCase{"RightFromTheNameCellFollowed", "Save", Cell::Name, {300, 0}, Verb::Follow, true},
        ExitCase{"LeftFromTheNameCellFollowed", "Save", Cell::Name, {-300, 0}, Verb::Follow, true},
        ExitCase{"UpFromAMiddleRowFollowed", "Recent", Cell::Name, {0, -300}, Verb::Follow, true},
        ExitCase{"DiagonallyDownFollowed", "Open", Cell::Name, {120, 300}, Verb::Follow, true},
        ExitCase{"RightFromASubmenuRowOpensInsteadOfClosing",
                 "More",
                 Cell::Name,
                 {300, 0},
                 Verb::Follow,
                 false}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// Moving right from a submenu row into its submenu keeps it open at any speed: wherever the
// samples land (the submenu's left band among other places), the line shows the pointer crossing
// the icon cell before it reaches the name.
class FastIntoSubmenuTest : public KelmoTest::MenuScript {};

TEST_F(FastIntoSubmenuTest, StepsOf8To64PixelsKeepTheSubmenuOpen) {
  RegisterMenus();
  for (const Verb verb : {Verb::Sweep, Verb::Follow}) {
    for (int step = 8; step <= 64; step += 8) {
      for (int phase = 0; phase < step; ++phase) {
        // Through Open, so that More counts as another row and opens its submenu every time.
        const Row more = Hover("File/Open/More");
        Kelmo::Form* submenu = desktop().VisibleWindows().front();
        ASSERT_NE(submenu, more.window);
        const Point start = Centre(*more.name);
        desktop().MovePointer({start.X + phase, start.Y});
        const int goal = submenu->Left() + 100;
        for (Point at = desktop().PointerPosition(); at.X < goal;) {
          at.X += step;
          Travel(desktop(), verb, at);
        }
        SCOPED_TRACE("step " + std::to_string(step) + " phase " + std::to_string(phase));
        ASSERT_TRUE(submenu->Visible());
        ASSERT_TRUE(more.window->Visible());
      }
    }
  }
}

}  // namespace
