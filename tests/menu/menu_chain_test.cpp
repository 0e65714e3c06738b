// A chain of open menus under the pointer: what leaving across an edge into another window of
// the chain does, how rows crossed on the way to an open submenu wait before they act, how a
// submenu hanging below its parent is reached diagonally, and the lit trail of the open chain.
//
// File's rows are Open, Save, More >, Recent >, Quit, 22 pixels apart; More's submenu (Deeper >,
// Alpha, Beta) opens level with its row and covers File's right edge by 3 pixels, so it lies
// beside File's Recent and Quit rows.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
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

// A submenu reached across its parent's edges: Short's last row opens Long, eight rows tall, so
// Long hangs far below Short, and the way from the row into Long's lower rows leaves Short
// across its bottom edge, then crosses open desktop before Long's left edge.
class DiagonalTest : public MenuChainTest {
 protected:
  void SetUp() override {
    MenuChainTest::SetUp();
    ASSERT_TRUE(mgr().newMenu("Short", Icons()));
    ASSERT_TRUE(mgr().addMenuItem("Short", 0, 1, "One", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Short", 0, 1, "Two", "", Recorder()));
    ASSERT_TRUE(mgr().addParentMenuItem("Short", 2, 3, "Long"));
    ASSERT_TRUE(mgr().newMenu("Long", Icons()));
    for (int i = 1; i <= 8; ++i)
      ASSERT_TRUE(mgr().addMenuItem("Long", 0, 1, "L" + std::to_string(i), "", Recorder()));
    m_long_row = Hover("Short/Long");
    m_long = FindRow("L1").window;
    ASSERT_GT(m_long->Bounds().Bottom(), m_long_row.window->Bounds().Bottom() + 100);
  }

  // Samples every 4 pixels along the line to `to`, 8 ms apart (500 pixels a second), each
  // reported as a display reports one (the line from the last); stops early, at the first sample
  // as low as `stop_at_y`, when asked.
  void SampleTo(Point to, int stop_at_y = INT_MAX) {
    const Point from = desktop().PointerPosition();
    const int samples = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y)) / 4 + 1;
    for (int i = 1; i <= samples; ++i) {
      const Point at{from.X + (to.X - from.X) * i / samples,
                     from.Y + (to.Y - from.Y) * i / samples};
      desktop().SweepPointer(at);
      desktop().AdvanceTime(8);
      if (at.Y >= stop_at_y) return;
    }
  }
  Point LowerRow(int i) { return Centre(*RowIn(*m_long, "L" + std::to_string(i)).name); }
  bool Outside() { return desktop().WindowAt(desktop().PointerPosition()) == nullptr; }

  Row m_long_row;
  Kelmo::OrvoMenuForm* m_long = nullptr;
};

TEST_F(DiagonalTest, AStraightLineReachesTheLowerRows) {
  for (int target = 4; target <= 8; ++target) {
    SCOPED_TRACE(target);
    if (target > 4) {
      Show("Short");
      desktop().MovePointer(Centre(*FindRow("One").name));
      desktop().MovePointer(Centre(*m_long_row.name));
    }
    ASSERT_TRUE(m_long->Visible());
    SampleTo(LowerRow(target));
    EXPECT_TRUE(m_long_row.window->Visible());
    ASSERT_TRUE(m_long->Visible());
    EXPECT_TRUE(Highlighted(RowIn(*m_long, "L" + std::to_string(target))));
    desktop().Click(desktop().PointerPosition());
  }
  EXPECT_EQ(clicks(),
            (std::vector<std::string>{"Long/L4", "Long/L5", "Long/L6", "Long/L7", "Long/L8"}));
}

struct OnTheWayCase {
  const char* name;
  enum Then { Rest, TurnAway, BackToItsRow } then;
  bool closes_at_once;
  bool closes_after_rest;  // having rested 300 ms more
};

void PrintTo(const OnTheWayCase& c, std::ostream* os) { *os << c.name; }

