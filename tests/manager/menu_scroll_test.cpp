// A menu taller than its screen, with fitting on: cut to the screen's height, its rows scrolled
// by the wheel, the keyboard and the strips, and its edges closing on the rows that show.
#include <string>
#include <vector>

#include "manager/manager_fixture.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Color;
using Kelmo::Point;
using Kelmo::Rectangle;

constexpr int ROWS = 60;
constexpr int PITCH = 22;  // a row and the gap under it
constexpr int STRIP = 12;  // a scroll strip
constexpr int SCREEN_HEIGHT = 600;
// Inside the frame: 598; with the bottom strip only, 586 pixels of rows; rows end at 1318, so
// the last row ends on the bottom edge at an offset of 1318 - 586 = 732.
constexpr int MAX_OFFSET = ROWS * PITCH - 2 - (SCREEN_HEIGHT - 2 - STRIP);

// Where the rows are: which row shows right under the top strip or frame, and the strips.
struct View {
  int first;  // the row whose top shows first
  bool up;
  bool down;
  bool operator==(const View&) const = default;
};

class MenuScrollTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    desktop().SetScreens({{0, 0, 800, SCREEN_HEIGHT}});
    ASSERT_TRUE(mgr().newMenu("Long", Images()));
    for (int i = 1; i <= ROWS; ++i)
      ASSERT_TRUE(mgr().addMenuItem("Long", 0, 1, "Row " + std::to_string(i), "", Recorder()));
    mgr().setFitToScreen(true);
    mgr().setMenuClosedHandler([this](const std::string& menu, Kelmo::CloseReason why) {
      m_closed.push_back(menu + (why == Kelmo::CloseReason::PointerLeft ? " left" : " other"));
    });
    m_host.Show();
    m_label = HostLabel("Long", {10, 5});
    ASSERT_TRUE(mgr().showMenu(m_label, "Long"));
    m_window = dynamic_cast<Kelmo::OrvoMenuForm*>(desktop().VisibleWindows().front());
    ASSERT_NE(m_window, nullptr);
    m_items = InfoOf(*m_window).GetCustomMenuItemList();
  }
  Kelmo::Label* Row(int n) { return NameLabel(*m_items, "Row " + std::to_string(n)); }
  // The row whose name shows at window height y, or 0.
  int RowAt(int y) {
    Kelmo::Control* hit = desktop().ControlAt({m_window->Left() + 60, m_window->Top() + y});
    for (int n = 1; n <= ROWS; ++n)
      if (hit == Row(n)) return n;
    return 0;
  }
  void TearDown() override {
    // The host's labels go after this fixture's members; their menus' closing is not ours.
    mgr().setMenuClosedHandler(nullptr);
    ManagerTest::TearDown();
  }
  // The window point at height y, a little into the text column.
  Point At(int y) { return {m_window->Left() + 60, m_window->Top() + y}; }
  // Whether the whole of a row shows between the strips.
  bool ShowsWhole(const Kelmo::Control& row) {
    const Kelmo::Control& column = *row.Parent();
    const Point corner = row.PointToScreen({0, 0});
    const Point column_corner = column.PointToScreen({0, 0});
    const Rectangle shown{corner.X, corner.Y, row.Width(), row.Height()};
    return shown.Intersect({column_corner.X, column_corner.Y, column.Width(), column.Height()}) ==
           shown;
  }
  View Seen() {
    const bool up = StripShows(STRIP / 2);
    const bool down = StripShows(m_window->Height() - STRIP / 2);
    return {RowAt(1 + (up ? STRIP : 0)), up, down};
  }
  // Whether a strip shows at window height y: the window's grey across it, an arrow in its
  // middle, and nothing of the rows' shading.
  bool StripShows(int y) {
    const auto pixels = desktop().Grab(*m_window);
    const Color grey = Kelmo::SystemColors::Control();
    const int middle = m_window->Width() / 2;
    return pixels->GetPixel(10, y) == grey && pixels->GetPixel(m_window->Width() - 10, y) == grey &&
           pixels->GetPixel(middle, y) == Kelmo::SystemColors::ControlDarkDark();
  }

  Kelmo::Label* m_label = nullptr;
  Kelmo::OrvoMenuForm* m_window = nullptr;
  Kelmo::MenuItemList* m_items = nullptr;
  std::vector<std::string> m_closed;
};

TEST_F(MenuScrollTest, IsCutToTheScreenAndTheWheelScrollsWholeRows) {
  EXPECT_EQ(m_window->Bounds(), (Rectangle{12, 0, 188, SCREEN_HEIGHT}));
  EXPECT_EQ(Seen(), (View{1, false, true}));

  // The pointer rests on row 6; each notch toward the user scrolls three rows down, and the row
  // now under the pointer is the one highlighted.
  desktop().MovePointer(At(115));
  ASSERT_EQ(desktop().Hovered(), Row(6));
  desktop().Wheel(At(115), -1);
  EXPECT_EQ(Seen(), (View{4, true, true}));
  EXPECT_EQ(desktop().Hovered(), Row(8));
  EXPECT_EQ(Row(8)->BackColor(), Kelmo::SystemColors::ControlLightLight());
  EXPECT_EQ(Row(6)->BackColor(), Color::Transparent());

  desktop().Wheel(At(115), 1);
  EXPECT_EQ(Seen(), (View{1, false, true}));
  desktop().Wheel(At(115), 1);
  EXPECT_EQ(Seen(), (View{1, false, true})) << "nothing above the first row";

  // To the end: the last row ends on the bottom edge, the row under the top strip shows in part.
  desktop().Wheel(At(115), -100);
  EXPECT_EQ(Seen(), (View{MAX_OFFSET / PITCH + 1, true, false}));
  EXPECT_EQ(RowAt(SCREEN_HEIGHT - 3), ROWS);
  EXPECT_TRUE(ShowsWhole(*Row(ROWS)));
  // Back up: the row shown in part comes whole first, then two more.
  desktop().Wheel(At(115), 1);
  EXPECT_EQ(Seen(), (View{MAX_OFFSET / PITCH + 2 - 3, true, true}));
  // Over a wheel turned elsewhere nothing scrolls.
  desktop().Wheel({700, 300}, -1);
  EXPECT_EQ(Seen(), (View{MAX_OFFSET / PITCH + 2 - 3, true, true}));
}

