// A chain of open menus under the pointer: what leaving across an edge into another window of
// the chain does, and how rows crossed on the way to an open submenu wait before they act.
//
// File's rows are Open, Save, More >, Recent >, Quit, 22 pixels apart; More's submenu (Deeper >,
// Alpha, Beta) opens level with its row and covers File's right edge by 3 pixels, so it lies
// beside File's Recent and Quit rows.
#include <cstdlib>
#include <vector>

#include "menu/menu_script.hpp"

namespace {

using Kelmo::Point;
using KelmoTest::Row;

class MenuChainTest : public KelmoTest::MenuScript {
 protected:
  void SetUp() override {
    MenuScript::SetUp();
    RegisterMenus();
  }

  // Moves the pointer in a straight line to `to`, a pixel or two at a time, as a hand does.
  void StepTo(Point to) {
    const Point from = desktop().PointerPosition();
    const int steps = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y)) / 2 + 1;
    for (int i = 1; i <= steps; ++i)
      desktop().MovePointer(
          {from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
  }

  // File with More's submenu open and the pointer resting on More's mark.
  void OpenMore() {
    Show("File");
    m_more = FindRow("More");
    desktop().MovePointer(m_more.shortcut->PointToScreen({30, 10}));
    m_more_menu = FindRow("Alpha").window;
    ASSERT_TRUE(m_more_menu->Visible());
  }

  Row m_more;
  Kelmo::OrvoMenuForm* m_more_menu = nullptr;
};

TEST_F(MenuChainTest, LeavingASubmenuAcrossItsLeftBandIntoItsParentClosesNothing) {
  const std::vector<Row> rows = Walk("File/More/Deeper");
  Kelmo::OrvoMenuForm* deeper_menu = FindRow("x.txt").window;
  // Deeper sits level with More, so straight left of its icon cell lies More's own row.
  MoveTo(*rows[1].image, {1, 10});
  desktop().MovePointer(rows[1].image->PointToScreen({-4, 10}));
  EXPECT_TRUE(rows[0].window->Visible());
  EXPECT_TRUE(rows[1].window->Visible());
  EXPECT_TRUE(deeper_menu->Visible());
  EXPECT_TRUE(Highlighted(rows[0])) << "back on the row that opened the submenu";
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::Fixed3D);
}

// A hand cutting across Recent toward More's submenu keeps it: Recent highlights as it is crossed
// but opens nothing, and Beta, reached through the submenu, gets the click.
TEST_F(MenuChainTest, ARowCrossedOnTheWayToTheOpenSubmenuOpensNothing) {
  OpenMore();
  const Row recent = FindRow("Recent");
  const Row beta = RowIn(*m_more_menu, "Beta");
  const auto recent_entered = std::make_shared<bool>(false);
  recent.shortcut->MouseEnter +=
      [recent_entered](Kelmo::Control*, const Kelmo::EventArgs&) { *recent_entered = true; };
  StepTo(beta.name->PointToScreen({20, 10}));
  EXPECT_TRUE(*recent_entered) << "the line must cross Recent to show anything";
  EXPECT_TRUE(m_more_menu->Visible());
  EXPECT_EQ(desktop().VisibleWindows().size(), 2U);
  desktop().AdvanceTime(1000);
  EXPECT_EQ(desktop().VisibleWindows().size(), 2U) << "reaching the submenu drops the crossed rows";

  desktop().Click(desktop().PointerPosition());
  EXPECT_EQ(clicks(), std::vector<std::string>{"More/Beta"});
  EXPECT_TRUE(desktop().VisibleWindows().empty());
}

// Where the pointer stops in a crossed row, the row acts once it has rested there 300 ms: a
// command row then hides the open submenu, a submenu row opens its own instead.
TEST_F(MenuChainTest, ACrossedRowActsOnceThePointerRestsInIt) {
  struct Case {
    const char* row;
    Point at;  // in the row's shortcut cell, inside the triangle toward More's submenu
    const char* opens;
  };
  for (const Case& c : {Case{"Recent", {44, 4}, "a.txt"}, Case{"Quit", {52, 2}, nullptr}}) {
    SCOPED_TRACE(c.row);
    OpenMore();
    const Row row = FindRow(c.row);
    desktop().MovePointer(row.shortcut->PointToScreen(c.at));
    EXPECT_TRUE(Highlighted(row));
    EXPECT_TRUE(m_more_menu->Visible());
    desktop().AdvanceTime(299);
    EXPECT_TRUE(m_more_menu->Visible());
    desktop().AdvanceTime(1);
    EXPECT_FALSE(m_more_menu->Visible());
    EXPECT_EQ(desktop().VisibleWindows().size(), c.opens ? 2U : 1U);
    if (c.opens) {
      EXPECT_TRUE(FindRow(c.opens).window->Visible());
    }
    desktop().MovePointer(OUTSIDE);
  }
}

// Resting means not moving: a move toward the submenu starts the wait again, and a move that
// turns away from it lets the row act at once.
TEST_F(MenuChainTest, MovingInACrossedRowRestartsTheWaitAndTurningAwayEndsIt) {
  OpenMore();
  const Row quit = FindRow("Quit");
  desktop().MovePointer(quit.shortcut->PointToScreen({52, 2}));
  desktop().AdvanceTime(200);
  desktop().MovePointer(quit.shortcut->PointToScreen({53, 3}));
  desktop().AdvanceTime(200);
  EXPECT_TRUE(m_more_menu->Visible());
  desktop().MovePointer(quit.shortcut->PointToScreen({40, 3}));  // back, away from it
  EXPECT_FALSE(m_more_menu->Visible());
}

// Away from the submenu (straight down the rows) nothing waits; and a command row whose right
// band leads into the open submenu, reached while it waits, closes nothing.
TEST_F(MenuChainTest, OnlyMovesTowardTheSubmenuWait) {
  OpenMore();
  desktop().MovePointer(m_more.shortcut->PointToScreen({30, 24}));  // straight down, onto Recent
  EXPECT_FALSE(m_more_menu->Visible());
  EXPECT_TRUE(FindRow("a.txt").window->Visible());

  OpenMore();
  const Row quit = FindRow("Quit");
  desktop().MovePointer(quit.shortcut->PointToScreen({52, 2}));
  desktop().MovePointer(quit.shortcut->PointToScreen({55, 10}));
  desktop().MovePointer(quit.shortcut->PointToScreen({60, 10}));
  ASSERT_EQ(desktop().WindowAt(desktop().PointerPosition()), m_more_menu);
  EXPECT_TRUE(quit.window->Visible());
  EXPECT_TRUE(m_more_menu->Visible());
  desktop().AdvanceTime(1000);
  EXPECT_TRUE(m_more_menu->Visible());
}

}  // namespace
