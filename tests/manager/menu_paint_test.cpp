// A real menu window, painted with the toolkit's shortcuts, matches the reference painter as the
// pointer highlights rows, rows are disabled and the window is shown again.
#include <string>

#include "manager/showing_fixture.hpp"
#include "support/reference_painter.hpp"

namespace KelmoTest {
namespace {

class MenuPaintTest : public ShowingTest {
 protected:
  ::testing::AssertionResult MatchesReference(Kelmo::Form& window) {
    const auto painted = desktop().Grab(window);
    if (!painted) return ::testing::AssertionFailure() << "no grab";
    return SamePixels(*painted, *ReferencePaint(window));
  }
};

TEST_F(MenuPaintTest, AMenuUnderThePointerPaintsWhatTheReferencePaints) {
  ASSERT_TRUE(mgr().addMenuItemsSeparator("File"));
  ASSERT_TRUE(mgr().addMenuItem("File", 3, 4, "Print", "Ctrl+P", Recorder()));
  Kelmo::Label* file = HostLabel("File");
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  Kelmo::OrvoMenuForm* window = Front();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(MatchesReference(*window)) << "as shown";

  Enter(Row(*window, "Save"));
  EXPECT_TRUE(MatchesReference(*window)) << "Save highlighted";
  Enter(Row(*window, "Open"));
  EXPECT_TRUE(MatchesReference(*window)) << "Open highlighted";
  ASSERT_TRUE(mgr().enableMenuItem("File", "Print", false));
  EXPECT_TRUE(MatchesReference(*window)) << "Print disabled";
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  EXPECT_TRUE(MatchesReference(*window)) << "shown again";
}

// A 1000-row menu, 22,000 pixels tall, is painted whole: its last row and its bottom frame are
// there, with nothing reported.
TEST_F(MenuPaintTest, AThousandRowMenuIsPaintedWhole) {
  ASSERT_TRUE(mgr().newMenu("Long", Images()));
  for (int row = 0; row < 1000; ++row)
    ASSERT_TRUE(mgr().addMenuItem("Long", 0, 1, "Item " + std::to_string(row), "", Recorder()));
  ASSERT_TRUE(mgr().showMenu(HostLabel("Long"), "Long"));
  Kelmo::OrvoMenuForm* window = Front();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Height(), 1000 * 22);
  const auto pixels = desktop().Grab(*window);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->Height(), window->Height());
  const Kelmo::Color frame = Kelmo::SystemColors::ControlDarkDark();
  EXPECT_EQ(ToString(pixels->GetPixel(100, window->Height() - 1)), ToString(frame));
  // The last row's icon sits in its cell, 22 pixels a row below the frame.
  EXPECT_EQ(ToString(pixels->GetPixel(1 + 14, 1 + 999 * 22 + 10)), ToString(Swatch(0)));
  EXPECT_TRUE(Diagnostics().empty());
}

// The highlight of the row under the pointer fills that row from frame to frame at every scale:
// 20 layout pixels high and the frame a line wide beside it, as the 188 x 88 window's
// round(size * scale) device pixels place them; the last row ends on the bottom line of the
// frame.
TEST_F(MenuPaintTest, ARowsHighlightCoversItsRowAtEveryScale) {
  ASSERT_TRUE(mgr().showMenu(HostLabel("File"), "File"));
  Kelmo::OrvoMenuForm* window = Front();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Size(), (Kelmo::Size{188, 88}));
  struct Case {
    double scale;
    const char* row;
    Kelmo::Rectangle highlight;
  };
  const Case cases[] = {
      {1, "Open", {1, 1, 186, 20}},     {1, "Save", {1, 23, 186, 20}},
      {1.5, "Open", {2, 2, 278, 30}},   {1.5, "Save", {2, 35, 278, 30}},
      {1.5, "Quit", {2, 100, 278, 30}}, {2, "Open", {2, 2, 372, 40}},
      {2, "Quit", {2, 134, 372, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << " at " << c.scale);
    desktop().SetScale(c.scale);
    Enter(Row(*window, c.row));
    const auto pixels = desktop().Grab(*window);
    Kelmo::Rectangle white;
    for (int y = 0; y < pixels->Height(); ++y)
      for (int x = 0; x < pixels->Width(); ++x)
        if (pixels->GetPixel(x, y) == Kelmo::SystemColors::ControlLightLight())
          white = white.Union({x, y, 1, 1});
    EXPECT_EQ(white, c.highlight);
  }
  desktop().SetScale(1);
}

}  // namespace
}  // namespace KelmoTest
