// Menus under the keyboard: moving the highlight, opening and leaving submenus, choosing,
// closing, and the keys a menu leaves to the host.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "menu/menu_script.hpp"

namespace {

using Kelmo::Key;
using KelmoTest::Row;
using Lines = std::vector<std::string>;

// Fixture for the keyboard tests: the base script's setup runs first and menus are registered
// after it, and the helpers read the highlight and menu state back out of the drawn windows.
class MenuKeyboardTest : public KelmoTest::MenuScript {
 protected:
  void SetUp() override {
    MenuScript::SetUp();
    RegisterMenus();
  }
  void TearDown() override {
    // Cleared before the base teardown, so menus it closes do not call a handler that captured
    // this fixture or a test's report list.
    mgr().setMenuClosedHandler(nullptr);
    MenuScript::TearDown();
  }

  // Returns whether the desktop reports the key as taken by a menu. The character stays 0 for keys
  // that are not Key::Character.
  bool Press(Key key, char32_t character = 0) { return desktop().PressKey(key, character); }

  // The names of the rows drawn highlighted in a window, top to bottom, joined by commas.
  static std::string HighlightedIn(Kelmo::OrvoMenuForm& window) {
    std::string names;
    for (Kelmo::Control* c : window.GetTextPanel()->Controls()) {
      const auto* name = dynamic_cast<Kelmo::Label*>(c);
      // Only labels with text that sit at x 0 are taken as row names. Every other control in the
      // text panel is skipped.
      if (name == nullptr || name->Left() != 0 || name->Text().empty()) continue;
      const Row row = RowIn(window, Kelmo::detail::TrimWhiteSpace(name->Text()));
      if (!Highlighted(row)) continue;
      // Joined with commas, so a second highlighted row shows up as "a,b" and fails a comparison
      // with one name.
      names += (names.empty() ? "" : ",") + Kelmo::detail::TrimWhiteSpace(name->Text());
    }
    return names;
  }
  static Kelmo::MenuInfo& InfoOf(Kelmo::Control& window) {
    // Each menu window's Tag holds a shared_ptr to its MenuInfo. std::any_cast throws
    // std::bad_any_cast if the tag holds any other type.
    return *std::any_cast<std::shared_ptr<Kelmo::MenuInfo>>(window.Tag());
  }
  Kelmo::OrvoMenuForm& Front() {
    // The first visible window is the one that gets the keys, so a submenu the keys have just
    // opened is read through this. The reference cast throws std::bad_cast if that window is not a
    // menu form.
    return dynamic_cast<Kelmo::OrvoMenuForm&>(*desktop().VisibleWindows().front());
  }
};

// ---------------------------------------------------------------------------------------------
// Where the highlight goes

// Nav's rows: apple, a separator, Banana (disabled), berry, Cherry, cocoa, Öl, a separator, n01
// to n12, zest: the highlight can reach 18 rows.
struct NavCase {
  const char* name;
  std::vector<std::pair<Key, char32_t>> keys;
  // Compared with the whole comma-joined list from HighlightedIn, so "" means no row is
  // highlighted.
  const char* highlighted;  // "" for none
};

// Lets googletest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

class KeyNavigationTest : public MenuKeyboardTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(KeyNavigationTest, MovesTheOneHighlight) {
  ASSERT_TRUE(mgr().newMenu("Nav", Icons()));
  for (const char* name : {"apple", "-", "Banana", "berry", "Cherry", "cocoa", "Öl", "-"}) {
    // "-" in the list stands for a separator row, not a row name.
    if (std::string(name) == "-")
      ASSERT_TRUE(mgr().addMenuItemsSeparator("Nav"));
    else
      ASSERT_TRUE(mgr().addMenuItem("Nav", 0, 1, name, "", Recorder()));
  }
  for (int i = 1; i <= 12; ++i)
    ASSERT_TRUE(
        mgr().addMenuItem("Nav", 0, 1, (i < 10 ? "n0" : "n") + std::to_string(i), "", Recorder()));
  ASSERT_TRUE(mgr().addMenuItem("Nav", 0, 1, "zest", "", Recorder()));
  // Disabled after it is added. The Down and Character cases then show that the highlight passes
  // over Banana.
  ASSERT_TRUE(mgr().enableMenuItem("Nav", "Banana", false));
  Show("Nav");
  Kelmo::OrvoMenuForm& window = Front();

