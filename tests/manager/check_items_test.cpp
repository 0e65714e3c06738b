// Check and radio rows: what a click, a key or setMenuItemChecked does to them and their radio
// groups, what their callbacks see, the look-ups' mistakes, and their marks in pixels.
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "manager/showing_fixture.hpp"
#include "menu/trim.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Color;

// View: Status Bar (checked), Grid, a separator, 50 % / 100 % (checked) / 200 % in the group
// "zoom", and Light / Dark (checked) in the group "theme". Open is a plain command row.
class CheckItemsTest : public ShowingTest {
 protected:
  void SetUp() override {
    ShowingTest::SetUp();
    ASSERT_TRUE(mgr().newMenu("View", Images()));
    ASSERT_TRUE(mgr().addCheckMenuItem("View", "Status Bar", "", true, Observer()));
    ASSERT_TRUE(mgr().addCheckMenuItem("View", "Grid", "Ctrl+G", false, Observer()));
    ASSERT_TRUE(mgr().addMenuItemsSeparator("View"));
    ASSERT_TRUE(mgr().addRadioMenuItem("View", "zoom", "50 %", "", false, Observer()));
    ASSERT_TRUE(mgr().addRadioMenuItem("View", "zoom", "100 %", "Ctrl+0", true, Observer()));
    ASSERT_TRUE(mgr().addRadioMenuItem("View", "zoom", "200 %", "", false, Observer()));
    ASSERT_TRUE(mgr().addRadioMenuItem("View", "theme", "Light", "", false, Observer()));
    ASSERT_TRUE(mgr().addRadioMenuItem("View", "theme", "Dark", "", true, Observer()));
    ASSERT_TRUE(mgr().addMenuItem("View", 0, 1, "Open", "", Observer()));
  }

  // A callback that records the item and the check state it found, as "Grid:on".
  Kelmo::MyDelegateFunction Observer() {
    return [this](const std::string& menu, const std::string& item) {
      const std::optional<bool> state = mgr().isMenuItemChecked(menu, item);
      m_seen.push_back(item + (state ? (*state ? ":on" : ":off") : ":-"));
    };
  }

  // The checked rows of View, in order, joined by commas.
  static std::string Checked() {
    std::string names;
    for (const char* row : {"Status Bar", "Grid", "50 %", "100 %", "200 %", "Light", "Dark"})
      if (mgr().isMenuItemChecked("View", row).value_or(false))
        names += (names.empty() ? "" : ",") + std::string(row);
    return names;
  }

  Kelmo::OrvoMenuForm* ShowView() {
    if (!m_view) m_view = HostLabel("View", {10, 5});
    EXPECT_TRUE(mgr().showMenu(m_view, "View"));
    return Front();
  }

  void ClickRow(const std::string& row) {
    Kelmo::OrvoMenuForm* window = ShowView();
    ASSERT_NE(window, nullptr);
    desktop().Click(CentreOf(*Row(*window, row)));
    EXPECT_FALSE(window->Visible()) << "a check or radio row closes its menu as a command does";
  }

