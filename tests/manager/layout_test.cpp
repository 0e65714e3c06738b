// Putting a menu's rows into a window's columns and sizing the window to them.
#include <filesystem>

#include "manager/manager_fixture.hpp"
#include "menu/trim.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Label;
using Kelmo::Rectangle;

constexpr int SEPARATOR = 0;  // stands for a separator in a list of name widths

// A name that the built-in font (5 px a character) draws `width` px wide with the two spaces
// every row puts in front of it.
std::string NameOfWidth(int width) { return std::string(width / 5 - 2, 'n'); }

class LayoutTest : public ManagerTest {
 protected:
  // Registers `menu` with a row per width (a separator for SEPARATOR), the n-th row named
  // NameOfWidth(width) with n appended at the front so names differ.
  void Register(const std::string& menu, const std::vector<int>& widths,
                const std::string& shortcut = "Ctrl") {
    ASSERT_TRUE(mgr().newMenu(menu, Images()));
    int n = 0;
    for (int width : widths) {
      if (width == SEPARATOR) {
        ASSERT_TRUE(mgr().addMenuItemsSeparator(menu));
      } else {
        // Appended rather than joined with +: GCC 12's optimiser wrongly reports an overlapping
        // copy (-Wrestrict) in std::string's operator+ here.
        std::string name(1, static_cast<char>('0' + n++ % 10));
        name.append(NameOfWidth(width - 5));
        ASSERT_TRUE(mgr().addMenuItem(menu, 0, 1, name, shortcut, nullptr));
      }
    }
  }
};

TEST_F(LayoutTest, RowsAndSeparatorsTakeTheirPlacesAndTheWindowFitsThem) {
  struct Case {
    const char* what;
    std::vector<int> widths;         // name widths as measured, SEPARATOR for a line
    std::vector<Rectangle> entries;  // name cell, or line, bounds in the text column
    Kelmo::Size window;
    std::string shortcut = "Ctrl";  // every row's
    int column = 60;                // the shortcut column's width
  };
  // The built-in font draws 5 px a character: "Ctrl+Alt+Shift+C" is 80 px wide.
  const Case cases[] = {
      {"narrow names only", {50, 60}, {{0, 0, 100, 20}, {0, 22, 100, 20}}, {188, 44}},
      {"every name cell takes the widest name's width and the 12 px gap",
       {50, 150, 80},
       {{0, 0, 162, 20}, {0, 22, 162, 20}, {0, 44, 162, 20}},
       {250, 66}},
      {"a name too wide for the narrowest cell and its gap", {90}, {{0, 0, 102, 20}}, {190, 22}},
      {"a name beyond 300 px is cut", {420}, {{0, 0, 312, 20}}, {400, 22}},
      {"separators span every name and the shortcut column",
       {50, SEPARATOR, 150, SEPARATOR, 80},
       {{0, 0, 162, 20}, {4, 22, 222, 2}, {0, 26, 162, 20}, {4, 48, 222, 2}, {0, 52, 162, 20}},
       {250, 74}},
      {"separator first", {SEPARATOR, 50}, {{4, 0, 160, 2}, {0, 4, 100, 20}}, {188, 26}},
      {"separators only: the window keeps its minimum size",
       {SEPARATOR, SEPARATOR},
       {{4, 0, 160, 2}, {4, 4, 160, 2}},
       {10, 10}},
      {"empty menu", {}, {}, {10, 10}},
      {"a long shortcut widens the column and the window",
       {50, SEPARATOR},
       {{0, 0, 100, 20}, {4, 22, 188, 2}},
       {216, 26},
       "Ctrl+Alt+Shift+C",
       88},
      {"a 50 px shortcut keeps the 60 px column",
       {50},
       {{0, 0, 100, 20}},
       {188, 22},
       "Ctrl+Shift",
       60},
      {"a 55 px shortcut needs 63", {50}, {{0, 0, 100, 20}}, {191, 22}, "Ctrl+Shift+", 63},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string menu = "Menu" + std::to_string(index++);
    Register(menu, c.widths, c.shortcut);
    std::unique_ptr<Kelmo::OrvoMenuForm> window = mgr().CreateMenuForm(HostLabel(menu), false);
    ASSERT_NE(window, nullptr);
    Kelmo::MenuItemList& items = *InfoOf(*window).GetCustomMenuItemList();
    ASSERT_EQ(items.size(), c.entries.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i]->IsLine()) {
        EXPECT_EQ(items[i]->GetLineLabel()->Bounds(), c.entries[i]) << "entry " << i;
        EXPECT_EQ(items[i]->GetLineLabel()->Parent(), window->GetTextPanel());
        continue;
      }
      const Rectangle name = c.entries[i];
      EXPECT_EQ(items[i]->GetNameLabel()->Bounds(), name) << "entry " << i;
      EXPECT_EQ(items[i]->GetShortcutLabel()->Bounds(),
                (Rectangle{name.Width, name.Y, c.column, 20}));
      EXPECT_EQ(items[i]->GetImageLabel()->Bounds(), (Rectangle{0, name.Y, 28, 20}));
      EXPECT_EQ(items[i]->GetImageLabel()->Parent(), window->GetImagesPanel());
      EXPECT_EQ(items[i]->GetShortcutLabel()->Parent(), window->GetTextPanel());
      EXPECT_FALSE(items[i]->GetNameLabel()->AutoSize());
    }
    EXPECT_EQ(window->Size(), c.window);
  }
}

