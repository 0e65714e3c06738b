// A real application's menu tree walked the way people walk it: every command reached from its
// bar label and clicked, with small pointer steps as a careful hand moves, with straight lines as
// a hurried one does, with straight lines sampled as a display reports a real hand's motion, and
// with the long jumps of a pointer warped across the screen. After each walk nothing may be left
// on screen or sunken, and exactly the right callback must have run; afterwards every menu must
// line up.
//
// The tree has the shape of a network analyser's: 11 bar menus, 48 menus in all on three
// levels, 235 commands, 85 of them with shortcuts (some as long as "Ctrl+Alt+Shift+C"),
// separators, and menus whose first row opens a submenu. The test prints its figures.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "menu/menu_script.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Point;

const char* const BAR[] = {"File",       "Edit",      "View",     "Go",    "Capture", "Analyze",
                           "Statistics", "Telephony", "Wireless", "Tools", "Help"};
// Per bar menu: its commands and its submenus; the menus marked start with a submenu row.
constexpr int BAR_COMMANDS[] = {10, 12, 14, 8, 7, 9, 8, 4, 3, 2, 8};
constexpr int BAR_SUBMENUS[] = {3, 2, 6, 2, 1, 4, 5, 5, 1, 1, 0};
const std::set<std::string> STARTS_WITH_SUBMENU = {"Statistics", "Telephony", "Go"};
// The second-level menus (in the order they are made) that have a third-level menu.
const std::set<int> WITH_THIRD_LEVEL = {0, 5, 9, 14, 17, 20, 25};
const char* const SHORTCUTS[] = {"Ctrl+O",    "Ctrl+Shift+S",     "Ctrl+Alt+Shift+C",
                                 "F5",        "Ctrl+Alt+Shift+T", "Ctrl+Shift+F12",
                                 "Alt+Right", "Ctrl+Alt+Shift+H", "Ctrl+Shift+Down",
                                 "Ctrl+."};

enum class Hand { SmallSteps, StraightLines, SampledLines, SampledMoves, Jumps, SweptJumps };

const char* HandName(Hand hand) {
  switch (hand) {
    case Hand::SmallSteps:
      return "SmallSteps";
    case Hand::StraightLines:
      return "StraightLines";
    case Hand::SampledLines:
      return "SampledLines";
    case Hand::SampledMoves:
      return "SampledMoves";
    case Hand::Jumps:
      return "Jumps";
    case Hand::SweptJumps:
      return "SweptJumps";
  }
  return "";
}

void PrintTo(Hand hand, std::ostream* os) { *os << HandName(hand); }

struct Counts {
  int walks = 0, clean = 0, left_open = 0, left_sunken = 0, wrong_callback = 0, unreachable = 0;
};

class MenuWalkTest : public MenuScript, public ::testing::WithParamInterface<Hand> {
 protected:
  // Defines the tree, depth first, and lists the path to every command.
  void SetUp() override {
    MenuScript::SetUp();
    m_icons = Icons();
    int second_level = 0;
    for (int b = 0; b < 11; ++b) {
      std::vector<std::string> subs;
      for (int s = 0; s < BAR_SUBMENUS[b]; ++s) {
        const std::string sub = std::string(BAR[b]) + " Group " + std::to_string(s + 1);
        subs.push_back(sub);
        std::vector<std::string> thirds;
        if (WITH_THIRD_LEVEL.contains(second_level)) thirds.push_back(sub + " More");
        const int commands = 4 + (second_level % 3 == 0 ? 1 : 0);
        for (const std::string& third : thirds)
          Define(third, third == "File Group 1 More" ? 2 : 3, {}, false, {BAR[b], sub, third});
        Define(sub, commands, thirds, second_level % 2 == 0, {BAR[b], sub});
        ++second_level;
      }
      Define(BAR[b], BAR_COMMANDS[b], subs, STARTS_WITH_SUBMENU.contains(BAR[b]), {BAR[b]});
    }
  }

