// Rows under the pointer: highlight and icon swap, submenus opening and closing, the same-row
// rule, disabled and renamed rows.
#include <memory>
#include <string>
#include <vector>

#include "menu/menu_script.hpp"

namespace {

using KelmoTest::Row;

class RowPointerTest : public KelmoTest::MenuScript {
 protected:
  void SetUp() override {
    MenuScript::SetUp();
    RegisterMenus();
  }

  // Counts the submenu signals a window sends.
  std::shared_ptr<int> CountSubmenuSignals(Kelmo::Form& window) {
    auto count = std::make_shared<int>(0);
    window.TabIndexChanged += [count](Kelmo::Control*, const Kelmo::EventArgs&) { ++*count; };
    return count;
  }
};

TEST_F(RowPointerTest, EnteringACommandRowHighlightsItAndSwapsItsIcon) {
  const Row open = Hover("File/Open");
  EXPECT_TRUE(Highlighted(open));
  EXPECT_EQ(open.image->ImageIndex(), 1);

  // Moving within the row leaves and re-enters its labels: it stays highlighted.
  MoveTo(*open.shortcut, {30, 10});
  EXPECT_TRUE(Highlighted(open));
  EXPECT_EQ(open.image->ImageIndex(), 1);

  const Row save = FindRow("Save");
  desktop().MovePointer(Centre(*save.name));
  EXPECT_TRUE(Plain(open));
  EXPECT_EQ(open.image->ImageIndex(), 0);
  EXPECT_TRUE(Highlighted(save));
}

TEST_F(RowPointerTest, ASubmenuRowSwapsItsMarkAndKeepsItsIconCellEmpty) {
  const Row more = Hover("File/More");
  EXPECT_TRUE(Highlighted(more));
  EXPECT_EQ(more.shortcut->ImageIndex(), 3);
  EXPECT_EQ(more.image->ImageIndex(), -1);
  EXPECT_EQ(more.image->ImageList(), nullptr);

  desktop().MovePointer(Centre(*FindRow("Open").name));
  EXPECT_EQ(more.shortcut->ImageIndex(), 2);
  EXPECT_TRUE(Plain(more));
}

TEST_F(RowPointerTest, EnteringAWindowStopsItsTimer) {
  Show("File");
  desktop().AdvanceTime(1000);
  desktop().MovePointer(Centre(*FindRow("Save").name));
  desktop().AdvanceTime(5000);
  EXPECT_TRUE(FindRow("Save").window->Visible());
}

TEST_F(RowPointerTest, ASubmenuClosesWhenACommandRowIsEnteredAndOpensAgain) {
  const Row more = Hover("File/More");
  Kelmo::OrvoMenuForm* submenu = FindRow("Alpha").window;
  EXPECT_TRUE(submenu->Visible());
  // The submenu lies against the parent's right edge, level with its row.
  EXPECT_EQ(submenu->Left(), more.window->Left() + more.window->Width() - 3);
  EXPECT_EQ(submenu->Top(), more.name->PointToScreen({0, 0}).Y);

  desktop().MovePointer(Centre(*FindRow("Open").name));
  EXPECT_FALSE(submenu->Visible());
  EXPECT_TRUE(more.window->Visible());

  desktop().MovePointer(Centre(*more.name));
  EXPECT_TRUE(submenu->Visible());
  EXPECT_EQ(FindRow("Alpha").window, submenu) << "the submenu window is built once";
}

TEST_F(RowPointerTest, MovingAcrossTheCellsOfOneSubmenuRowSendsOneSignal) {
  Show("File");
  const Row more = FindRow("More");
  const auto signals = CountSubmenuSignals(*more.window);
  desktop().MovePointer(Centre(*more.name));
  MoveTo(*more.image, {14, 10});
  MoveTo(*more.shortcut, {30, 10});
  MoveTo(*more.name, {50, 10});
  EXPECT_EQ(*signals, 1);
  EXPECT_TRUE(FindRow("Alpha").window->Visible());
  EXPECT_TRUE(Highlighted(more));
}

// One open submenu per menu: entering submenu row B hides the submenu that A opened, and that
// one's own open submenu, before B's opens.
TEST_F(RowPointerTest, SubmenuRowBHidesTheSubmenuThatAOpenedWithEverythingItHasOpen) {
  Show("File");
  const Row more = FindRow("More");
  const Row recent = FindRow("Recent");
  const std::vector<Row> walked = Walk("File/More/Deeper");
  Kelmo::OrvoMenuForm* more_menu = walked[1].window;
  Kelmo::OrvoMenuForm* deeper_menu = FindRow("x.txt").window;

  desktop().MovePointer(Centre(*recent.name));
  Kelmo::OrvoMenuForm* recent_menu = FindRow("a.txt").window;
  EXPECT_FALSE(more_menu->Visible());
  EXPECT_FALSE(deeper_menu->Visible());
  EXPECT_TRUE(recent_menu->Visible());
  EXPECT_TRUE(Plain(more));
  EXPECT_TRUE(Highlighted(recent));

  // And back: More's submenu replaces Recent's.
  desktop().MovePointer(Centre(*more.name));
  EXPECT_TRUE(more_menu->Visible());
  EXPECT_FALSE(recent_menu->Visible());
  EXPECT_EQ(desktop().VisibleWindows().size(), 2U);
}

// A window shown again forgets the row left last, so entering that row first counts as
// entering another row: a submenu row opens its submenu at once, without a wiggle.
TEST_F(RowPointerTest, TheRowLeftLastOpensItsSubmenuWhenEnteredFirstAfterShowingAgain) {
  const Row more = Hover("File/More");
  Kelmo::OrvoMenuForm* submenu = FindRow("Alpha").window;
  desktop().MovePointer(OUTSIDE);
  ASSERT_TRUE(more.window->Visible());

  Show("File");
  EXPECT_FALSE(submenu->Visible());
  const auto signals = CountSubmenuSignals(*more.window);
  desktop().MovePointer(Centre(*more.name));
  EXPECT_TRUE(Highlighted(more));
  EXPECT_EQ(*signals, 1);
  EXPECT_TRUE(submenu->Visible());
}

TEST_F(RowPointerTest, ADisabledRowIgnoresThePointer) {
  ASSERT_TRUE(mgr().enableMenuItem("File", "Save", false));
  Show("File");
  const Row save = FindRow("Save");
  desktop().MovePointer(Centre(*save.name));
  EXPECT_EQ(desktop().Hovered(), save.window->GetTextPanel());
  EXPECT_TRUE(Plain(save));
  EXPECT_EQ(save.image->ImageIndex(), 0);

  desktop().Click(Centre(*save.name));
  EXPECT_TRUE(clicks().empty());
  EXPECT_TRUE(save.window->Visible());
}

TEST_F(RowPointerTest, ARenamedRowReportsTheNameItWasAddedWith) {
  ASSERT_TRUE(mgr().renameMenuItem("File", "Open", "Load"));
  Show("File");
  const Row load = FindRow("Load");
  EXPECT_EQ(load.name->Text(), "Load");
  desktop().Click(Centre(*load.name));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Open"}));
}

TEST_F(RowPointerTest, ANameWithSpacesIsFoundTrimmedAndReportedAsGiven) {
  ASSERT_TRUE(mgr().newMenu("Tools", Icons()));
  ASSERT_TRUE(mgr().addMenuItem("Tools", 0, 1, " Spaced\t", "", Recorder()));
  ASSERT_TRUE(mgr().enableMenuItem("Tools", "Spaced", false));
  ASSERT_TRUE(mgr().enableMenuItem("Tools", "Spaced", true));
  ASSERT_TRUE(mgr().setMenuItemTextColour("Tools", "Spaced", Kelmo::Color::FromRgb(200, 0, 0)));

  const Row spaced = Hover("Tools/Spaced");
  EXPECT_EQ(spaced.name->Text(), "   Spaced\t");
  EXPECT_EQ(spaced.name->ForeColor(), Kelmo::Color::FromRgb(200, 0, 0));
  desktop().Click(Centre(*spaced.name));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Tools/ Spaced\t"}));
}

// A narrower row's shortcut cell lines up with the widest row's, so its right band lies at the
// window's right edge: crossing the row to that edge closes nothing until the pointer leaves.
TEST_F(RowPointerTest, ANarrowRowsRightBandLiesAtTheWindowsEdge) {
  ASSERT_TRUE(mgr().newMenu("Wide", Icons()));
  ASSERT_TRUE(mgr().addMenuItem("Wide", 0, 1, "a", "", Recorder()));
  ASSERT_TRUE(mgr().addMenuItem("Wide", 0, 1, std::string(28, 'w'), "", Recorder()));
  const Row a = Hover("Wide/a");
  ASSERT_EQ(a.window->GetTextPanel()->Width(), 150 + 12 + 58);

  for (int x = 10; x < 220; x += 3) {
    desktop().MovePointer(a.window->GetTextPanel()->PointToScreen({x, 10}));
    ASSERT_TRUE(a.window->Visible()) << "at x " << x;
  }
  EXPECT_EQ(desktop().Hovered(), a.shortcut);
  desktop().MovePointer(OUTSIDE);
  EXPECT_FALSE(a.window->Visible());
}

}  // namespace