// Past 32767 pixels of rows: 1,490 rows make a window 32,780 pixels high, its last row at its
// true place just inside the bottom frame line.
TEST_F(LayoutTest, AMenuTallerThan16BitsGetsItsTrueSize) {
  constexpr int ROWS = 1490;
  ASSERT_TRUE(mgr().newMenu("Long", Images()));
  for (int i = 0; i < ROWS; ++i) ASSERT_TRUE(mgr().addMenuItem("Long", 0, 1, "Row", "", nullptr));
  std::unique_ptr<Kelmo::OrvoMenuForm> window = mgr().CreateMenuForm(HostLabel("Long"), false);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Size(), (Kelmo::Size{188, ROWS * 22}));
  Kelmo::MenuItemList& items = *InfoOf(*window).GetCustomMenuItemList();
  EXPECT_EQ(items.back()->GetNameLabel()->Bounds(), (Rectangle{0, (ROWS - 1) * 22, 100, 20}));
  EXPECT_EQ(items.back()->GetNameLabel()->PointToScreen({0, 0}).Y,
            window->Top() + window->Height() - 21);
}

TEST_F(LayoutTest, ALaterWindowTakesTheRowsAndFixedWidthsStay) {
  Register("File", {50, 150, 80});
  std::unique_ptr<Kelmo::OrvoMenuForm> first = mgr().CreateMenuForm(HostLabel("File"), false);
  Kelmo::MenuItemList& items = *InfoOf(*first).GetCustomMenuItemList();
  // Once laid out, a name cell keeps its width when the row gets a shorter name.
  ASSERT_TRUE(mgr().renameMenuItem(
      "File", Kelmo::detail::TrimWhiteSpace(items[1]->GetNameLabel()->Text()), "x"));

  std::unique_ptr<Kelmo::OrvoMenuForm> second = mgr().CreateMenuForm(HostLabel("File"), false);
  EXPECT_EQ(first->GetTextPanel()->Controls().Count(), 0);
  EXPECT_EQ(first->GetImagesPanel()->Controls().Count(), 0);
  EXPECT_EQ(items[1]->GetNameLabel()->Parent(), second->GetTextPanel());
  EXPECT_EQ(items[1]->GetNameLabel()->Width(), 162);
  EXPECT_EQ(second->Size(), (Kelmo::Size{250, 66}));
}

TEST_F(LayoutTest, EmptyingColumnsKeepsAnIconColumnNestedInTheTextColumn) {
  Kelmo::Panel text, icons;
  Label leftover_text, leftover_icon;
  text.Controls().Add(&icons);
  text.Controls().Add(&leftover_text);
  icons.Controls().Add(&leftover_icon);

  mgr().RemovePreviousMenuItems(&icons, &text);
  EXPECT_EQ(icons.Parent(), &text);
  EXPECT_EQ(leftover_text.Parent(), nullptr);
  EXPECT_EQ(leftover_icon.Parent(), nullptr);
}

TEST_F(LayoutTest, ResizingForAnUnregisteredMenuChangesNothing) {
  Kelmo::OrvoMenuForm window;
  const Kelmo::Size before = window.Size();
  mgr().ResizePanel(&window, window.GetTextPanel(), "Nope");
  EXPECT_EQ(window.Size(), before);
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{
                               "ResizePanel: menu 'Nope' is not registered; call newMenu first"});
}

// The columns of `picture` within `area` that hold a pixel of `colour`, the text colour of the
// built-in font, which draws every glyph pixel in it exactly.
std::vector<int> InkColumns(const Kelmo::Image& picture, Rectangle area, Kelmo::Color colour) {
  std::vector<int> columns;
  for (int x = area.X; x < area.Right(); ++x)
    for (int y = area.Y; y < area.Bottom(); ++y)
      if (picture.GetPixel(x, y) == colour) {
        columns.push_back(x);
        break;
      }
  return columns;
}