class OnTheWayTest : public DiagonalTest, public ::testing::WithParamInterface<OnTheWayCase> {};

// The pointer stops on the open desktop between the two windows, inside the triangle: it may
// rest there a little, but resting 300 ms or turning out of the triangle closes the menus, and
// coming back to the row that opened the submenu keeps them.
TEST_P(OnTheWayTest, ClosesOnlyOnceThePointerGivesUp) {
  const OnTheWayCase& c = GetParam();
  // Halfway down the open desktop between Short's bottom edge and Long's left edge.
  SampleTo(LowerRow(8), m_long_row.window->Bounds().Bottom() + 30);
  ASSERT_TRUE(Outside());
  ASSERT_TRUE(m_long_row.window->Visible());
  switch (c.then) {
    case OnTheWayCase::Rest:
      desktop().AdvanceTime(299 - 8);
      EXPECT_TRUE(m_long_row.window->Visible());
      desktop().AdvanceTime(1);
      break;
    case OnTheWayCase::TurnAway: {
      const Point at = desktop().PointerPosition();
      desktop().MovePointer({at.X - 30, at.Y + 60});
      ASSERT_TRUE(Outside());
      break;
    }
    case OnTheWayCase::BackToItsRow:
      desktop().MovePointer(Centre(*m_long_row.name));
      break;
  }
  EXPECT_EQ(!m_long_row.window->Visible(), c.closes_at_once);
  desktop().AdvanceTime(300);
  const bool closed = c.closes_at_once || c.closes_after_rest;
  EXPECT_EQ(!m_long_row.window->Visible(), closed);
  EXPECT_EQ(!m_long->Visible(), closed);
  EXPECT_EQ(HostLabel("Short")->BorderStyle() == Kelmo::BorderStyle::None, closed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OnTheWayTest,
    ::testing::Values(OnTheWayCase{"RestingOutsideBothWindows", OnTheWayCase::Rest, true, true},
                      OnTheWayCase{"TurningOutOfTheTriangle", OnTheWayCase::TurnAway, true, true},
                      OnTheWayCase{"ComingBackToItsRow", OnTheWayCase::BackToItsRow, false, false}),
    [](const ::testing::TestParamInfo<OnTheWayCase>& info) {
      return std::string(info.param.name);
    });

// Leaving straight down, away from the submenu, is no journey toward it: the menus close at once.
TEST_F(DiagonalTest, StraightDownOutOfTheParentClosesAtOnce) {
  const Point at = Centre(*m_long_row.name);
  SampleTo({at.X, m_long_row.window->Bounds().Bottom() + 40});
  EXPECT_FALSE(m_long_row.window->Visible());
  EXPECT_FALSE(m_long->Visible());
}

// Menus near the end of the coordinate range: the triangle toward a submenu whose left edge lies
// within half its width of INT_MAX is still worked out without overflow.
TEST_F(MenuChainTest, TheWayToASubmenuAtTheFarEndOfTheDesktop) {
  OpenMore();
  Kelmo::OrvoMenuForm* file = m_more.window;
  file->SetLocation({INT_MAX - 150, 100});
  m_more_menu->SetLocation({INT_MAX - 50, 100 + 1 + 2 * 22 - 30});
  desktop().MovePointer(m_more.name->PointToScreen({30, 10}));
  const Row recent = FindRow("Recent");
  desktop().MovePointer(recent.name->PointToScreen({40, 5}));
  EXPECT_TRUE(Highlighted(recent));
  EXPECT_TRUE(file->Visible());
}

// The open chain keeps a lit trail: each submenu row whose submenu is open stays highlighted
// while the pointer is further down the chain, and goes plain once its submenu hides or another
// row of its window takes the highlight.
struct TrailCase {
  const char* name;
  const char* path;
  enum Then {
    Nothing,
    AnotherParentRow,
    OutOfTheSubmenuLeftward,
    LeftKey,
    TimedOut,
    RestsOnItsRow
  } then;
  const char* lit;  // the highlighted rows of the visible windows, top menu first
};

void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

class TrailTest : public MenuChainTest, public ::testing::WithParamInterface<TrailCase> {
 protected:
  // The rows drawn highlighted in the visible menu windows, top menu (the one shown first) first.
  std::string Lit() {
    std::string lit;
    std::vector<Kelmo::Form*> windows = desktop().VisibleWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      auto* menu = dynamic_cast<Kelmo::OrvoMenuForm*>(*it);
      if (menu == nullptr) continue;
      std::string here;
      for (Kelmo::Control* c : menu->GetTextPanel()->Controls()) {
        auto* name = dynamic_cast<Kelmo::Label*>(c);
        if (name != nullptr && name->Left() == 0 &&
            name->BackColor() == Kelmo::SystemColors::ControlLightLight())
          here += Kelmo::detail::TrimWhiteSpace(name->Text());
      }
      lit += (lit.empty() ? "" : "|") + (here.empty() ? "-" : here);
    }
    return lit;
  }
};

