// The menu bar: where it and its titles go, clicks on titles, the pointer travelling along the
// bar with a menu open, Left / Right / Alt with an access key, and a bar or window destroyed
// while a menu is open.
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "manager/showing_fixture.hpp"
#include "menu/trim.hpp"

namespace KelmoTest {
namespace {

using Kelmo::BorderStyle;
using Kelmo::Key;
using Kelmo::KeyEventArgs;

// A shown 400 x 200 window with a bar of &File, &Edit and &Help (File's menu has the submenu
// row Recent), access keys on.
class MenuBarTest : public ShowingTest {
 protected:
  void SetUp() override {
    ShowingTest::SetUp();
    mgr().setAccessKeys(true);
    ASSERT_TRUE(mgr().newMenu("Help", Images()));
    ASSERT_TRUE(mgr().addMenuItem("Help", 0, 1, "&About", "", Recorder()));
    m_host.SetBounds({0, 0, 400, 200});
    m_bar = std::make_unique<Kelmo::MenuBar>();
    m_host.Controls().Add(m_bar.get());
    ASSERT_TRUE(m_bar->AddMenu("&File", "File"));
    ASSERT_TRUE(m_bar->AddMenu("&Edit", "Edit"));
    ASSERT_TRUE(m_bar->AddMenu("&Help", "Help"));
    m_host.Show();
    mgr().setMenuClosedHandler([this](const std::string& menu, Kelmo::CloseReason why) {
      m_closed.push_back(menu + ":" + std::to_string(static_cast<int>(why)));
    });
  }
  void TearDown() override {
    mgr().setMenuClosedHandler(nullptr);
    ShowingTest::TearDown();
  }

  Kelmo::Label& Title(int i) { return *m_bar->TitleAt(i); }
  // The menu of the title whose menu window shows ("File", "Edit", "Help"), "" for none; and
  // how each title looks: '-' flat, 'o' thin border, 'v' sunken.
  std::string OpenMenu() {
    if (!m_bar) return "";
    for (Kelmo::Form* window : desktop().VisibleWindows()) {
      if (dynamic_cast<Kelmo::OrvoMenuForm*>(window) == nullptr) continue;
      for (int i = 0; i < m_bar->Count(); ++i)
        if (InfoOf(*window).GetInovokedByLabel() == &Title(i)) return Title(i).Text().substr(1);
    }
    return "";
  }
  std::string Borders() {
    std::string looks;
    if (!m_bar) return looks;
    for (int i = 0; i < m_bar->Count(); ++i) {
      switch (Title(i).BorderStyle()) {
        case BorderStyle::None:
          looks += '-';
          break;
        case BorderStyle::FixedSingle:
          looks += 'o';
          break;
        case BorderStyle::Fixed3D:
          looks += 'v';
          break;
      }
    }
    return looks;
  }
  std::string Highlighted() {
    Kelmo::OrvoMenuForm* front = Front();
    Kelmo::CustomMenuItem* row = front ? InfoOf(*front).GetHighlightedMenuItem() : nullptr;
    return row ? Kelmo::detail::TrimWhiteSpace(row->GetNameLabel()->Text()) : "";
  }
  bool Alt(char32_t c) {
    KeyEventArgs key;
    key.KeyCode = Key::Character;
    key.Character = c;
    key.Alt = true;
    return desktop().PressKey(key);
  }

