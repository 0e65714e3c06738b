// Being told that a menu closed: once per top-level window that hides, with the menu's name and
// why, after whatever closed it finished; clicks outside every menu and the application losing
// the keyboard close the open menus.
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "menu/menu_script.hpp"

namespace {

using Kelmo::CloseReason;
using KelmoTest::Row;
using Lines = std::vector<std::string>;

// Turns each CloseReason into the word that goes into the log lines, so the expected reports can
// be plain strings. The switch has no default, so a value outside the listed enumerators falls
// through to "?".
std::string Name(CloseReason why) {
  switch (why) {
    case CloseReason::ItemClicked:
      return "ItemClicked";
    case CloseReason::PointerLeft:
      return "PointerLeft";
    case CloseReason::TimedOut:
      return "TimedOut";
    case CloseReason::Escape:
      return "Escape";
    case CloseReason::ClickedOutside:
      return "ClickedOutside";
    case CloseReason::ApplicationDeactivated:
      return "ApplicationDeactivated";
    case CloseReason::Replaced:
      return "Replaced";
  }
  return "?";
}

// Registers MenuScript's menus and then installs a closed handler. Each report is logged as "menu
// reason after N", where N is the number of item callbacks run by the time the report arrives.
class ClosedHandlerTest : public KelmoTest::MenuScript {
 protected:
  void SetUp() override {
    MenuScript::SetUp();
    RegisterMenus();
    // Each report says how many clicks the host had seen by then, to show it came after them.
    mgr().setMenuClosedHandler([this](const std::string& menu, CloseReason why) {
      log->push_back(menu + " " + Name(why) + " after " + std::to_string(clicks().size()));
    });
  }
  // The handler is cleared before the base tear-down. Its lambda captures this, so any menu closed
  // while MenuScript::TearDown runs would otherwise call into a fixture that is being destroyed.
  void TearDown() override {
    mgr().setMenuClosedHandler(nullptr);
    MenuScript::TearDown();
  }
  // Shared, since windows and handlers may outlive the test body.
  std::shared_ptr<Lines> log = std::make_shared<Lines>();
};

// ---------------------------------------------------------------------------------------------
// Every way of closing, and what is reported

class ClosingReportTest;

// A named action run on the fixture, and the exact log it must leave. An empty list means that no
// report at all is expected.
struct ClosingCase {
  const char* name;
  std::function<void(ClosingReportTest&)> act;
  Lines reported;
};

// Prints only the case name, so a failure message shows the name rather than the bytes of the
// std::function.
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class ClosingReportTest : public ClosedHandlerTest,
                          public ::testing::WithParamInterface<ClosingCase> {
 public:
  // Leaves `cell` of the row `path` ends on, after a last move at `at` in it.
  // Hovers the row of `path`, moves to `at` in one of its cells, then jumps `by` from there, out
  // of the window across the edge that band lies on.
  void LeaveFrom(const std::string& path, Kelmo::Label* Row::*cell, Kelmo::Point at,
                 Kelmo::Point by) {
    // Hover opens each menu along the path and returns the final row. The member pointer chooses
    // which of its labels `at` is measured in.
    const Row row = Hover(path);
    const Kelmo::Point last = (row.*cell)->PointToScreen(at);
    // Two moves: the first puts the pointer inside the cell, so that row is the last one the
    // manager saw. The second jumps `by` in a single step, straight out of the window.
    desktop().MovePointer(last);
    desktop().MovePointer({last.X + by.X, last.Y + by.Y});
  }
  using MenuScript::Centre;
  using MenuScript::ClickPath;
  using MenuScript::desktop;
  using MenuScript::FindRow;
  using MenuScript::Hover;
  using MenuScript::MoveTo;
  using MenuScript::OUTSIDE;
  using MenuScript::Show;
};

// Every case must also leave no diagnostics, so a close that is handled wrongly but still reported
// shows up here.
TEST_P(ClosingReportTest, ReportsTheTopLevelMenusThatClosed) {
  GetParam().act(*this);
  EXPECT_EQ(*log, GetParam().reported);
  EXPECT_TRUE(Diagnostics().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingReportTest,
    ::testing::Values(
        ClosingCase{"ClickAfterTheCallback",
                    [](ClosingReportTest& t) { t.ClickPath("File/Open"); },
                    {"File ItemClicked after 1"}},
        ClosingCase{"ClickInASubmenuClosesTheTopMenuToo",
                    [](ClosingReportTest& t) { t.ClickPath("File/More/Alpha"); },
                    {"File ItemClicked after 1"}},
        ClosingCase{"ClickInTheThirdLevelClosesTheWholeChain",
                    [](ClosingReportTest& t) { t.ClickPath("File/More/Deeper/x.txt"); },
                    {"File ItemClicked after 1"}},
        ClosingCase{"LeavingTheFirstRowUpward",
                    [](ClosingReportTest& t) {
                      // From x 50 on the top edge of Open's name label, 200 pixels up leaves the
                      // window through its top. No item ran, so the count is 0.
                      t.LeaveFrom("File/Open", &Row::name, {50, 0}, {0, -200});
                    },
                    {"File PointerLeft after 0"}},
        ClosingCase{"LeavingASubmenuToTheRightClosesItsParent",
                    [](ClosingReportTest& t) {
                      // Leaving the submenu's right side hides the whole chain, and the one report
                      // names File, the top-level menu, not More.
                      t.LeaveFrom("File/More/Alpha", &Row::shortcut, {55, 10}, {300, 0});
                    },
                    {"File PointerLeft after 0"}},
        ClosingCase{"LeavingASubmenuToTheLeftClosesOnlyIt",
                    [](ClosingReportTest& t) {
                      // Leaving across the submenu's left edge hides only that submenu. Reports
                      // are made per top-level window, so the empty list expects none.
                      t.LeaveFrom("File/More/Alpha", &Row::image, {1, 10}, {-300, 0});
                    },
                    {}},
        ClosingCase{
            "LeavingTheIconColumnAcrossItsBand",
            [](ClosingReportTest& t) {
              const Row open = t.Hover("File/Open");
              // The gap below Open, in the icon column's left band, then out leftward.
              t.MoveTo(*open.window->GetImagesPanel(), {0, 21});
              t.desktop().MovePointer(open.window->GetImagesPanel()->PointToScreen({-200, 21}));
            },
            {"File PointerLeft after 0"}},
        ClosingCase{"TimerRunningOut",
                    [](ClosingReportTest& t) {
                      t.Show("File");
                      // With the pointer never on the menu, two seconds let its timer run out,
                      // which gives a TimedOut report.
                      t.desktop().AdvanceTime(2000);
                    },
                    {"File TimedOut after 0"}},
        ClosingCase{"ClickOutside",
                    [](ClosingReportTest& t) {
                      t.Hover("File/More/Alpha");
                      // A whole chain is open, but only one report, for File, is expected.
                      t.desktop().Click(t.OUTSIDE);
                    },
                    {"File ClickedOutside after 0"}},
        ClosingCase{"ClickOnTheMenuItselfClosesNothing",
                    [](ClosingReportTest& t) {
                      const Row open = t.Hover("File/Open");
                      // Clicking the window's own frame and then a submenu row must close nothing,
                      // hence the empty list.
                      t.desktop().Click(open.window->PointToScreen({0, 0}));  // the frame
                      t.desktop().Click(t.Centre(*t.FindRow("More").name));   // a submenu row
                    },
                    {}},
        ClosingCase{"ApplicationDeactivated",
                    [](ClosingReportTest& t) {
                      t.Hover("File/More");
                      t.desktop().ApplicationDeactivated();
                    },
                    {"File ApplicationDeactivated after 0"}},
        ClosingCase{"NextShowMenu",
                    [](ClosingReportTest& t) {
                      t.Show("File");
                      // Showing Edit replaces File. Showing Edit again replaces the open Edit
                      // itself, so reshowing the same menu is reported too.
                      t.Show("Edit");
                      t.Show("Edit");
                    },
                    {"File Replaced after 0", "Edit Replaced after 0"}},
        ClosingCase{"HostHidingTheWindow",
                    [](ClosingReportTest& t) { t.Hover("File/Open").window->Hide(); },
                    {"File Replaced after 0"}},
        ClosingCase{"NothingOpenNothingReported",
                    [](ClosingReportTest& t) {
                      t.Show("File");
                      // Once the timeout has closed File, the click outside and the deactivation
                      // find nothing open and add no lines.
                      t.desktop().AdvanceTime(2000);
                      t.desktop().Click(t.OUTSIDE);
                      t.desktop().ApplicationDeactivated();
                    },
                    {"File TimedOut after 0"}}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What closing everything does to the windows and labels

TEST_F(ClosedHandlerTest, ClickOutsideClosesEveryMenuThenReachesItsTarget) {
  m_host.Show();
  Kelmo::Label* edit = HostLabel("Edit");
  // The host label's own click handler logs and opens Edit. Its line must come after the close
  // report.
  edit->Click += [this, edit](Kelmo::Control*, const Kelmo::EventArgs&) {
    log->push_back("host click");
    ASSERT_TRUE(mgr().showMenu(edit, "Edit"));
  };
  // Walk opens the File, More and Deeper chain, and its rows are kept so every window can be
  // checked once the click has closed them.
  const std::vector<Row> rows = Walk("File/More/Deeper");
  // Edit's label lies outside every menu. The chain closes and is reported first, and only then
  // does the click reach the label, which opens Edit.
  desktop().Click(Centre(*edit));
  for (const Row& row : rows) EXPECT_FALSE(row.window->Visible());
  // The invoking label's border shows which menu is open: None once File has closed, Fixed3D on
  // Edit.
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_EQ(edit->BorderStyle(), Kelmo::BorderStyle::Fixed3D);
  EXPECT_TRUE(FindRow("Undo").window->Visible());
  EXPECT_EQ(*log, (Lines{"File ClickedOutside after 0", "host click"}));
}

TEST_F(ClosedHandlerTest, AHandlerMayShowAnotherMenu) {
  // This handler logs without the click count. Opening Edit from within File's report must leave
  // Edit fully open and working.
  mgr().setMenuClosedHandler([this](const std::string& menu, CloseReason why) {
    log->push_back(menu + " " + Name(why));
    if (menu == "File") Show("Edit");
  });
  ClickPath("File/Save");
  const Row undo = FindRow("Undo");
  EXPECT_TRUE(undo.window->Visible());
  EXPECT_EQ(HostLabel("Edit")->BorderStyle(), Kelmo::BorderStyle::Fixed3D);
  desktop().Click(Centre(*undo.name));
  EXPECT_EQ(*log, (Lines{"File ItemClicked", "Edit ItemClicked"}));
  // Both item callbacks ran, so the menu opened from the handler behaves like any other.
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Save", "Edit/Undo"}));
}

// The report of a menu replaced from inside another report's handler joins the same round.
TEST_F(ClosedHandlerTest, AHandlerReplacingAMenuIsToldOfThatToo) {
  mgr().setMenuClosedHandler([this](const std::string& menu, CloseReason why) {
    log->push_back(menu + " " + Name(why));
    // File's report opens Edit, and Edit's ClickedOutside report opens File.
    if (menu == "File") Show("Edit");
    if (menu == "Edit" && why == CloseReason::ClickedOutside) Show("File");
  });
  Show("Edit");
  // Edit closes, its handler shows File, and nothing was open to replace. So the log holds one
  // line and File stays open.
  desktop().Click(OUTSIDE);
  EXPECT_EQ(*log, (Lines{"Edit ClickedOutside"}));
  EXPECT_TRUE(FindRow("Open").window->Visible());
  // Trace: Recent replaces File ("File Replaced"). The handler then shows Edit, which replaces the
  // Recent just shown ("Recent Replaced"). Edit is what ends up open.
  Show("Recent");
  EXPECT_EQ(*log, (Lines{"Edit ClickedOutside", "File Replaced", "Recent Replaced"}));
  EXPECT_TRUE(FindRow("Undo").window->Visible());
}

TEST_F(ClosedHandlerTest, AThrowingHandlerReachesTheCallerAndLeavesTheMenusUsable) {
  mgr().setMenuClosedHandler(
      [](const std::string&, CloseReason) { throw std::runtime_error("handler failed"); });
  const Row open = Hover("File/Open");
  // The handler's exception comes out of the desktop click. Yet the window is already hidden, the
  // border reset and the item callback run, so closing finishes before the handler is called.
  EXPECT_THROW(desktop().Click(Centre(*open.name)), std::runtime_error);
  EXPECT_FALSE(open.window->Visible());
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Open"}));

  Show("Edit");
  // Replacing Edit calls the throwing handler, and Show throws. File is still shown, and Edit's
  // rows are gone.
  EXPECT_THROW(Show("File"), std::runtime_error);
  EXPECT_TRUE(FindRow("Open").window->Visible());
  EXPECT_THROW(FindRow("Undo"), std::runtime_error) << "Edit was replaced";
}

// When the click's callback throws, the host is still told, and the callback's exception is the
// one that goes on.
TEST_F(ClosedHandlerTest, ACallbackThrowingStillReportsTheClose) {
  ASSERT_TRUE(mgr().newMenu("Risky", Icons()));
  ASSERT_TRUE(mgr().addMenuItem("Risky", 0, 1, "Fail", "",
                                [](auto&, auto&) { throw std::logic_error("callback failed"); }));
  mgr().setMenuClosedHandler([this](const std::string& menu, CloseReason why) {
    log->push_back(menu + " " + Name(why));
    throw std::runtime_error("handler failed too");
  });
  EXPECT_THROW(ClickPath("Risky/Fail"), std::logic_error);
  EXPECT_EQ(*log, Lines{"Risky ItemClicked"});
  // The handler's exception is not lost: it is recorded as a diagnostic.
  EXPECT_TRUE(Diagnosed("menu closed handler"));
}

TEST_F(ClosedHandlerTest, WindowsTheHostBuiltAreNotReported) {
  // A window the host builds itself through CreateMenuForm. Showing it, clicking a row and hiding
  // it must produce no report.
  std::unique_ptr<Kelmo::OrvoMenuForm> own = mgr().CreateMenuForm(HostLabel("Edit"), false);
  ASSERT_NE(own, nullptr);
  own->Show();
  desktop().Click(Centre(*RowIn(*own, "Undo").name));
  own->Show();
  own->Hide();
  EXPECT_EQ(*log, Lines{});
}

TEST_F(ClosedHandlerTest, DestroyingTheInvokingLabelOfAnOpenMenuClosesIt) {
  auto label = std::make_unique<Kelmo::Label>();
  label->SetText("Edit");
  ASSERT_TRUE(mgr().showMenu(label.get(), "Edit"));
  // The menu's window is kept, so after the label is gone the test can check that it is no longer
  // the visible front window.
  Kelmo::Form* window = desktop().VisibleWindows().front();
  label.reset();
  EXPECT_EQ(*log, Lines{"Edit Replaced after 0"});
  // Either no window is visible, or the front one is a different window.
  EXPECT_TRUE(desktop().VisibleWindows().empty() || desktop().VisibleWindows().front() != window);
}

// The label's destructor cannot pass the handler's exception on: it is reported, and the manager
// keeps nothing of the destroyed window, so the next showing closes nothing that is gone.
TEST_F(ClosedHandlerTest, AHandlerThrowingAsTheInvokingLabelIsDestroyedLeavesNoTrace) {
  mgr().setMenuClosedHandler(
      [](const std::string&, CloseReason) { throw std::runtime_error("handler failed"); });
  auto label = std::make_unique<Kelmo::Label>();
  label->SetText("Edit");
  ASSERT_TRUE(mgr().showMenu(label.get(), "Edit"));
  // The label's destructor calls the throwing handler. The exception stays inside and is only
  // diagnosed.
  label.reset();
  EXPECT_TRUE(Diagnosed("handler failed"));
  // The manager keeps nothing of Edit's window, so showing File replaces nothing. The handler is
  // not called and nothing throws.
  EXPECT_NO_THROW(Show("File"));
  EXPECT_TRUE(FindRow("Open").window->Visible());
}

}  // namespace