TEST_P(TrailTest, ShowsTheOpenChain) {
  const TrailCase& c = GetParam();
  const std::vector<Row> rows = Walk(c.path);
  switch (c.then) {
    case TrailCase::Nothing:
      break;
    case TrailCase::AnotherParentRow:
      desktop().MovePointer(Centre(*FindRow("Open").name));
      break;
    case TrailCase::OutOfTheSubmenuLeftward: {
      // Alpha's left band, then out past File's left edge.
      const Point band = rows.back().image->PointToScreen({1, 10});
      desktop().MovePointer(band);
      desktop().MovePointer({rows.front().window->Left() - 100, band.Y});
      break;
    }
    case TrailCase::LeftKey:
      desktop().PressKey(Kelmo::Key::Left);
      break;
    case TrailCase::TimedOut:
      // Off More's row to the open desktop below File, not into the submenu, which was never
      // entered and hides by itself.
      desktop().MovePointer(
          {Centre(*rows.back().name).X, rows.back().window->Bounds().Bottom() + 100});
      EXPECT_EQ(Lit(), "More|-");
      desktop().AdvanceTime(2000);
      break;
    case TrailCase::RestsOnItsRow:
      // The pointer rests on More all along: its submenu waits for it, and the row stays lit.
      desktop().AdvanceTime(60'000);
      break;
  }
  EXPECT_EQ(Lit(), c.lit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrailTest,
    ::testing::Values(
        TrailCase{"InTheSubmenu", "File/More/Alpha", TrailCase::Nothing, "More|Alpha"},
        TrailCase{"TwoLevelsDown", "File/More/Deeper/x.txt", TrailCase::Nothing,
                  "More|Deeper|x.txt"},
        TrailCase{"AnotherRowOfTheParent", "File/More/Alpha", TrailCase::AnotherParentRow, "Open"},
        TrailCase{"TheSubmenuLeftAcrossItsEdge", "File/More/Alpha",
                  TrailCase::OutOfTheSubmenuLeftward, "-"},
        TrailCase{"LeftKeyGoesBackToTheRow", "File/More/Alpha", TrailCase::LeftKey, "More"},
        TrailCase{"TheSubmenuTimesOut", "File/More", TrailCase::TimedOut, "-"},
        TrailCase{"TheSubmenuWaitsUnderThePointer", "File/More", TrailCase::RestsOnItsRow,
                  "More|-"}),
    [](const ::testing::TestParamInfo<TrailCase>& info) { return std::string(info.param.name); });

// Crossing Recent on the way lights it for a moment; arriving in More's submenu lights More again.
TEST_F(TrailTest, ArrivingInTheSubmenuAcrossOtherRowsLightsItsRowAgain) {
  OpenMore();
  StepTo(RowIn(*m_more_menu, "Beta").name->PointToScreen({20, 10}));
  EXPECT_EQ(Lit(), "More|Beta");
}

}  // namespace