  std::unique_ptr<Kelmo::MenuBar> m_bar;
  std::vector<std::string> m_closed;
};

// The bar takes the top 24 pixels of its window's client area whatever was docked before it, and
// its titles follow each other from the left, each as wide as its text as drawn plus room.
TEST_F(MenuBarTest, DocksAtTheTopWithTitlesFromTheLeft) {
  Kelmo::Panel canvas;
  canvas.SetDock(Kelmo::DockStyle::Fill);
  m_host.Controls().Add(&canvas);
  m_host.Controls().Add(m_bar.get());  // docked after the canvas: the bar takes its strip first
  EXPECT_EQ(m_bar->Bounds(), (Kelmo::Rectangle{0, 0, 400, 24}));
  EXPECT_EQ(canvas.Bounds(), (Kelmo::Rectangle{0, 24, 400, 176}));
  m_host.SetSize({300, 150});
  EXPECT_EQ(m_bar->Bounds(), (Kelmo::Rectangle{0, 0, 300, 24}));

  ASSERT_EQ(m_bar->Count(), 3);
  EXPECT_EQ(m_bar->TitleAt(3), nullptr);
  EXPECT_EQ(m_bar->TitleAt(-1), nullptr);
  int left = 0;
  for (int i = 0; i < 3; ++i) {
    const Kelmo::Rectangle title = Title(i).Bounds();
    EXPECT_GE(title.X, left);
    EXPECT_EQ(title.Width, 4 * 5 + 14) << "four letters of the built-in font, the '&' not drawn";
    EXPECT_LE(title.Bottom(), 24);
    left = title.Right();
  }
  mgr().setAccessKeys(false);
  EXPECT_EQ(Title(0).Width(), 5 * 5 + 14) << "the '&' is drawn and measured";

  EXPECT_FALSE(m_bar->AddMenu("", "File"));
  EXPECT_TRUE(Diagnosed("MenuBar::AddMenu: the title for menu 'File' is empty"));
  EXPECT_FALSE(m_bar->Open(3));
  EXPECT_TRUE(Diagnosed("MenuBar::Open: index 3 is out of range"));
  EXPECT_EQ(m_bar->Count(), 3);
}

// Clicks on titles: a click opens the title's menu under it, sunken; a click on the open title
// closes it; a click on another title moves there.
TEST_F(MenuBarTest, AClickOpensATitlesMenuAndASecondClickClosesIt) {
  desktop().Click(CentreOf(Title(0)));
  EXPECT_EQ(OpenMenu(), "File");
  EXPECT_EQ(Borders(), "v--");
  EXPECT_EQ(Front()->Top(), Title(0).PointToScreen({0, 0}).Y + 22) << "under the title";
  EXPECT_EQ(Highlighted(), "") << "a click highlights no row";

  desktop().Click(CentreOf(Title(0)));
  EXPECT_EQ(OpenMenu(), "");
  EXPECT_EQ(Borders(), "o--") << "flat again, and under the pointer";
  EXPECT_EQ(m_closed, std::vector<std::string>{"File:4"}) << "closed by a click outside it";

  desktop().Click(CentreOf(Title(0)));
  desktop().Click(CentreOf(Title(1)));
  EXPECT_EQ(OpenMenu(), "Edit");
  EXPECT_EQ(Borders(), "-v-");
}

// With a menu open the pointer moving along the bar opens each title's menu in turn; with none
// open it only shows the title under it with a thin border.
TEST_F(MenuBarTest, ThePointerAlongTheBarTracksTheTitles) {
  desktop().MovePointer(CentreOf(Title(0)));
  EXPECT_EQ(Borders(), "o--");
  desktop().MovePointer(CentreOf(Title(1)));
  EXPECT_EQ(Borders(), "-o-");
  EXPECT_EQ(OpenMenu(), "");

  desktop().Click(CentreOf(Title(1)));
  desktop().SweepPointer(CentreOf(Title(2)));
  EXPECT_EQ(OpenMenu(), "Help");
  EXPECT_EQ(Borders(), "--v");
  desktop().SweepPointer(CentreOf(Title(0)));
  EXPECT_EQ(OpenMenu(), "File");
  EXPECT_EQ(Borders(), "v--");
  desktop().MovePointer({380, 12});  // the bar beyond its titles
  EXPECT_EQ(OpenMenu(), "File");

  // Once the menu has closed by itself, entering a title opens nothing.
  desktop().AdvanceTime(2000);
  EXPECT_EQ(OpenMenu(), "");
  desktop().MovePointer(CentreOf(Title(1)));
  EXPECT_EQ(OpenMenu(), "");
  EXPECT_EQ(Borders(), "-o-");
}

// From the open menu's first row straight up onto its own title: the menu stays open and the bar
// goes on following the pointer, so another title entered opens its menu, and coming back down
// keeps the first.
struct BarUpCase {
  const char* name;
  bool swept;  // one swept line up, or steps of a pixel
  enum Then { Stay, AlongToEdit, BackDown } then;
  const char* open;
  const char* borders;
};

void PrintTo(const BarUpCase& c, std::ostream* os) { *os << c.name; }

class BarUpTest : public MenuBarTest, public ::testing::WithParamInterface<BarUpCase> {
 protected:
  void StepTo(Kelmo::Point to) {
    for (Kelmo::Point at = desktop().PointerPosition(); at != to;) {
      at.Y += at.Y < to.Y ? 1 : -1;
      desktop().MovePointer(at);
    }
  }
};

TEST_P(BarUpTest, TheBarGoesOnFollowing) {
  const BarUpCase& c = GetParam();
  desktop().Click(CentreOf(Title(0)));
  ASSERT_EQ(OpenMenu(), "File");
  // Open's icon cell lies under the File title; straight up from it is the title.
  const Kelmo::Point icon =
      CentreOf(*InfoOf(*Front()).GetCustomMenuItemList()->front()->GetImageLabel());
  const Kelmo::Point title{icon.X, CentreOf(Title(0)).Y};
  ASSERT_EQ(desktop().ControlAt(title), &Title(0));
  desktop().MovePointer(icon);
  if (c.swept) {
    desktop().SweepPointer(title);
  } else {
    StepTo(title);
  }
  switch (c.then) {
    case BarUpCase::Stay:
      break;
    case BarUpCase::AlongToEdit:
      desktop().SweepPointer(CentreOf(Title(1)));
      break;
    case BarUpCase::BackDown:
      StepTo(icon);
      EXPECT_EQ(Highlighted(), "Open");
      break;
  }
  EXPECT_EQ(OpenMenu(), c.open);
  EXPECT_EQ(Borders(), c.borders);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BarUpTest,
    ::testing::Values(BarUpCase{"StepsUpOntoItsTitle", false, BarUpCase::Stay, "File", "v--"},
                      BarUpCase{"SweptUpOntoItsTitle", true, BarUpCase::Stay, "File", "v--"},
                      BarUpCase{"UpThenAlongToEdit", false, BarUpCase::AlongToEdit, "Edit", "-v-"},
                      BarUpCase{"UpAndBackDown", false, BarUpCase::BackDown, "File", "v--"}),
    [](const ::testing::TestParamInfo<BarUpCase>& info) { return std::string(info.param.name); });

struct BarKeyCase {
  const char* name;
  std::vector<KeyEventArgs> keys;
  const char* open;         // the bar menu showing afterwards
  const char* highlighted;  // in the front-most menu window
  bool last_taken;          // what PressKey returned for the last key
};

void PrintTo(const BarKeyCase& c, std::ostream* os) { *os << c.name; }

KeyEventArgs Plain(Key key, char32_t c = 0) {
  KeyEventArgs e;
  e.KeyCode = key;
  e.Character = c;
  return e;
}
KeyEventArgs WithAlt(char32_t c) {
  KeyEventArgs e = Plain(Key::Character, c);
  e.Alt = true;
  return e;
}

class BarKeyTest : public MenuBarTest, public ::testing::WithParamInterface<BarKeyCase> {};

TEST_P(BarKeyTest, KeysWalkTheBar) {
  const BarKeyCase& c = GetParam();
  bool taken = false;
  for (const KeyEventArgs& key : c.keys) taken = desktop().PressKey(key);
  EXPECT_EQ(taken, c.last_taken);
  EXPECT_EQ(OpenMenu(), c.open);
  EXPECT_EQ(Highlighted(), c.highlighted);
}

const BarKeyCase BAR_KEYS[] = {
    {"AltAndATitlesKeyOpensIt", {WithAlt(U'e')}, "Edit", "Cut", true},
    {"TheKeyIgnoresCase", {WithAlt(U'H')}, "Help", "&About", true},
    {"AnUnknownKeyIsLeftToTheHost", {WithAlt(U'z')}, "", "", false},
    {"RightMovesToTheNextTitle",
     {WithAlt(U'f'), Plain(Key::Down), Plain(Key::Right)},
     "Edit",
     "Cut",
     true},
    {"LeftFromTheFirstWrapsRound", {WithAlt(U'f'), Plain(Key::Left)}, "Help", "&About", true},
    {"RightFromTheLastWrapsRound", {WithAlt(U'h'), Plain(Key::Right)}, "File", "Open", true},
    {"RightOnASubmenuRowIsTheMenus",
     {WithAlt(U'f'), Plain(Key::Down), Plain(Key::Down), Plain(Key::Right)},
     "File",
     "a.txt",
     true},
    {"RightOnACommandRowOfASubmenuMovesOn",
     {WithAlt(U'f'), Plain(Key::End), Plain(Key::Up), Plain(Key::Right), Plain(Key::Right)},
     "Edit",
     "Cut",
     true},
    {"LeftInASubmenuClosesItFirst",
     {WithAlt(U'f'), Plain(Key::Down), Plain(Key::Down), Plain(Key::Right), Plain(Key::Left)},
     "File",
     "Recent",
     true},
    {"ArrowsWithNoMenuOpenAreTheHosts", {Plain(Key::Right)}, "", "", false},
    {"EscapeClosesTheMenu", {WithAlt(U'e'), Plain(Key::Escape)}, "", "", true},
};
INSTANTIATE_TEST_SUITE_P(Keys, BarKeyTest, ::testing::ValuesIn(BAR_KEYS),
                         [](const auto& info) { return std::string(info.param.name); });

// Open is what Alt and a title's key do; with access keys off Alt and a letter are the host's.
TEST_F(MenuBarTest, OpenHighlightsTheFirstRowAndAccessKeysCanBeOff) {
  ASSERT_TRUE(mgr().enableMenuItem("Edit", "Cut", false));
  EXPECT_TRUE(m_bar->Open(1));
  EXPECT_EQ(OpenMenu(), "Edit");
  EXPECT_EQ(Highlighted(), "Copy") << "the first enabled row";
  desktop().AdvanceTime(5000);
  EXPECT_EQ(OpenMenu(), "Edit") << "the keyboard has it: no auto-hide";

  desktop().PressKey(Key::Escape);
  mgr().setAccessKeys(false);
  EXPECT_FALSE(Alt(U'e'));
  EXPECT_EQ(OpenMenu(), "");
}

// A menu with no row to highlight (an empty one, or one whose rows are all disabled) leaves Left
// and Right to the bar, which walks past it as past any other.
TEST_F(MenuBarTest, ArrowsWalkPastMenusWithNoRowToHighlight) {
  ASSERT_TRUE(mgr().newMenu("Empty", Images()));
  ASSERT_TRUE(mgr().enableAllMenuItems("Edit", false));
  m_bar = std::make_unique<Kelmo::MenuBar>();
  m_host.Controls().Add(m_bar.get());
  for (const char* menu : {"File", "Empty", "Edit", "Help"})
    ASSERT_TRUE(m_bar->AddMenu(menu, menu));
  const auto open_title = [this] {
    for (int i = 0; i < m_bar->Count(); ++i)
      if (Title(i).BorderStyle() == BorderStyle::Fixed3D) return Title(i).Text();
    return std::string();
  };

  ASSERT_TRUE(m_bar->Open(0));
  std::vector<std::string> walked;
  for (const Key key : {Key::Right, Key::Right, Key::Right, Key::Left, Key::Left, Key::Left}) {
    EXPECT_TRUE(desktop().PressKey(key));
    walked.push_back(open_title());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"Empty", "Edit", "Help", "Edit", "Empty", "File"}));
}