  // Every key in a case must be taken by the menu, not passed on to a host.
  for (const auto& [key, character] : GetParam().keys) EXPECT_TRUE(Press(key, character));
  const std::string expected = GetParam().highlighted;
  EXPECT_EQ(HighlightedIn(window), expected);
  // Recorded as the pointer records the row it enters.
  if (!expected.empty()) {
    // The highlighted row must also be recorded in MenuInfo, as its name label and its name.
    EXPECT_EQ(InfoOf(window).GetSelectedMenuLabel(), RowIn(window, expected).name);
    EXPECT_EQ(InfoOf(window).GetSelectedMenuItemName(), expected);
  }
  // Moving the highlight neither closes the menu nor clicks a row, even for Enter and Space with
  // nothing highlighted.
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(clicks(), Lines{});
}

// Worked example for the page cases, over the 18 reachable rows: Down takes apple (0), and
// PageDown moves ten reachable rows to n06 (10). End takes zest (17), and PageUp moves back to n03
// (7). Character cases: "c" finds Cherry, then cocoa, then wraps round to Cherry. "z" then "a"
// searches from after zest and wraps round to apple. U+00D6 finds Öl but U+00F6 finds nothing, so
// letters like "c" and "C" match either way while these two do not.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNavigationTest,
    ::testing::Values(
        NavCase{"DownTakesTheFirstRow", {{Key::Down, 0}}, "apple"},
        NavCase{"UpTakesTheLastRow", {{Key::Up, 0}}, "zest"},
        NavCase{"DownSkipsSeparatorsAndDisabledRows", {{Key::Down, 0}, {Key::Down, 0}}, "berry"},
        NavCase{"UpWrapsRound", {{Key::Down, 0}, {Key::Up, 0}}, "zest"},
        NavCase{"DownWrapsRound", {{Key::End, 0}, {Key::Down, 0}}, "apple"},
        NavCase{"HomeAndEnd", {{Key::End, 0}, {Key::Home, 0}}, "apple"},
        NavCase{"PageDownFromNothingTakesTheFirstRow", {{Key::PageDown, 0}}, "apple"},
        NavCase{"PageDownMovesTenRows", {{Key::Down, 0}, {Key::PageDown, 0}}, "n06"},
        NavCase{
            "PageDownStopsAtTheLastRow", {{Key::End, 0}, {Key::Up, 0}, {Key::PageDown, 0}}, "zest"},
        NavCase{"PageUpFromNothingTakesTheLastRow", {{Key::PageUp, 0}}, "zest"},
        NavCase{"PageUpMovesTenRows", {{Key::End, 0}, {Key::PageUp, 0}}, "n03"},
        NavCase{"PageUpStopsAtTheFirstRow",
                {{Key::Home, 0}, {Key::Down, 0}, {Key::PageUp, 0}},
                "apple"},
        NavCase{"CharacterFindsARowIgnoringCase", {{Key::Character, U'c'}}, "Cherry"},
        NavCase{"CharacterAgainFindsTheNext",
                {{Key::Character, U'c'}, {Key::Character, U'C'}},
                "cocoa"},
        NavCase{"CharacterWrapsRound",
                {{Key::Character, U'c'}, {Key::Character, U'c'}, {Key::Character, U'c'}},
                "Cherry"},
        NavCase{"CharacterSkipsDisabledRows", {{Key::Character, U'B'}}, "berry"},
        NavCase{"CharacterStartsAfterTheHighlight",
                {{Key::Character, U'z'}, {Key::Character, U'a'}},
                "apple"},
        NavCase{"CharacterMatchingNothingChangesNothing",
                {{Key::Down, 0}, {Key::Character, U'x'}},
                "apple"},
        NavCase{"OtherCharactersMatchExactly", {{Key::Character, U'\u00f6'}}, ""},
        NavCase{"OtherCharactersMatch", {{Key::Character, U'\u00d6'}}, "\u00d6l"},
        NavCase{"EnterWithNothingHighlightedDoesNothing", {{Key::Enter, 0}, {Key::Space, 0}}, ""}),
    [](const ::testing::TestParamInfo<NavCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Which keys a menu takes

struct TakenCase {
  const char* name;
  Kelmo::KeyEventArgs key;
  bool taken;
  // When true, Down is pressed before the tested key so that File's first row, Open, is
  // highlighted.
  bool row_highlighted = true;  // Open, before the key
};

void PrintTo(const TakenCase& c, std::ostream* os) { *os << c.name; }

Kelmo::KeyEventArgs KeyOf(Key key, char32_t character = 0, bool ctrl = false, bool alt = false) {
  Kelmo::KeyEventArgs e;
  e.KeyCode = key;
  e.Character = character;
  e.Ctrl = ctrl;
  e.Alt = alt;
  return e;
}

class KeyTakenTest : public MenuKeyboardTest, public ::testing::WithParamInterface<TakenCase> {};

// With File open (and Open highlighted), the host's window behind it gets what the menu leaves.
TEST_P(KeyTakenTest, TheHostGetsWhatTheMenuLeaves) {
  // The host window is shown first, so a key the menu leaves has a window behind the menu to go
  // to.
  m_host.Show();
  int host_keys = 0;
  m_host.KeyDown += [&host_keys](Kelmo::Control*, const Kelmo::KeyEventArgs&) { ++host_keys; };
  Show("File");
  if (GetParam().row_highlighted) {
    ASSERT_TRUE(Press(Key::Down));
  }
  // Pressed with its full modifiers. Ctrl or Alt makes an otherwise taken key go to the host,
  // while Shift with a character does not.
  EXPECT_EQ(desktop().PressKey(GetParam().key), GetParam().taken);
  // A key the menu leaves reaches the host exactly once, and a taken key never reaches it.
  EXPECT_EQ(host_keys, GetParam().taken ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTakenTest,
    ::testing::Values(TakenCase{"Tab", KeyOf(Key::Tab), false},
                      TakenCase{"Backspace", KeyOf(Key::Backspace), false},
                      TakenCase{"FunctionKey", KeyOf(Key::F10), false},
                      TakenCase{"LeftInATopLevelMenu", KeyOf(Key::Left), false},
                      TakenCase{"RightOnACommandRow", KeyOf(Key::Right), false},
                      TakenCase{"RightWithNoRowHighlighted", KeyOf(Key::Right), false, false},
                      TakenCase{"CtrlWithAnArrow", KeyOf(Key::Down, 0, true), false},
                      TakenCase{"AltWithACharacter", KeyOf(Key::Character, U's', false, true),
                                false},
                      TakenCase{"AnArrow", KeyOf(Key::Down), true},
                      TakenCase{"ACharacterStartingNoRow", KeyOf(Key::Character, U'#'), true},
                      TakenCase{"ShiftWithACharacter",
                                [] {
                                  Kelmo::KeyEventArgs e = KeyOf(Key::Character, U'S');
                                  e.Shift = true;
                                  return e;
                                }(),
                                true}),
    [](const ::testing::TestParamInfo<TakenCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Submenus, choosing and closing

TEST_F(MenuKeyboardTest, RightOpensASubmenuWithItsFirstRowAndLeftComesBack) {
  Show("File");
  Kelmo::OrvoMenuForm& file = Front();
  // Three Downs walk Open, Save, then More, the submenu row.
  for (int i = 0; i < 3; ++i) Press(Key::Down);
  ASSERT_EQ(HighlightedIn(file), "More");
  EXPECT_EQ(desktop().VisibleWindows().size(), 1u) << "moving onto a submenu row opens nothing";

  EXPECT_TRUE(Press(Key::Right));
  // The submenu opened by Right is now the front window, so the keys go to it.
  Kelmo::OrvoMenuForm& more = Front();
  ASSERT_NE(&more, &file);
  // Its first row opens a submenu too, but only highlights.
  EXPECT_EQ(HighlightedIn(more), "Deeper");
  EXPECT_EQ(desktop().VisibleWindows().size(), 2u);
  // The keys go to the submenu now.
  Press(Key::Down);
  EXPECT_EQ(HighlightedIn(more), "Alpha");
  // File keeps More highlighted while its submenu has the keys.
  EXPECT_EQ(HighlightedIn(file), "More");

  EXPECT_TRUE(Press(Key::Left));
  EXPECT_FALSE(more.Visible());
  EXPECT_EQ(HighlightedIn(file), "More");
  Press(Key::Down);
  // After Left, the keys are back with File: Down moves on from More to Recent.
  EXPECT_EQ(HighlightedIn(file), "Recent");
}

TEST_F(MenuKeyboardTest, EscapeClosesTheSubmenuThenTheMenu) {
  auto reports = std::make_shared<Lines>();
  // Records each reported close with whether its reason was Escape. Only the top-level menu's
  // close is expected to appear.
  mgr().setMenuClosedHandler([reports](const std::string& menu, Kelmo::CloseReason why) {
    reports->push_back(menu + (why == Kelmo::CloseReason::Escape ? " Escape" : " other"));
  });
  Show("File");
  Kelmo::OrvoMenuForm& file = Front();
  for (int i = 0; i < 3; ++i) Press(Key::Down);
  Press(Key::Enter);  // opens More
  Kelmo::OrvoMenuForm& more = Front();
  // Space on a submenu row opens it just as Enter does. The new submenu highlights its own first
  // row.
  Press(Key::Space);  // opens Deeper from its first row
  Kelmo::OrvoMenuForm& deeper = Front();
  ASSERT_EQ(HighlightedIn(deeper), "x.txt");

  EXPECT_TRUE(Press(Key::Escape));
  EXPECT_FALSE(deeper.Visible());
  EXPECT_TRUE(more.Visible());
  EXPECT_EQ(HighlightedIn(more), "Deeper");
  EXPECT_TRUE(Press(Key::Escape));
  EXPECT_FALSE(more.Visible());
  EXPECT_TRUE(file.Visible());
  EXPECT_EQ(HighlightedIn(file), "More");
  EXPECT_EQ(*reports, Lines{}) << "submenus closing are not reported";

  EXPECT_TRUE(Press(Key::Escape));
  EXPECT_FALSE(file.Visible());
  // Closing the top-level menu also takes the border off the host label it was shown from.
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_EQ(*reports, Lines{"File Escape"});
  // With nothing open, Escape is left to the host.
  EXPECT_FALSE(Press(Key::Escape)) << "no menu is open any more";
}

// A submenu that gets the keys while one of its own submenus is open (here: brought to the front)
// closes with it.
TEST_F(MenuKeyboardTest, EscapeInASubmenuClosesWhatItHasOpen) {
  Show("File");
  Kelmo::OrvoMenuForm& file = Front();
  for (int i = 0; i < 3; ++i) Press(Key::Down);
  Press(Key::Right);
  Kelmo::OrvoMenuForm& more = Front();
  Press(Key::Right);
  Kelmo::OrvoMenuForm& deeper = Front();
  // More is brought back in front of Deeper, so More gets the next key while its own submenu is
  // still open.
  more.Show();
  EXPECT_TRUE(Press(Key::Escape));
  EXPECT_FALSE(more.Visible());
  EXPECT_FALSE(deeper.Visible());
  EXPECT_TRUE(file.Visible());
  EXPECT_EQ(HighlightedIn(file), "More");
}

TEST_F(MenuKeyboardTest, EnterInASubmenuClicksTheRowThenClosesEveryMenu) {
  auto reports = std::make_shared<Lines>();
  mgr().setMenuClosedHandler([this, reports](const std::string& menu, Kelmo::CloseReason why) {
    // The click count is read inside the handler. "after 1" proves the row's click is recorded
    // before the close is reported.
    reports->push_back(menu + (why == Kelmo::CloseReason::ItemClicked ? " ItemClicked" : " other") +
                       " after " + std::to_string(clicks().size()));
  });
  Show("File");
  for (int i = 0; i < 3; ++i) Press(Key::Down);
  Press(Key::Right);
  Press(Key::Right);  // Deeper opens; x.txt is highlighted in it
  EXPECT_TRUE(Press(Key::Enter));
  EXPECT_EQ(clicks(), Lines{"Deeper/x.txt"});
  // Choosing a row in a submenu closes every menu, the top-level one included.
  EXPECT_TRUE(desktop().VisibleWindows().empty());
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_EQ(*reports, Lines{"File ItemClicked after 1"});
}

TEST_F(MenuKeyboardTest, SpaceOnACommandRowClicksIt) {
  Show("Edit");
  Press(Key::Down);
  Press(Key::Down);
  // Two Downs take Edit's second row, Redo. Space clicks it and closes the menu, with no submenu
  // involved.
  EXPECT_TRUE(Press(Key::Space));
  EXPECT_EQ(clicks(), Lines{"Edit/Redo"});
  EXPECT_TRUE(desktop().VisibleWindows().empty());
}

TEST_F(MenuKeyboardTest, MovingOffASubmenuRowClosesItsSubmenu) {
  // Opened by the pointer, which leaves the keys to the submenu, shown last; until File comes to
  // the front again.
  const Row more = Hover("File/More");
  ASSERT_EQ(desktop().VisibleWindows().size(), 2u);
  // A submenu the pointer opened is shown last and gets the keys until its parent is brought to
  // the front.
  Kelmo::Form* submenu = desktop().VisibleWindows().front();
  EXPECT_TRUE(Press(Key::Down));
  EXPECT_EQ(HighlightedIn(dynamic_cast<Kelmo::OrvoMenuForm&>(*submenu)), "Deeper");
  // File comes to the front. Its next Down moves its highlight off More, which closes the submenu
  // and clears the link to it.
  more.window->Show();
  EXPECT_TRUE(Press(Key::Down));
  EXPECT_FALSE(submenu->Visible());
  EXPECT_EQ(HighlightedIn(*more.window), "Recent");
  EXPECT_EQ(InfoOf(*more.window).GetSubMenuForm(), nullptr);
}

TEST_F(MenuKeyboardTest, PointerAndKeyboardShareOneHighlight) {
  const Row open = Hover("File/Open");
  Press(Key::Down);
  EXPECT_EQ(HighlightedIn(*open.window), "Save");
  // The pointer moving on its row takes the highlight back.
  MoveTo(*open.name, {40, 12});
  EXPECT_EQ(HighlightedIn(*open.window), "Open");
  EXPECT_EQ(InfoOf(*open.window).GetSelectedMenuLabel(), open.name);
  Press(Key::Down);
  EXPECT_EQ(HighlightedIn(*open.window), "Save");
  // The pointer leaving its row leaves the keyboard's highlight alone.
  desktop().MovePointer(open.window->GetTextPanel()->PointToScreen({50, 21}));
  EXPECT_EQ(HighlightedIn(*open.window), "Save");
}

TEST_F(MenuKeyboardTest, TheFirstKeyTakenStopsTheTimer) {
  Show("File");
  Kelmo::OrvoMenuForm& file = Front();
  // 1,500 ms pass, then a Tab the menu leaves, then 400 ms more, and the menu still shows. End is
  // the first key taken, and 5,000 ms later the menu still shows.
  desktop().AdvanceTime(1500);
  EXPECT_FALSE(Press(Key::Tab));
  desktop().AdvanceTime(400);
  ASSERT_TRUE(file.Visible());
  EXPECT_TRUE(Press(Key::End));
  desktop().AdvanceTime(5000);
  EXPECT_TRUE(file.Visible());

  // A submenu opened by the keyboard is in use at once: its timer does not run out either.
  Press(Key::Home);
  // Home takes Open, and two Downs reach More, so Right opens its submenu by keyboard.
  for (int i = 0; i < 2; ++i) Press(Key::Down);
  Press(Key::Right);
  Kelmo::OrvoMenuForm& more = Front();
  desktop().AdvanceTime(5000);
  EXPECT_TRUE(more.Visible());
}

TEST_F(MenuKeyboardTest, AMenuShownAgainForgetsTheKeyboardHighlight) {
  Show("File");
  Kelmo::OrvoMenuForm& file = Front();
  Press(Key::Down);
  Press(Key::Down);
  Press(Key::Escape);
  Show("File");
  // Showing the menu again starts with no row highlighted. Down then takes the first row, Open,
  // not the row after Save.
  EXPECT_EQ(HighlightedIn(file), "");
  Press(Key::Down);
  EXPECT_EQ(HighlightedIn(file), "Open");
}

TEST_F(MenuKeyboardTest, KeysGoToNothingWhenNoMenuIsOpen) {
  EXPECT_FALSE(Press(Key::Down));
  Show("File");
  desktop().AdvanceTime(2000);
  // After 2,000 ms with no key pressed, the menu no longer takes Escape.
  EXPECT_FALSE(Press(Key::Escape));
  // None of this may report a diagnostic.
  EXPECT_TRUE(Diagnostics().empty());
}

}  // namespace