  // Registers `menu` with `commands` commands and a row for each of `subs`: a separator after
  // every fourth command, a submenu row after every third one (first, when asked).
  void Define(const std::string& menu, int commands, std::vector<std::string> subs,
              bool submenu_first, const std::vector<std::string>& path) {
    ASSERT_TRUE(mgr().newMenu(menu, m_icons));
    ++m_menus;
    std::size_t next_sub = 0;
    const auto add_sub = [&] {
      ASSERT_TRUE(mgr().addParentMenuItem(menu, 2, 3, subs[next_sub++]));
    };
    if (submenu_first && next_sub < subs.size()) add_sub();
    for (int c = 0; c < commands; ++c) {
      const int g = m_commands++;
      std::string name = (g % 7 == 3 ? "Follow the conversation as a stream, part " : "Command ") +
                         std::to_string(c + 1);
      if (g % 19 == 5) name += " of everything captured since the interface came up";
      const bool has_shortcut = g % 11 == 1 || g % 11 == 4 || g % 11 == 6 || g % 11 == 9;
      const std::string shortcut = has_shortcut ? SHORTCUTS[g % 10] : "";
      m_shortcuts += has_shortcut ? 1 : 0;
      ASSERT_TRUE(mgr().addMenuItem(menu, 0, 1, name, shortcut, Recorder()));
      std::vector<std::string> to_command = path;
      to_command.push_back(name);
      m_paths.push_back({to_command, menu + "/" + name});
      if ((c + 1) % 4 == 0 && c + 1 < commands) {
        ASSERT_TRUE(mgr().addMenuItemsSeparator(menu));
      }
      if (c % 3 == 1 && next_sub < subs.size()) add_sub();
    }
    while (next_sub < subs.size()) add_sub();
  }

  // Moves the pointer to `to` as the hand of this test moves. The careful hand goes in small
  // steps: into the menu from its label, then along each submenu row into the submenu and on
  // to the row wanted there. The hurried hand jumps in one straight line.
  void MoveHand(Point to) {
    switch (GetParam()) {
      case Hand::StraightLines:
        desktop().SweepPointer(to);
        return;
      case Hand::SampledLines:
      case Hand::SampledMoves:
        Samples(to, [](int) { return 4; });
        return;
      case Hand::Jumps:
      case Hand::SweptJumps:
        Samples(to, [](int i) { return 40 + i * 37 % 81; });
        return;
      case Hand::SmallSteps:
        break;
    }
    const Point from = desktop().PointerPosition();
    const Point along_row{to.X, from.Y};
    Steps(from, along_row, [this](Point p) { StepTo(p); });
    Steps(along_row, to, [this](Point p) { StepTo(p); });
  }
  // Calls `visit` for points 3 pixels apart (or less) on the line after `from`, up to `to`.
  template <class Visit>
  static void Steps(Point from, Point to, Visit visit) {
    const int steps = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y)) / 3 + 1;
    for (int i = 1; i <= steps; ++i)
      visit({from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
  }
  // Samples on the straight line to `to`, each `length(i)` pixels on from the last along the
  // line's longer axis, at 500 pixels a second.
  template <class Length>
  void Samples(Point to, Length length) {
    const Point from = desktop().PointerPosition();
    const int span = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y));
    int done = 0;
    for (int i = 0; done < span; ++i) {
      const int step = std::min(length(i), span - done);
      done += step;
      const Point at{from.X + (to.X - from.X) * done / span,
                     from.Y + (to.Y - from.Y) * done / span};
      if (GetParam() == Hand::SampledLines || GetParam() == Hand::SweptJumps)
        desktop().SweepPointer(at);
      else
        desktop().MovePointer(at);
      desktop().AdvanceTime(step * 2);
    }
  }
  void StepTo(Point p) {
    desktop().MovePointer(p);
    desktop().AdvanceTime(8);
  }

  // Shows the bar menu, goes to each row of the path in turn and clicks the command.
  void Walk(const std::vector<std::string>& path, const std::string& expected, Counts& counts) {
    ++counts.walks;
    const std::size_t clicks_before = clicks().size();
    Kelmo::Label* bar_label = HostLabel(path.front());
    desktop().MovePointer(Centre(*bar_label));
    Show(path.front());
    bool reached = true;
    for (std::size_t i = 1; i < path.size() && reached; ++i) {
      auto* window = dynamic_cast<Kelmo::OrvoMenuForm*>(
          desktop().VisibleWindows().empty() ? nullptr : desktop().VisibleWindows().front());
      const Row row = window ? RowIn(*window, path[i]) : Row{};
      reached = row.name != nullptr;
      if (!reached) break;
      m_windows.insert(window);
      MoveHand(Centre(*row.name));
    }
    if (reached) desktop().Click(desktop().PointerPosition());

    const bool open = !desktop().VisibleWindows().empty();
    bool sunken = false;
    for (const char* menu : BAR)
      sunken = sunken || HostLabel(menu)->BorderStyle() == Kelmo::BorderStyle::Fixed3D;
    const bool right = clicks().size() == clicks_before + 1 && clicks().back() == expected;
    counts.unreachable += reached ? 0 : 1;
    counts.left_open += open ? 1 : 0;
    counts.left_sunken += sunken ? 1 : 0;
    counts.wrong_callback += right ? 0 : 1;
    counts.clean += !open && !sunken && right ? 1 : 0;
    // The next walk starts from a quiet screen, whatever this one left.
    if (open || sunken) mgr().showMenu(Point{2000, 2000}, "Help");
    desktop().Click({1500, 1500});
  }

  struct Layout {
    int rows = 0, off_column = 0, short_separators = 0, cut_shortcuts = 0, touching = 0;
  };

  // What a person sees in every window the walks showed.
  Layout LayoutOfShownWindows() {
    Layout layout;
    for (Kelmo::OrvoMenuForm* window : m_windows) {
      Kelmo::Panel* text = window->GetTextPanel();
      int names = 0, column_end = 0;
      for (Kelmo::Control* c : text->Controls())
        if (c->Left() == 0) names = std::max(names, c->Width());
      for (Kelmo::Control* c : text->Controls())
        if (c->Left() != 0 && c->Height() == 20)
          column_end = std::max(column_end, c->Bounds().Right());
      for (Kelmo::Control* c : text->Controls()) {
        auto* label = dynamic_cast<Kelmo::Label*>(c);
        if (c->Height() == 2) {
          layout.short_separators += c->Bounds().Right() < column_end ? 1 : 0;
        } else if (c->Left() != 0) {
          ++layout.rows;
          layout.off_column += c->Left() != names ? 1 : 0;
          const int text_width = label->Font()->Measure(label->Text()).Width;
          const int shown = std::min(c->Bounds().Right(), text->Width()) - c->Left();
          layout.cut_shortcuts += text_width > shown ? 1 : 0;
        } else {
          // A name whose text reaches its cell's end meets the shortcut beside it.
          const bool has_shortcut =
              std::any_of(text->Controls().begin(), text->Controls().end(), [&](Kelmo::Control* s) {
                auto* cell = dynamic_cast<Kelmo::Label*>(s);
                return s->Top() == c->Top() && s->Left() != 0 && cell && !cell->Text().empty();
              });
          const int name_width = label->Font()->Measure(label->Text()).Width;
          layout.touching += has_shortcut && name_width >= c->Width() ? 1 : 0;
        }
      }
    }
    return layout;
  }

  std::shared_ptr<Kelmo::ImageList> m_icons;
  struct Path {
    std::vector<std::string> rows;
    std::string expected;  // "menu/item" as the callback reports it
  };
  std::vector<Path> m_paths;
  std::set<Kelmo::OrvoMenuForm*> m_windows;
  int m_menus = 0, m_commands = 0, m_shortcuts = 0;
};