// The bar, or the window holding it, destroyed while a menu of the bar is open: the menu goes
// with the title's label, and nothing is touched afterwards.
TEST_F(MenuBarTest, DestroyingTheBarOrItsWindowWhileAMenuIsOpen) {
  desktop().Click(CentreOf(Title(0)));
  ASSERT_EQ(OpenMenu(), "File");
  m_bar.reset();
  EXPECT_EQ(Front(), nullptr);
  EXPECT_FALSE(desktop().PressKey(Key::Right));

  auto window = std::make_unique<Kelmo::Form>();
  window->SetBounds({0, 300, 300, 100});
  auto bar = std::make_unique<Kelmo::MenuBar>();
  window->Controls().Add(bar.get());
  ASSERT_TRUE(bar->AddMenu("&Edit", "Edit"));
  window->Show();
  ASSERT_TRUE(bar->Open(0));
  window.reset();
  EXPECT_FALSE(Alt(U'e'));
  bar.reset();
}

// A click on the open title closes its menu, and the title is judged afterwards: a closed
// handler may have opened that menu again (the title stays sunken) or another title's.
TEST_F(MenuBarTest, AClickOnTheOpenTitleLooksAgainAfterTheMenuClosed) {
  for (const int reopened : {0, 2}) {
    desktop().Click(CentreOf(Title(0)));
    ASSERT_EQ(OpenMenu(), "File");
    bool done = false;
    mgr().setMenuClosedHandler([&](const std::string&, Kelmo::CloseReason) {
      if (!std::exchange(done, true)) m_bar->Open(reopened);
    });
    desktop().Click(CentreOf(Title(0)));
    EXPECT_EQ(OpenMenu(), reopened == 0 ? "File" : "Help");
    EXPECT_EQ(Borders(), reopened == 0 ? "v--" : "--v");
    mgr().setMenuClosedHandler(nullptr);
    desktop().PressKey(Key::Escape);
  }
}