  std::vector<std::string> m_seen;
  Kelmo::Label* m_view = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Toggling and radio groups

struct StepCase {
  const char* name;
  enum { Click, EnterKey, Set } how;
  const char* row;
  bool value;            // for Set
  const char* checked;   // View's checked rows afterwards
  const char* callback;  // what the callback saw, "" for none
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class CheckStepTest : public CheckItemsTest, public ::testing::WithParamInterface<StepCase> {};

// Each case starts from Status Bar, 100 % and Dark checked.
TEST_P(CheckStepTest, ChangesTheRowsAndTheirGroupAsAPersonExpects) {
  const StepCase& c = GetParam();
  switch (c.how) {
    case StepCase::Click:
      ClickRow(c.row);
      break;
    case StepCase::EnterKey: {
      Kelmo::OrvoMenuForm* window = ShowView();
      ASSERT_NE(window, nullptr);
      desktop().MovePointer(CentreOf(*Row(*window, c.row)));
      EXPECT_TRUE(desktop().PressKey(Kelmo::Key::Enter));
      EXPECT_FALSE(window->Visible());
      break;
    }
    case StepCase::Set:
      EXPECT_TRUE(mgr().setMenuItemChecked("View", c.row, c.value));
      break;
  }
  EXPECT_EQ(Checked(), c.checked);
  EXPECT_EQ(m_seen.empty() ? "" : m_seen.back(), c.callback);
  EXPECT_LE(m_seen.size(), 1u);
}

const StepCase STEPS[] = {
    {"ClickUnchecksACheckedRow", StepCase::Click, "Status Bar", false, "100 %,Dark",
     "Status Bar:off"},
    {"ClickChecksAnUncheckedRow", StepCase::Click, "Grid", false, "Status Bar,Grid,100 %,Dark",
     "Grid:on"},
    {"ClickOnARadioRowMovesItsGroupsDot", StepCase::Click, "200 %", false, "Status Bar,200 %,Dark",
     "200 %:on"},
    {"ClickOnTheCheckedRadioRowKeepsIt", StepCase::Click, "100 %", false, "Status Bar,100 %,Dark",
     "100 %:on"},
    {"AnotherGroupIsLeftAlone", StepCase::Click, "Light", false, "Status Bar,100 %,Light",
     "Light:on"},
    {"EnterTogglesAsAClickDoes", StepCase::EnterKey, "Status Bar", false, "100 %,Dark",
     "Status Bar:off"},
    {"EnterOnARadioRow", StepCase::EnterKey, "50 %", false, "Status Bar,50 %,Dark", "50 %:on"},
    {"SetChecksACheckRow", StepCase::Set, "Grid", true, "Status Bar,Grid,100 %,Dark", ""},
    {"SetTrueOnRadioUnchecksItsGroup", StepCase::Set, "50 %", true, "Status Bar,50 %,Dark", ""},
    {"SetFalseOnRadioJustUnchecks", StepCase::Set, "100 %", false, "Status Bar,Dark", ""},
    {"SetFalseOnAnUncheckedRadioChangesNothing", StepCase::Set, "200 %", false,
     "Status Bar,100 %,Dark", ""},
};
INSTANTIATE_TEST_SUITE_P(Steps, CheckStepTest, ::testing::ValuesIn(STEPS),
                         [](const auto& info) { return std::string(info.param.name); });

// A row added checked into a group takes the group's dot; a plain row and the rows of other
// menus are no one's group.
TEST_F(CheckItemsTest, ARadioRowAddedCheckedTakesTheDotAndGroupsStayInTheirMenu) {
  ASSERT_TRUE(mgr().addRadioMenuItem("View", "zoom", "400 %", "", true, nullptr));
  EXPECT_EQ(mgr().isMenuItemChecked("View", "100 %"), false);
  EXPECT_EQ(mgr().isMenuItemChecked("View", "400 %"), true);

  ASSERT_TRUE(mgr().addRadioMenuItem("Edit", "zoom", "Fit", "", true, nullptr));
  EXPECT_EQ(mgr().isMenuItemChecked("View", "400 %"), true) << "another menu's group";
  ASSERT_TRUE(mgr().setMenuItemChecked("View", "50 %", true));
  EXPECT_EQ(mgr().isMenuItemChecked("Edit", "Fit"), true);
}

// Checking survives a rename (look-ups find the new name) and a disabled row does not toggle.
TEST_F(CheckItemsTest, RenamedAndDisabledRowsBehaveAsCommandRows) {
  ASSERT_TRUE(mgr().renameMenuItem("View", "Grid", "Show Grid"));
  ClickRow("Show Grid");
  EXPECT_EQ(mgr().isMenuItemChecked("View", "Show Grid"), true);
  EXPECT_EQ(m_seen, std::vector<std::string>{"Grid:-"})
      << "the callback reports the name as added, which look-ups no longer find";

  ASSERT_TRUE(mgr().enableMenuItem("View", "Status Bar", false));
  Kelmo::OrvoMenuForm* window = ShowView();
  ASSERT_NE(window, nullptr);
  desktop().Click(CentreOf(*Row(*window, "Status Bar")));
  EXPECT_EQ(mgr().isMenuItemChecked("View", "Status Bar"), true);
}

TEST_F(CheckItemsTest, MistakesAreReportedAndChangeNothing) {
  EXPECT_FALSE(mgr().setMenuItemChecked("Nope", "Grid", true));
  EXPECT_TRUE(Diagnosed("setMenuItemChecked: menu 'Nope' is not registered"));
  EXPECT_FALSE(mgr().setMenuItemChecked("View", "Nope", true));
  EXPECT_TRUE(Diagnosed("setMenuItemChecked: menu 'View' has no item 'Nope'"));
  EXPECT_FALSE(mgr().setMenuItemChecked("View", "Open", true));
  EXPECT_TRUE(Diagnosed("'Open' of menu 'View' is neither a check nor a radio item"));
  EXPECT_FALSE(mgr().addCheckMenuItem("Nope", "x", "", true, nullptr));
  EXPECT_FALSE(mgr().addRadioMenuItem("Nope", "g", "x", "", true, nullptr));
  EXPECT_EQ(Checked(), "Status Bar,100 %,Dark");

  const std::size_t reported = Diagnostics().size();
  EXPECT_EQ(mgr().isMenuItemChecked("View", "Open"), std::nullopt);
  EXPECT_EQ(Diagnostics().size(), reported) << "a plain row is not a mistake";
  EXPECT_EQ(mgr().isMenuItemChecked("View", "Nope"), std::nullopt);
  EXPECT_EQ(mgr().isMenuItemChecked("Nope", "Grid"), std::nullopt);
  EXPECT_EQ(Diagnostics().size(), reported + 2);
}

// ---------------------------------------------------------------------------------------------
// Marks in pixels

// The image cell of a row as a person sees it.
class MarkPixelsTest : public CheckItemsTest {
 protected:
  std::shared_ptr<Kelmo::Image> Cell(const std::string& row) {
    Kelmo::OrvoMenuForm* window = Front();
    if (window == nullptr || !window->Visible()) window = ShowView();
    for (auto& item : *InfoOf(*window).GetCustomMenuItemList())
      if (!item->IsLine() && Kelmo::detail::TrimWhiteSpace(item->GetNameLabel()->Text()) == row)
        return desktop().Grab(*item->GetImageLabel());
    ADD_FAILURE() << "no row " << row;
    return nullptr;
  }

