// The typical road from a menu's definition to the host's callback, checked on the pixels a
// person sees: the host's File label opens File, the pointer lights up Open, the click reports.
#include <string>
#include <vector>

#include "menu/menu_script.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Point;
using KelmoTest::Row;

class TypicalRoadTest : public KelmoTest::MenuScript {
 protected:
  // The colour at a point of `c`, taken from a grab of the window that shows it.
  Color PixelOf(const Kelmo::Control& c, Point p) {
    const Kelmo::Control* window = c.TopLevelControl();
    const auto pixels = desktop().Grab(*window);
    const Point screen = c.PointToScreen(p);
    return pixels->GetPixel(screen.X - window->Left(), screen.Y - window->Top());
  }
};

TEST_F(TypicalRoadTest, FileOpenFromTheLabelToTheCallback) {
  const Color white = Kelmo::SystemColors::ControlLightLight();
  ASSERT_TRUE(mgr().newMenu("File", Icons()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "Ctrl+O", Recorder()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Save", "Ctrl+S", Recorder()));
  m_host.SetBounds({0, 0, 400, 40});
  m_host.Show();
  Kelmo::Label* file = HostLabel("File");
  const auto flat_label = desktop().Grab(*file)->Pixels();

  // Shown under the sunken label, with its own timer running.
  Show("File");
  EXPECT_EQ(file->BorderStyle(), Kelmo::BorderStyle::Fixed3D);
  EXPECT_NE(desktop().Grab(*file)->Pixels(), flat_label);
  const Row open = FindRow("Open");
  EXPECT_EQ(open.window->Top(), file->PointToScreen({0, 0}).Y + file->Height());
  EXPECT_EQ(desktop().VisibleWindows().front(), open.window);
  // At rest: the normal icon, and the shading through the transparent name cell.
  EXPECT_EQ(PixelOf(*open.image, {14, 10}), IconColour(0));
  EXPECT_NE(PixelOf(*open.name, {95, 2}), white);

  // The pointer onto Open: the icon swaps and the row lights up; Save stays as it was.
  desktop().MovePointer(Centre(*open.name));
  EXPECT_EQ(PixelOf(*open.image, {14, 10}), IconColour(1));
  EXPECT_EQ(PixelOf(*open.image, {1, 1}), white);
  EXPECT_EQ(PixelOf(*open.name, {95, 2}), white);
  EXPECT_EQ(PixelOf(*open.shortcut, {55, 2}), white);
  const Row save = FindRow("Save");
  EXPECT_EQ(PixelOf(*save.image, {14, 10}), IconColour(0));
  EXPECT_NE(PixelOf(*save.name, {95, 2}), white);
  desktop().AdvanceTime(5000);
  EXPECT_TRUE(open.window->Visible()) << "entering stopped the auto-hide timer";

  // The click closes the menu, flattens the label and reports File and Open.
  desktop().Click(Centre(*open.name));
  EXPECT_FALSE(open.window->Visible());
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Open"}));
  EXPECT_EQ(file->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_EQ(desktop().Grab(*file)->Pixels(), flat_label);
  EXPECT_TRUE(Diagnostics().empty());
}

}  // namespace