// A bar listens to the keys of whichever window its tree is in now: one built in a panel that
// joins a window later, and one whose panel moves to another window (the old one hears nothing).
TEST_F(MenuBarTest, TheBarFollowsItsPanelIntoWindows) {
  Kelmo::Form first, second;
  first.SetBounds({0, 250, 300, 100});
  second.SetBounds({320, 250, 300, 100});
  first.Show();
  Kelmo::Panel panel;
  Kelmo::MenuBar bar;
  panel.Controls().Add(&bar);
  ASSERT_TRUE(bar.AddMenu("E&xtra", "Edit"));
  const auto opened_from_bar = [&] {
    Kelmo::OrvoMenuForm* front = Front();
    return front != nullptr && InfoOf(*front).GetInovokedByLabel() == bar.TitleAt(0);
  };

  first.Controls().Add(&panel);
  EXPECT_TRUE(Alt(U'x'));
  EXPECT_TRUE(opened_from_bar());
  desktop().PressKey(Key::Escape);

  second.Controls().Add(&panel);
  EXPECT_FALSE(Alt(U'x')) << "the first window no longer has the bar; the second is hidden";
  EXPECT_FALSE(opened_from_bar());
  second.Show();
  EXPECT_TRUE(Alt(U'x'));
  EXPECT_TRUE(opened_from_bar());
  desktop().PressKey(Key::Escape);

  second.Controls().Remove(&panel);
  EXPECT_FALSE(Alt(U'x'));
}