  // Pixels painted exactly in `ink`, and pixels part way between it and the shading (the
  // smoothed edge), in a cell.
  struct Ink {
    int solid = 0;
    int partial = 0;
  };
  // The shading is pale (every channel above 0xA0); a mark and its edge are darker than that.
  static bool Dark(Color c) { return std::min({c.R, c.G, c.B}) < 0xA0; }
  static Ink InkOf(const Kelmo::Image& cell, Color ink) {
    Ink counted;
    for (int y = 0; y < cell.Height(); ++y)
      for (int x = 0; x < cell.Width(); ++x) {
        const Color c = cell.GetPixel(x, y);
        if (c == ink)
          ++counted.solid;
        else if (Dark(c))
          ++counted.partial;
      }
    return counted;
  }
  // The smallest rectangle holding the mark's pixels.
  static Kelmo::Rectangle MarkBounds(const Kelmo::Image& cell) {
    int left = cell.Width(), top = cell.Height(), right = 0, bottom = 0;
    for (int y = 0; y < cell.Height(); ++y)
      for (int x = 0; x < cell.Width(); ++x)
        if (Dark(cell.GetPixel(x, y))) {
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
    return {left, top, right - left, bottom - top};
  }
};

// The probe first tells a checked cell from an unchecked one; then a check mark and a dot are
// told apart by their shape, both centred in the 28 x 20 cell.
TEST_F(MarkPixelsTest, ACheckedRowShowsItsMarkAndAnUncheckedOneNothing) {
  const Color text = Kelmo::SystemColors::ControlText();
  const auto checked = Cell("Status Bar");
  const auto unchecked = Cell("Grid");
  ASSERT_TRUE(checked && unchecked);
  const Ink tick = InkOf(*checked, text);
  EXPECT_GT(tick.solid, 8);
  EXPECT_GT(tick.partial, 8) << "the tick is smoothed";
  EXPECT_EQ(InkOf(*unchecked, text).solid + InkOf(*unchecked, text).partial, 0);

  const auto dot = Cell("100 %");
  ASSERT_TRUE(dot);
  EXPECT_EQ(InkOf(*Cell("50 %"), text).solid, 0);
  const Kelmo::Rectangle tick_box = MarkBounds(*checked);
  const Kelmo::Rectangle dot_box = MarkBounds(*dot);
  EXPECT_EQ(dot_box.Width, dot_box.Height) << "a round dot";
  EXPECT_GT(tick_box.Width, tick_box.Height) << "a tick is wider than high";
  for (const Kelmo::Rectangle box : {tick_box, dot_box}) {
    EXPECT_NEAR(box.X + box.Width / 2.0, 14, 1.0);
    EXPECT_NEAR(box.Y + box.Height / 2.0, 10, 1.0);
  }
}

// The mark is drawn in the row's text colour, greyed while the row is disabled, and follows
// setMenuItemChecked at the next paint.
TEST_F(MarkPixelsTest, TheMarkTakesTheRowsTextColourAndGreysWhenDisabled) {
  const Color red = Color::FromRgb(200, 0, 0);
  ASSERT_TRUE(mgr().setMenuItemTextColour("View", "Status Bar", red));
  EXPECT_GT(InkOf(*Cell("Status Bar"), red).solid, 8);

  ASSERT_TRUE(mgr().enableMenuItem("View", "Dark", false));
  const auto disabled = Cell("Dark");
  EXPECT_GT(InkOf(*disabled, Kelmo::SystemColors::GrayText()).solid, 4);
  EXPECT_EQ(InkOf(*disabled, Kelmo::SystemColors::ControlText()).solid, 0);

  ASSERT_TRUE(mgr().setMenuItemChecked("View", "Light", true));
  EXPECT_EQ(InkOf(*Cell("Dark"), Kelmo::SystemColors::GrayText()).solid, 0);
  EXPECT_GT(InkOf(*Cell("Light"), Kelmo::SystemColors::ControlText()).solid, 4);
}

// At twice the density the mark is drawn anew on the device pixels: twice as large, still with
// solid ink in its middle and a smoothed edge one device pixel wide, not an enlarged picture.
TEST_F(MarkPixelsTest, MarksAreCrispAtEveryScale) {
  const Color text = Kelmo::SystemColors::ControlText();
  const auto at_one = Cell("Status Bar");
  ASSERT_TRUE(at_one);
  const Kelmo::Rectangle small = MarkBounds(*at_one);
  const Ink small_ink = InkOf(*at_one, text);
  desktop().SetScale(2);
  const auto at_two = Cell("Status Bar");
  ASSERT_TRUE(at_two);
  ASSERT_EQ(at_two->Width(), 56);
  const Kelmo::Rectangle large = MarkBounds(*at_two);
  EXPECT_NEAR(large.Width, 2 * small.Width, 2);
  EXPECT_NEAR(large.Height, 2 * small.Height, 2);
  const Ink large_ink = InkOf(*at_two, text);
  EXPECT_GT(large_ink.solid, 3 * small_ink.solid) << "the ink grows with the area";
  EXPECT_LT(large_ink.partial, 3 * small_ink.partial) << "the smoothed edge only with the length";
}

}  // namespace
}  // namespace KelmoTest
