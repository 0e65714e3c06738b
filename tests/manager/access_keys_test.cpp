// Access keys in open menus: a key that marks one enabled row chooses it, one that marks several
// moves among them, one that marks none is type-ahead; names keep their '&' for look-ups and
// callbacks; setAccessKeys changes what the rows show at once.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "manager/showing_fixture.hpp"
#include "menu/trim.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Key;

// Acts: &Open, &Save, Sa&ve As, &Search, Fish && &Chips, &Tools (submenu), E&xit (disabled),
// Xray, &Grid (a check row). Tools: &Ruler, &Pen.
class AccessKeysTest : public ShowingTest {
 protected:
  void SetUp() override {
    ShowingTest::SetUp();
    mgr().setAccessKeys(true);
    ASSERT_TRUE(mgr().newMenu("Acts", Images()));
    for (const char* name : {"&Open", "&Save", "Sa&ve As", "&Search", "Fish && &Chips"})
      ASSERT_TRUE(mgr().addMenuItem("Acts", 0, 1, name, "", Recorder()));
    ASSERT_TRUE(mgr().addParentMenuItem("Acts", 4, 5, "&Tools"));
    ASSERT_TRUE(mgr().addMenuItem("Acts", 0, 1, "E&xit", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Acts", 0, 1, "Xray", "", Recorder()));
    ASSERT_TRUE(mgr().addCheckMenuItem("Acts", "&Grid", "", false, Recorder()));
    ASSERT_TRUE(mgr().enableMenuItem("Acts", "E&xit", false));
    ASSERT_TRUE(mgr().newMenu("&Tools", Images()));
    ASSERT_TRUE(mgr().addMenuItem("&Tools", 0, 1, "&Ruler", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("&Tools", 0, 1, "&Pen", "", Recorder()));
  }

  // The highlighted row's name as given, "" for none, in the front-most menu window.
  std::string HighlightedRow() {
    Kelmo::OrvoMenuForm* window = Front();
    if (window == nullptr) return "";
    Kelmo::CustomMenuItem* row = InfoOf(*window).GetHighlightedMenuItem();
    return row ? Kelmo::detail::TrimWhiteSpace(row->GetNameLabel()->Text()) : "";
  }
};

struct KeyCase {
  const char* name;
  std::vector<char32_t> keys;
  const char* clicked;      // the callback's "menu/item", "" for none
  const char* highlighted;  // afterwards, in the front-most menu; "" for none or closed
  bool acts_open = true;    // Acts still visible
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class AccessKeyCaseTest : public AccessKeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AccessKeyCaseTest, ChoosesMovesOrTypesAhead) {
  const KeyCase& c = GetParam();
  ASSERT_TRUE(mgr().showMenu(HostLabel("Acts"), "Acts"));
  Kelmo::OrvoMenuForm* acts = Front();
  ASSERT_NE(acts, nullptr);
  for (const char32_t key : c.keys)
    EXPECT_TRUE(desktop().PressKey(Key::Character, key)) << "a menu takes every character";
  EXPECT_EQ(clicks().empty() ? "" : clicks().back(), c.clicked);
  EXPECT_LE(clicks().size(), 1u);
  EXPECT_EQ(acts->Visible(), c.acts_open);
  EXPECT_EQ(c.acts_open ? HighlightedRow() : "", c.highlighted);
}

const KeyCase KEY_CASES[] = {
    {"UniqueChoosesItsRow", {U'o'}, "Acts/&Open", "", false},
    {"CaseDoesNotMatter", {U'O'}, "Acts/&Open", "", false},
    {"DoubledAmpersandIsNoMark", {U'c'}, "Acts/Fish && &Chips", "", false},
    {"SeveralMoveAmongThem", {U's'}, "", "&Save"},
    {"SeveralWrapRound", {U's', U's', U's'}, "", "&Save"},
    {"SeveralSkipRowsWithoutTheKey", {U's', U's'}, "", "&Search"},
    {"TheKeyOfADisabledRowIsNone", {U'x'}, "", "Xray"},
    {"NoneIsTypeAheadOnTheDrawnName", {U'f'}, "", "Fish && &Chips"},
    {"NoRowStartsWithIt", {U'q'}, "", ""},
    {"ACheckRowToggles", {U'g'}, "Acts/&Grid", "", false},
    {"ASubmenuOpensWithItsFirstRowHighlighted", {U't'}, "", "&Ruler"},
    {"KeysThenGoToTheSubmenu", {U't', U'p'}, "&Tools/&Pen", "", false},
};
INSTANTIATE_TEST_SUITE_P(Keys, AccessKeyCaseTest, ::testing::ValuesIn(KEY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// After the check row's access key, the row reads as checked under the name as given.
TEST_F(AccessKeysTest, LookUpsUseTheNameAsGiven) {
  ASSERT_TRUE(mgr().showMenu(HostLabel("Acts"), "Acts"));
  desktop().PressKey(Key::Character, U'g');
  EXPECT_EQ(mgr().isMenuItemChecked("Acts", "&Grid"), true);
  EXPECT_EQ(mgr().isMenuItemChecked("Acts", "Grid"), std::nullopt);
  EXPECT_TRUE(mgr().renameMenuItem("Acts", "&Open", "&Load"));
  ASSERT_TRUE(mgr().showMenu(HostLabel("Acts"), "Acts"));
  desktop().PressKey(Key::Character, U'l');
  EXPECT_EQ(clicks().back(), "Acts/&Open") << "the name the row was added with";
}

// Off, '&' is an ordinary character: no key is an access key and the rows show their '&'.
TEST_F(AccessKeysTest, OffAmpersandIsOrdinaryAndTheSwitchShowsAtOnce) {
  ASSERT_TRUE(mgr().showMenu(HostLabel("Acts"), "Acts"));
  Kelmo::OrvoMenuForm* acts = Front();
  ASSERT_NE(acts, nullptr);
  Kelmo::Label* open = Row(*acts, "&Open");
  const auto with_keys = desktop().Grab(*open);

  mgr().setAccessKeys(false);
  EXPECT_FALSE(mgr().accessKeys());
  const auto without_keys = desktop().Grab(*open);
  // The underline under O: the third cell after the two spaces, the line's row 11 in the 20
  // pixel high cell.
  const Kelmo::Point under_o{12, 3 + 11};
  EXPECT_NE(ToString(with_keys->GetPixel(under_o.X, under_o.Y)),
            ToString(without_keys->GetPixel(under_o.X, under_o.Y)));
  desktop().PressKey(Key::Character, U'o');
  EXPECT_TRUE(clicks().empty());
  EXPECT_TRUE(acts->Visible());
  desktop().PressKey(Key::Character, U'&');
  EXPECT_EQ(HighlightedRow(), "&Open") << "type-ahead on the name with its '&'";

  mgr().setAccessKeys(true);
  const auto again = desktop().Grab(*open);
  EXPECT_EQ(ToString(again->GetPixel(under_o.X, under_o.Y)),
            ToString(with_keys->GetPixel(under_o.X, under_o.Y)));
}

}  // namespace
}  // namespace KelmoTest