TEST_F(MenuScrollTest, TheKeyboardHighlightIsKeptInView) {
  struct Step {
    Kelmo::Key key;
    int presses;
    int highlighted;
    View view;
  };
  // Rows 1 to 26 show whole above the bottom strip; row 27 needs two rows scrolled (both strips
  // then take their room).
  const Step steps[] = {
      {Kelmo::Key::Down, 26, 26, {1, false, true}},
      {Kelmo::Key::Down, 1, 27, {2, true, true}},
      {Kelmo::Key::End, 1, ROWS, {MAX_OFFSET / PITCH + 1, true, false}},
      {Kelmo::Key::PageUp, 1, ROWS - 10, {MAX_OFFSET / PITCH + 1, true, false}},
      {Kelmo::Key::PageUp, 2, ROWS - 30, {ROWS - 30, true, true}},
      {Kelmo::Key::Home, 1, 1, {1, false, true}},
      {Kelmo::Key::Up, 1, ROWS, {MAX_OFFSET / PITCH + 1, true, false}},
  };
  for (const Step& step : steps) {
    for (int i = 0; i < step.presses; ++i) ASSERT_TRUE(desktop().PressKey(step.key));
    SCOPED_TRACE("to row " + std::to_string(step.highlighted));
    EXPECT_EQ(Row(step.highlighted)->BackColor(), Kelmo::SystemColors::ControlLightLight());
    EXPECT_TRUE(ShowsWhole(*Row(step.highlighted)));
    EXPECT_EQ(Seen(), step.view);
  }
}

TEST_F(MenuScrollTest, AStripScrollsOneRowPer50MsWhileThePointerRestsOnIt) {
  const int bottom_strip = SCREEN_HEIGHT - STRIP / 2;
  desktop().MovePointer(At(bottom_strip));
  desktop().AdvanceTime(49);
  EXPECT_EQ(Seen(), (View{1, false, true}));
  desktop().AdvanceTime(1);
  EXPECT_EQ(Seen(), (View{2, true, true}));
  desktop().AdvanceTime(100);
  EXPECT_EQ(Seen(), (View{4, true, true}));
  EXPECT_TRUE(m_window->Visible()) << "resting on a strip stops the auto-hide timer";

  // Off the strip nothing scrolls.
  desktop().MovePointer(At(300));
  desktop().AdvanceTime(500);
  EXPECT_EQ(Seen(), (View{4, true, true}));

  // The top strip scrolls back, and goes once the first row shows.
  desktop().MovePointer(At(STRIP / 2));
  desktop().AdvanceTime(1000);
  EXPECT_EQ(Seen(), (View{1, false, true}));
  EXPECT_TRUE(m_window->Visible());
  EXPECT_TRUE(m_closed.empty());
}

// Which edges close the menu, on the rows that show: the first and last rows close it only when
// they show on the window's edge, and a strip's outer edge closes it as that row would.
TEST_F(MenuScrollTest, EdgesCloseOnTheRowsThatShow) {
  struct Case {
    const char* what;
    int scroll;  // wheel notches toward the user first
    int from;    // window height where the pointer moves last
    int to;      // window height it then leaves for
    bool closes;
  };
  const Case cases[] = {
      {"top band of row 1, unscrolled, upward", 0, 1, -5, true},
      {"bottom band of row 29, scrolled by three, into the bottom strip", 1,
       13 + 28 * PITCH - 66 + 19, SCREEN_HEIGHT - 6, false},
      {"top strip's outer edge", 1, 1, -5, true},
      {"top strip, from its middle upward", 1, 6, -5, false},
      {"bottom strip's outer edge", 0, SCREEN_HEIGHT - 2, SCREEN_HEIGHT + 5, true},
      {"bottom band of the last row, scrolled to the end", 100, SCREEN_HEIGHT - 3,
       SCREEN_HEIGHT + 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(mgr().showMenu(m_label, "Long"));
    m_closed.clear();
    if (c.scroll != 0) desktop().Wheel(At(300), -c.scroll);
    desktop().MovePointer(At(c.from));
    desktop().MovePointer(At(c.to));
    EXPECT_EQ(!m_window->Visible(), c.closes);
    EXPECT_EQ(m_closed,
              c.closes ? std::vector<std::string>{"Long left"} : std::vector<std::string>{});
    if (c.closes) {
      EXPECT_EQ(m_label->BorderStyle(), Kelmo::BorderStyle::None);
    }
  }
}

}  // namespace
}  // namespace KelmoTest