TEST_P(MenuWalkTest, EveryCommandLeavesNothingBehind) {
  ASSERT_EQ(m_menus, 48);
  ASSERT_EQ(m_commands, 235);
  ASSERT_EQ(m_shortcuts, 85);
  Counts counts;
  for (const Path& path : m_paths) Walk(path.rows, path.expected, counts);
  const Layout layout = LayoutOfShownWindows();

  std::cout << "[walk] " << HandName(GetParam()) << ": " << counts.walks << " walks, "
            << counts.clean << " clean; " << counts.left_open << " left a menu open, "
            << counts.left_sunken << " left a label sunken, " << counts.wrong_callback
            << " missed the right callback (" << counts.unreachable
            << " could not reach the command)\n"
            << "[walk] layout of " << m_windows.size() << " menus: " << layout.rows
            << " shortcut cells, " << layout.off_column << " off the column, "
            << layout.short_separators << " short separators, " << layout.cut_shortcuts
            << " cut shortcuts, " << layout.touching << " shortcuts touching their name\n";
  EXPECT_EQ(counts.clean, counts.walks);
  EXPECT_EQ(m_windows.size(), 48U);
  EXPECT_EQ(layout.off_column, 0);
  EXPECT_EQ(layout.short_separators, 0);
  EXPECT_EQ(layout.cut_shortcuts, 0);
  EXPECT_TRUE(Diagnostics().empty());
}

INSTANTIATE_TEST_SUITE_P(Hands, MenuWalkTest,
                         ::testing::Values(Hand::SmallSteps, Hand::StraightLines,
                                           Hand::SampledLines, Hand::SampledMoves, Hand::Jumps,
                                           Hand::SweptJumps),
                         [](const ::testing::TestParamInfo<Hand>& info) {
                           return std::string(HandName(info.param));
                         });

}  // namespace
}  // namespace KelmoTest
