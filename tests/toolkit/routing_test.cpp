// Pointer routing through the desktop: hit testing, enter/leave order, client coordinates, and
// handlers that change the scene while an event is being delivered.
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "toolkit/event_log.hpp"

namespace {

using Kelmo::Point;
using Lines = std::vector<std::string>;

// One window at (100, 100), 200 x 100, holding panel P at (10, 10), 150 x 60. In P:
//   A     at (0, 0),    50 x 20, single border  -> screen x 110..159, y 110..129, client at 111,111
//   B     at (40, 10),  50 x 20, behind A       -> screen x 150..199, y 120..139
//   D     at (90, 30),  40 x 20, disabled       -> screen x 200..239, y 140..159
//   Clip  at (130, 40), 60 x 40, sticks out of P on the right and bottom
//         -> bounds x 240..299, y 150..189, visible only at x 240..259, y 150..169
struct Scene {
  // Children go into P in the order A, B, D, Clip, and the path cases rely on the first added
  // sibling being in front where A and B overlap (screen x 150..159, y 120..129); the watcher
  // names F, P, A, B, D and Clip are the names in every expected line, and the form is shown only
  // after all of these are in place.
  Scene() {
    form.SetBounds({100, 100, 200, 100});
    panel.SetBounds({10, 10, 150, 60});
    form.Controls().Add(&panel);
    a.SetBounds({0, 0, 50, 20});
    a.SetBorderStyle(Kelmo::BorderStyle::FixedSingle);
    b.SetBounds({40, 10, 50, 20});
    d.SetBounds({90, 30, 40, 20});
    d.SetEnabled(false);
    clip.SetBounds({130, 40, 60, 40});
    for (Kelmo::Control* label : {&a, &b, &d, &clip}) panel.Controls().Add(label);
    log.Watch(form, "F");
    log.Watch(panel, "P");
    log.Watch(a, "A");
    log.Watch(b, "B");
    log.Watch(d, "D");
    log.Watch(clip, "Clip");
    form.Show();
  }
  // Members are destroyed in reverse order, so the labels, panel and form all go before the log
  // that watches them.
  KelmoTest::EventLog log;
  Kelmo::Form form;
  Kelmo::Panel panel;
  Kelmo::Label a, b, d, clip;
};

class RoutingTest : public KelmoTest::KelmoTest {
 protected:
  // The base fixture is set up before a new Scene is built, so every test starts from its own
  // freshly shown window and an empty log.
  void SetUp() override {
    KelmoTest::SetUp();
    scene = std::make_unique<Scene>();
  }
  std::unique_ptr<Scene> scene;
};

// ---------------------------------------------------------------------------------------------
// Pointer paths and the events they produce

struct PathCase {
  const char* name;
  std::vector<Point> path;
  Lines expected;
};

// Google Test prints a parameter through this, so a failing case is named rather than dumped as
// bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PointerPathTest : public RoutingTest, public ::testing::WithParamInterface<PathCase> {};

// Each point is a separate MovePointer, and Take returns everything logged since the last Take, so
// the whole sequence, order included, is compared at once.
TEST_P(PointerPathTest, ProducesEventLog) {
  for (const Point p : GetParam().path) desktop().MovePointer(p);
  EXPECT_EQ(scene->log.Take(), GetParam().expected);
}

// Worked offsets: the form's client origin is (100, 100), P's is (110, 110) and A's is (111, 111)
// inside its border, so (120, 115) is 9,4 in A and (110, 110) is -1,-1. (155, 125) lies in both A
// and B, and A, added first, reports 44,14. (205, 145) is in disabled D, so P gets 95,35. (270,
// 155) is past P's right edge at 259, so F gets 170,55.
INSTANTIATE_TEST_SUITE_P(
    Paths, PointerPathTest,
    ::testing::Values(
        PathCase{"MovesInClientCoordinatesInsideBorder",
                 {{120, 115}, {121, 116}},
                 {"Enter A", "Move A 9,4", "Move A 10,5"}},
        PathCase{"BorderPixelBelongsToLabel", {{110, 110}}, {"Enter A", "Move A -1,-1"}},
        PathCase{"LeaveBeforeEnterBetweenSiblings",
                 {{120, 115}, {170, 135}},
                 {"Enter A", "Move A 9,4", "Leave A", "Enter B", "Move B 20,15"}},
        PathCase{"FirstAddedSiblingIsInFront", {{155, 125}}, {"Enter A", "Move A 44,14"}},
        PathCase{"ParentToChildAndBack",
                 {{115, 150}, {120, 115}, {115, 150}},
                 {"Enter P", "Move P 5,40", "Leave P", "Enter A", "Move A 9,4", "Leave A",
                  "Enter P", "Move P 5,40"}},
        PathCase{"DisabledLabelPassesToParent", {{205, 145}}, {"Enter P", "Move P 95,35"}},
        PathCase{"ChildClippedToParentClientArea", {{270, 155}}, {"Enter F", "Move F 170,55"}},
        PathCase{"VisiblePartOfClippedChild", {{250, 155}}, {"Enter Clip", "Move Clip 10,5"}},
        PathCase{
            "LeavingEveryWindow", {{120, 115}, {20, 20}}, {"Enter A", "Move A 9,4", "Leave A"}},
        PathCase{"SameTargetOnlyMoves",
                 {{115, 150}, {116, 150}, {117, 151}},
                 {"Enter P", "Move P 5,40", "Move P 6,40", "Move P 7,41"}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Swept paths: a fast pointer's line, and a backend's sample that leaves a window

enum class Verb { Sweep, Follow };

struct LineCase {
  const char* name;
  Point start;  // reached with MovePointer; its events are not logged
  Verb verb;
  Point end;
  Lines expected;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class PointerLineTest : public RoutingTest, public ::testing::WithParamInterface<LineCase> {};

// The start's events are read and dropped, so only what the verb produces is compared; with either
// verb the pointer must end exactly at the end point.
TEST_P(PointerLineTest, ProducesEventLog) {
  const LineCase& c = GetParam();
  desktop().MovePointer(c.start);
  scene->log.Take();
  if (c.verb == Verb::Sweep)
    desktop().SweepPointer(c.end);
  else
    desktop().FollowPointer(c.end);
  EXPECT_EQ(scene->log.Take(), c.expected);
  EXPECT_EQ(desktop().PointerPosition(), c.end);
}

// Worked offsets: sweeping down from (120, 115), A's last row is y 129, giving 9,18 before P gets
// (120, 165) as 10,55. Following right along y 125 to 320 walks each control's last pixel: A at x
// 159 is 48,14, B at x 199 is 49,5, P at x 259 is 149,15, and F at x 299 is 199,25. Nothing lies
// at 320, so the walk ends with Leave F.
INSTANTIATE_TEST_SUITE_P(
    Lines, PointerLineTest,
    ::testing::Values(
        LineCase{"SweepMovesTheLeftControlAtItsLastPixel",
                 {120, 115},
                 Verb::Sweep,
                 {120, 165},
                 {"Move A 9,18", "Leave A", "Enter P", "Move P 10,55"}},
        // B lies across the line between A and F but gets nothing.
        LineCase{"SweepDeliversOnlyTheFirstExit",
                 {120, 125},
                 Verb::Sweep,
                 {270, 125},
                 {"Move A 48,14", "Leave A", "Enter F", "Move F 170,25"}},
        LineCase{"SweepLeavingAtOnceRepeatsTheStartPixel",
                 {159, 115},
                 Verb::Sweep,
                 {165, 115},
                 {"Move A 48,4", "Leave A", "Enter P", "Move P 55,5"}},
        LineCase{
            "SweepInsideOneControlIsAMove", {115, 150}, Verb::Sweep, {118, 152}, {"Move P 8,42"}},
        LineCase{"SweepFromNowhereIsAMove",
                 {20, 20},
                 Verb::Sweep,
                 {120, 115},
                 {"Enter A", "Move A 9,4"}},
        // Inside the window a backend's sample is swept like any other.
        LineCase{"FollowInsideTheWindowSweeps",
                 {120, 125},
                 Verb::Follow,
                 {270, 125},
                 {"Move A 48,14", "Leave A", "Enter F", "Move F 170,25"}},
        // Out of the window every control on the way sees the pointer pass, each at its last
        // pixel, as a slow pointer's samples would show it.
        LineCase{"FollowOutOfTheWindowWalksEveryControlOnTheWay",
                 {120, 125},
                 Verb::Follow,
                 {320, 125},
                 {"Move A 48,14", "Leave A", "Enter B", "Move B 49,5", "Leave B", "Enter P",
                  "Move P 149,15", "Leave P", "Enter F", "Move F 199,25", "Leave F"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The end lies inside W, which is in front, so the follow sweeps: B, P and F lie on the line but
// get nothing, and W is entered at 290 - 280 = 10.
TEST_F(RoutingTest, FollowOntoAWindowInFrontCrossesNothingOnTheWay) {
  Kelmo::Form front;
  front.SetBounds({280, 100, 100, 50});
  scene->log.Watch(front, "W");
  front.Show();
  desktop().MovePointer({120, 125});
  scene->log.Take();
  desktop().FollowPointer({290, 125});
  EXPECT_EQ(scene->log.Take(), (Lines{"Move A 48,14", "Leave A", "Enter W", "Move W 10,25"}));
}

// The end at x 320 lies only in W, behind the main window, so the walk covers P and F at their
// last pixels (149 and 199) before W at 320 - 290 = 30.
TEST_F(RoutingTest, FollowIntoAWindowBehindWalksTheWindowLeft) {
  Kelmo::Form behind;
  behind.SetBounds({290, 100, 100, 50});
  scene->log.Watch(behind, "W");
  behind.Show();
  scene->form.Show();  // back to the front
  desktop().MovePointer({200, 125});
  scene->log.Take();
  desktop().FollowPointer({320, 125});
  EXPECT_EQ(scene->log.Take(), (Lines{"Move P 149,15", "Leave P", "Enter F", "Move F 199,25",
                                      "Leave F", "Enter W", "Move W 30,25"}));
}

// Once A's Leave hides the window, the walk stops there: no further control is entered and nothing
// stays hovered.
TEST_F(RoutingTest, FollowStopsWalkingWhereAHandlerClosedTheWindow) {
  scene->a.MouseLeave += [this](Kelmo::Control*, const Kelmo::EventArgs&) { scene->form.Hide(); };
  desktop().MovePointer({120, 125});
  scene->log.Take();
  desktop().FollowPointer({320, 125});
  EXPECT_EQ(scene->log.Take(), (Lines{"Move A 48,14", "Leave A"}));
  EXPECT_EQ(desktop().Hovered(), nullptr);
}

// The ends are 4,000,000,000 apart on each axis, more than an int can hold; both calls must
// return, store the end exactly and leave nothing hovered.
TEST_F(RoutingTest, SweepBetweenFarApartPointsEnds) {
  desktop().MovePointer({120, 115});
  desktop().SweepPointer({-2000000000, 2000000000});
  desktop().FollowPointer({2000000000, -2000000000});
  EXPECT_EQ(desktop().PointerPosition(), (Point{2000000000, -2000000000}));
  EXPECT_EQ(desktop().Hovered(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Visibility, window order, clicks

TEST_F(RoutingTest, WindowHiddenUnderPointerLeavesAtNextEvent) {
  // Hiding the window logs nothing by itself; the Leave comes with the next pointer event, even
  // one at the same position.
  desktop().MovePointer({120, 115});
  scene->log.Take();
  scene->form.Hide();
  EXPECT_EQ(scene->log.Take(), Lines{});
  desktop().MovePointer({120, 115});
  EXPECT_EQ(scene->log.Take(), Lines{"Leave A"});
  EXPECT_EQ(desktop().Hovered(), nullptr);
}

// With A hidden, the same point now hits P, at 120 - 110, 115 - 110 = 10,5.
TEST_F(RoutingTest, HiddenLabelIsSkippedAndLeftAtNextEvent) {
  desktop().MovePointer({120, 115});
  scene->log.Take();
  scene->a.SetVisible(false);
  desktop().MovePointer({120, 115});
  EXPECT_EQ(scene->log.Take(), (Lines{"Leave A", "Enter P", "Move P 10,5"}));
}

// W covers screen x 150..249, y 100..149, so (170, 115) is 20,15 in W; once the main window is
// raised, the same point is 60,5 in P.
TEST_F(RoutingTest, FrontWindowTakesThePointerUntilAnotherIsBroughtForward) {
  Kelmo::Form front;
  front.SetBounds({150, 100, 100, 50});
  scene->log.Watch(front, "W");
  front.Show();
  desktop().MovePointer({170, 115});
  EXPECT_EQ(scene->log.Take(), (Lines{"Enter W", "Move W 20,15"}));
  EXPECT_EQ(desktop().WindowAt({170, 115}), &front);

  scene->form.Show();  // already visible: only comes to the front
  desktop().MovePointer({170, 115});
  EXPECT_EQ(scene->log.Take(), (Lines{"Leave W", "Enter P", "Move P 60,5"}));
}

// Each Click routes a move to the point first, with any Leave and Enter it needs, and then clicks
// whatever is hovered.
TEST_F(RoutingTest, ClickMovesFirstThenClicksTheTarget) {
  desktop().Click({205, 145});  // the disabled label's parent takes the click
  EXPECT_EQ(scene->log.Take(), (Lines{"Enter P", "Move P 95,35", "Click P"}));
  desktop().Click({120, 115});
  EXPECT_EQ(scene->log.Take(), (Lines{"Leave P", "Enter A", "Move A 9,4", "Click A"}));
  desktop().Click({20, 20});  // nothing there
  EXPECT_EQ(scene->log.Take(), Lines{"Leave A"});
}

// A pop-up that closes on Clicking takes itself out of the way before the click is routed.
TEST_F(RoutingTest, ClickingIsRaisedBeforeTheClickIsRouted) {
  Kelmo::Form popup;
  popup.SetBounds({110, 110, 30, 30});
  scene->log.Watch(popup, "Popup");
  popup.Show();
  // The handler runs before routing and hides the pop-up, so A rather than the pop-up gets the
  // click; the id from += removes the handler so it outlives no test state.
  const int id = desktop().Clicking += [&](Kelmo::Desktop*, const Kelmo::MouseEventArgs& e) {
    scene->log.Note("Clicking " + std::to_string(e.X) + "," + std::to_string(e.Y));
    popup.Hide();
  };
  desktop().Click({120, 115});
  desktop().Clicking.Remove(id);
  EXPECT_EQ(scene->log.Take(), (Lines{"Clicking 120,115", "Enter A", "Move A 9,4", "Click A"}));
}

// A pop-up can follow the pointer outside every window: each move is told, after it was routed,
// also where no control is, and so are the moves that sweeps and clicks make.
TEST_F(RoutingTest, PointerMovedFollowsEveryMoveAfterItIsRouted) {
  // Each Moved note follows that move's routing, including the move at (900, 700) where no control
  // is and the move that Click makes before its Click.
  const int id = desktop().PointerMoved += [&](Kelmo::Desktop*, const Kelmo::MouseEventArgs& e) {
    scene->log.Note("Moved " + std::to_string(e.X) + "," + std::to_string(e.Y));
  };
  desktop().MovePointer({120, 115});
  desktop().MovePointer({900, 700});
  desktop().Click({120, 115});
  desktop().PointerMoved.Remove(id);
  EXPECT_EQ(scene->log.Take(),
            (Lines{"Enter A", "Move A 9,4", "Moved 120,115", "Leave A", "Moved 900,700", "Enter A",
                   "Move A 9,4", "Moved 120,115", "Click A"}));
}

// A second PointerLeave, with nothing hovered, must log nothing.
TEST_F(RoutingTest, PointerLeaveEndsTheHover) {
  desktop().MovePointer({120, 115});
  scene->log.Take();
  desktop().PointerLeave();
  EXPECT_EQ(scene->log.Take(), Lines{"Leave A"});
  EXPECT_EQ(desktop().Hovered(), nullptr);
  desktop().PointerLeave();
  EXPECT_EQ(scene->log.Take(), Lines{});
}

// The disabled window still owns the point for WindowAt, and the enabled window behind it gets no
// event; ControlAt finds nothing.
TEST_F(RoutingTest, DisabledWindowGetsNothingButHidesWhatIsBehind) {
  Kelmo::Form behind;
  behind.SetBounds({0, 0, 400, 400});
  scene->log.Watch(behind, "Behind");
  behind.Show();
  scene->form.Show();
  scene->form.SetEnabled(false);
  desktop().MovePointer({120, 115});
  EXPECT_EQ(scene->log.Take(), Lines{});
  EXPECT_EQ(desktop().ControlAt({120, 115}), nullptr);
  EXPECT_EQ(desktop().WindowAt({120, 115}), &scene->form);
}

// ---------------------------------------------------------------------------------------------
// Handlers that change the scene during delivery

TEST_F(RoutingTest, HoveredLabelDestroyedInItsOwnEnter) {
  // Resetting the pointer inside its own Enter destroys the label mid-delivery; it must drop out
  // of P (count back to 4), get no Move, and not stay hovered. The next move reaches P at 5,45.
  auto doomed = std::make_unique<Kelmo::Label>();
  doomed->SetBounds({0, 40, 20, 20});  // screen x 110..129, y 150..169
  scene->panel.Controls().Add(doomed.get());
  scene->log.Watch(*doomed, "Doomed");
  doomed->MouseEnter += [&doomed](Kelmo::Control*, const Kelmo::EventArgs&) { doomed.reset(); };

  desktop().MovePointer({115, 155});
  EXPECT_EQ(scene->log.Take(), Lines{"Enter Doomed"});
  EXPECT_EQ(desktop().Hovered(), nullptr);
  EXPECT_EQ(scene->panel.Controls().Count(), 4);
  desktop().MovePointer({115, 155});
  EXPECT_EQ(scene->log.Take(), (Lines{"Enter P", "Move P 5,45"}));
}

// B2 sits where B did; A's Leave destroys it before it can be entered, so P is entered at 60,25.
TEST_F(RoutingTest, LeaveHandlerDestroyingTheNextTargetSendsEnterToWhatIsThereNow) {
  auto b = std::make_unique<Kelmo::Label>();
  b->SetBounds({40, 10, 50, 20});
  scene->panel.Controls().Add(b.get());
  scene->panel.Controls().Remove(&scene->b);
  scene->log.Watch(*b, "B2");
  scene->a.MouseLeave += [&b](Kelmo::Control*, const Kelmo::EventArgs&) { b.reset(); };

  desktop().MovePointer({120, 115});
  desktop().MovePointer({170, 135});
  EXPECT_EQ(scene->log.Take(),
            (Lines{"Enter A", "Move A 9,4", "Leave A", "Enter P", "Move P 60,25"}));
}

// Hiding the window from A's Leave ends delivery: B is never entered and nothing stays hovered.
TEST_F(RoutingTest, LeaveHandlerHidingTheWindowStopsDelivery) {
  scene->a.MouseLeave += [this](Kelmo::Control*, const Kelmo::EventArgs&) { scene->form.Hide(); };
  desktop().MovePointer({120, 115});
  desktop().MovePointer({170, 135});
  EXPECT_EQ(scene->log.Take(), (Lines{"Enter A", "Move A 9,4", "Leave A"}));
  EXPECT_EQ(desktop().Hovered(), nullptr);
}

// Hiding from inside Enter still lets A's Move through; the Leave waits for the next pointer
// event.
TEST_F(RoutingTest, EnterHandlerHidingItsWindowStillGetsTheMoveThenLeaves) {
  scene->a.MouseEnter += [this](Kelmo::Control*, const Kelmo::EventArgs&) { scene->form.Hide(); };
  desktop().MovePointer({120, 115});
  EXPECT_EQ(scene->log.Take(), (Lines{"Enter A", "Move A 9,4"}));
  desktop().MovePointer({120, 115});
  EXPECT_EQ(scene->log.Take(), Lines{"Leave A"});
}

// A's Leave moves B under a window that was never shown, so the point now belongs to P, at 60,25.
TEST_F(RoutingTest, LeaveHandlerMovingTheNextTargetAwaySendsEnterToWhatIsThereNow) {
  Kelmo::Form other;
  Kelmo::Panel elsewhere;
  other.Controls().Add(&elsewhere);
  scene->a.MouseLeave +=
      [&](Kelmo::Control*, const Kelmo::EventArgs&) { elsewhere.Controls().Add(&scene->b); };
  desktop().MovePointer({120, 115});
  desktop().MovePointer({170, 135});
  EXPECT_EQ(scene->log.Take(),
            (Lines{"Enter A", "Move A 9,4", "Leave A", "Enter P", "Move P 60,25"}));
  EXPECT_EQ(scene->b.Parent(), &elsewhere);
}

// Destroying the form inside the button's Click leaves the button without a parent and the form
// gone from the visible windows.
TEST_F(RoutingTest, WindowDestroyedByAClickHandler) {
  auto window = std::make_unique<Kelmo::Form>();
  window->SetBounds({500, 500, 50, 50});
  Kelmo::Label button;
  window->Controls().Add(&button);
  scene->log.Watch(button, "Button");
  button.Click += [&window](Kelmo::Control*, const Kelmo::EventArgs&) { window.reset(); };
  window->Show();

  desktop().Click({510, 510});
  EXPECT_EQ(scene->log.Take(), (Lines{"Enter Button", "Move Button 10,10", "Click Button"}));
  EXPECT_EQ(desktop().VisibleWindows(), std::vector<Kelmo::Form*>{&scene->form});
  EXPECT_EQ(button.Parent(), nullptr);
  // The button is orphaned, so it is no longer under the pointer.
  desktop().MovePointer({510, 510});
  EXPECT_EQ(scene->log.Take(), Lines{"Leave Button"});
}

// The exception escapes MovePointer, yet the pointer position and the hover on B are already
// recorded, so the next move is a plain Move at 21,15 with no second Enter.
TEST_F(RoutingTest, ThrowingEnterHandlerLeavesTheTargetRecordedAsHovered) {
  scene->b.MouseEnter +=
      [](Kelmo::Control*, const Kelmo::EventArgs&) { throw std::runtime_error("enter failed"); };
  desktop().MovePointer({120, 115});
  EXPECT_THROW(desktop().MovePointer({170, 135}), std::runtime_error);
  EXPECT_EQ(scene->log.Take(), (Lines{"Enter A", "Move A 9,4", "Leave A", "Enter B"}));
  EXPECT_EQ(desktop().Hovered(), &scene->b);
  EXPECT_EQ(desktop().PointerPosition(), (Point{170, 135}));

  desktop().MovePointer({171, 135});
  desktop().MovePointer({20, 20});
  EXPECT_EQ(scene->log.Take(), (Lines{"Move B 21,15", "Leave B"}));
}

// The exception from A's Leave escapes Click before B is entered and before any Click is
// delivered, leaving nothing hovered; the next move enters B afresh at 20,15.
TEST_F(RoutingTest, ThrowingLeaveHandlerLeavesNothingHovered) {
  scene->a.MouseLeave +=
      [](Kelmo::Control*, const Kelmo::EventArgs&) { throw std::runtime_error("leave failed"); };
  desktop().MovePointer({120, 115});
  EXPECT_THROW(desktop().Click({170, 135}), std::runtime_error);
  EXPECT_EQ(desktop().Hovered(), nullptr);
  desktop().MovePointer({170, 135});
  EXPECT_EQ(scene->log.Take(),
            (Lines{"Enter A", "Move A 9,4", "Leave A", "Enter B", "Move B 20,15"}));
}

}  // namespace