// However wide the widest name, every name's last glyph ends at least 12 pixels before its row's
// shortcut text begins; a name past the 300-pixel cap is cut to end 12 pixels before it too.
TEST_F(LayoutTest, EveryNameKeepsItsDistanceFromItsShortcut) {
  for (const int widest : {90, 150, 300, 420}) {
    SCOPED_TRACE(widest);
    const std::string menu = "Gap" + std::to_string(widest);
    Register(menu, {50, widest}, "Ctrl+Shift+F");
    std::unique_ptr<Kelmo::OrvoMenuForm> window = mgr().CreateMenuForm(HostLabel(menu), false);
    ASSERT_NE(window, nullptr);
    const auto picture = desktop().Grab(*window);
    ASSERT_NE(picture, nullptr);
    for (auto& item : *InfoOf(*window).GetCustomMenuItemList()) {
      const auto area = [&](const Label& cell) {
        const Kelmo::Point at = cell.PointToScreen({0, 0});
        return Rectangle{at.X - window->Left(), at.Y - window->Top(), cell.Width(), cell.Height()};
      };
      const Kelmo::Color text = item->GetNameLabel()->ForeColor();
      const std::vector<int> name = InkColumns(*picture, area(*item->GetNameLabel()), text);
      const std::vector<int> shortcut = InkColumns(*picture, area(*item->GetShortcutLabel()), text);
      ASSERT_FALSE(name.empty());
      ASSERT_FALSE(shortcut.empty());
      EXPECT_GE(shortcut.front() - name.back() - 1, 12) << item->GetNameLabel()->Text();
    }
  }
}

// A name past the cap and a 100,000-character shortcut are cut after the last character that fits
// beside "..." (the built-in font has no "…"): each row looks exactly like one whose text is
// that shorter text written out, and the shortcut column stops at 160 pixels.
TEST_F(LayoutTest, CutNamesAndShortcutsLookLikeTheirShortenedText) {
  struct Row {
    std::string name;
    std::string shortcut;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    std::vector<Row> written;  // the same rows as they should show
    Kelmo::Size window;
  };
  // 420 px shown as 300: "  0" and 54 n's, then the dots, in the 312 px cell.
  const std::string long_name = std::string("0").append(83, 'n');
  const std::string cut_name = std::string("0").append(54, 'n').append("...");
  // The capped column leaves 152 px for text: "Ctrl+" and 22 x's, then the dots.
  const std::string long_shortcut = "Ctrl+" + std::string(99995, 'x');
  const std::string cut_shortcut = "Ctrl+" + std::string(22, 'x') + "...";
  const std::string capping = std::string(31, 'y');  // 155 px: cut, and caps the column too
  const Case cases[] = {
      {"a long name", {{long_name, "Ctrl+N"}}, {{cut_name, "Ctrl+N"}}, {28 + 312 + 60, 22}},
      {"a long shortcut",
       {{"Open", long_shortcut}, {"Save", capping}},
       {{"Open", cut_shortcut}, {"Save", capping}},
       {28 + 100 + 160, 44}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<Kelmo::Image> pictures[2];
    for (const auto* rows : {&c.rows, &c.written}) {
      const std::string menu = "Cut" + std::to_string(index++);
      ASSERT_TRUE(mgr().newMenu(menu, Images()));
      for (const Row& row : *rows)
        ASSERT_TRUE(mgr().addMenuItem(menu, 0, 1, row.name, row.shortcut, nullptr));
      std::unique_ptr<Kelmo::OrvoMenuForm> window = mgr().CreateMenuForm(HostLabel(menu), false);
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->Size(), c.window);
      pictures[rows == &c.written] = desktop().Grab(*window);
      ASSERT_NE(pictures[rows == &c.written], nullptr);
    }
    EXPECT_TRUE(pictures[0]->Pixels() == pictures[1]->Pixels());
  }
}

// One picture of a laid-out window, for a person to look at: names of three widths, a
// separator after the first row and one before the last, on the default shading.
TEST_F(LayoutTest, PictureOfALaidOutWindow) {
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "New", "Ctrl+N", nullptr));
  ASSERT_TRUE(mgr().addMenuItemsSeparator("File"));
  ASSERT_TRUE(mgr().addMenuItem("File", 2, 3, "Open a file from the disk", "Ctrl+O", nullptr));
  ASSERT_TRUE(mgr().addMenuItem("File", 4, 5, "Save", "Ctrl+S", nullptr));
  ASSERT_TRUE(mgr().addParentMenuItem("File", 1, 2, "Recent"));
  ASSERT_TRUE(mgr().addMenuItemsSeparator("File"));
  ASSERT_TRUE(mgr().addMenuItem("File", 3, 4, "Quit", "Alt+F4", nullptr));
  ASSERT_TRUE(mgr().showMenu(HostLabel("File"), "File"));
  Kelmo::Form* window = desktop().VisibleWindows().front();
  ASSERT_EQ(window->Size(), (Kelmo::Size{235, 118}));

  const std::filesystem::path dir = KELMO_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  const auto picture = desktop().Grab(*window);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->SavePng((dir / "laid_out_menu.png").string()));
  // The 1-pixel frame is the dark system colour.
  EXPECT_EQ(picture->GetPixel(0, 0), Kelmo::SystemColors::ControlDarkDark());
  EXPECT_EQ(picture->Size(), window->Size());
}

}  // namespace
}  // namespace KelmoTest