// A host that rebuilds or extends its bar when a menu closes. The bar's own handlers run while
// the manager reports the closing (the menu a title replaces, or the one a click on the open
// title closes), and must act only on what is left afterwards.
enum class BarAction {
  Open,
  Right,
  Left,
  AltKey,
  ClickOpenTitle,
  ClickOtherTitle,
  EnterOtherTitle
};
enum class WhenClosed { DestroyTheBar, AddTitles };

struct BarRebuildCase {
  const char* name;
  BarAction action;
  const char* open;  // with titles added: the bar menu showing afterwards, and its highlight
  const char* highlighted;
};

void PrintTo(const BarRebuildCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(WhenClosed w, std::ostream* os) {
  *os << (w == WhenClosed::DestroyTheBar ? "destroys the bar" : "adds titles");
}

class BarRebuildTest
    : public MenuBarTest,
      public ::testing::WithParamInterface<std::tuple<BarRebuildCase, WhenClosed>> {
 protected:
  void Act(BarAction action) {
    switch (action) {
      case BarAction::Open:
        m_bar->Open(1);
        break;
      case BarAction::Right:
        desktop().PressKey(Key::Right);
        break;
      case BarAction::Left:
        desktop().PressKey(Key::Left);
        break;
      case BarAction::AltKey:
        Alt(U'e');
        break;
      case BarAction::ClickOpenTitle:
        desktop().Click(CentreOf(Title(0)));
        break;
      case BarAction::ClickOtherTitle:
        desktop().Click(CentreOf(Title(1)));
        break;
      case BarAction::EnterOtherTitle:
        desktop().MovePointer(CentreOf(Title(1)));
        break;
    }
  }
};

TEST_P(BarRebuildTest, AClosedHandlerMayDestroyOrExtendTheBar) {
  // Named apart rather than bound as a pair: a lambda below reads one of them.
  const auto& c = std::get<0>(GetParam());
  const WhenClosed when_closed = std::get<1>(GetParam());
  desktop().MovePointer(CentreOf(Title(0)));
  ASSERT_TRUE(m_bar->Open(0));
  bool done = false;
  mgr().setMenuClosedHandler([&](const std::string&, Kelmo::CloseReason) {
    if (std::exchange(done, true)) return;
    if (when_closed == WhenClosed::DestroyTheBar) {
      m_bar.reset();
      return;
    }
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(m_bar->AddMenu("More" + std::to_string(i), "Edit"));
  });
  Act(c.action);
  ASSERT_TRUE(done) << "the handler ran";
  if (when_closed == WhenClosed::DestroyTheBar) {
    EXPECT_EQ(Front(), nullptr) << "the bar's menus went with its titles";
    EXPECT_FALSE(Alt(U'e'));
    return;
  }
  EXPECT_EQ(m_bar->Count(), 11);
  EXPECT_EQ(OpenMenu(), c.open);
  EXPECT_EQ(Highlighted(), c.highlighted);
}

const BarRebuildCase BAR_REBUILDS[] = {
    {"Open", BarAction::Open, "Edit", "Cut"},
    {"Right", BarAction::Right, "Edit", "Cut"},
    {"Left", BarAction::Left, "Help", "&About"},
    {"AltKey", BarAction::AltKey, "Edit", "Cut"},
    {"ClickOpenTitle", BarAction::ClickOpenTitle, "", ""},
    {"ClickOtherTitle", BarAction::ClickOtherTitle, "Edit", ""},
    {"EnterOtherTitle", BarAction::EnterOtherTitle, "Edit", ""},
};
INSTANTIATE_TEST_SUITE_P(
    Handlers, BarRebuildTest,
    ::testing::Combine(::testing::ValuesIn(BAR_REBUILDS),
                       ::testing::Values(WhenClosed::DestroyTheBar, WhenClosed::AddTitles)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == WhenClosed::DestroyTheBar ? "_Destroyed" : "_Extended");
    });

}  // namespace
}  // namespace KelmoTest
