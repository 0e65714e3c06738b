// A real menu window, painted with the toolkit's shortcuts, matches the reference painter as the
// pointer highlights rows, rows are disabled and the window is shown again.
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

}  // namespace
}  // namespace KelmoTest
