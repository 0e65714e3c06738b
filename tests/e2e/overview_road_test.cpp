// The typical road through the library, from defining a menu to the host's callback, driven
// the way a person would: a host window, its label, the pointer and the clock.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace KelmoTest {
namespace {

using Kelmo::BorderStyle;
using Kelmo::Color;
using Kelmo::Point;

class OverviewRoadTest : public KelmoTest {};

TEST_F(OverviewRoadTest, FromNewMenuToTheCallback) {
  Kelmo::OrvoMenuManager& manager = Kelmo::OrvoMenuManager::getInstance();
  const Color normal_icon = Color::FromRgb(200, 40, 40);
  const Color selected_icon = Color::FromRgb(40, 160, 40);
  auto images = std::make_shared<Kelmo::ImageList>();
  images->Add(Kelmo::Image::Create(16, 16, normal_icon));
  images->Add(Kelmo::Image::Create(16, 16, selected_icon));

  std::vector<std::string> calls;
  ASSERT_TRUE(manager.newMenu("File", images));
  ASSERT_TRUE(manager.addMenuItem("File", 0, 1, "Open", "Ctrl+O",
                                  [&calls](const std::string& menu, const std::string& item) {
                                    calls.push_back(menu + "/" + item);
                                  }));

  // The host's window and its label File.
  Kelmo::Form host;
  host.SetBorderless(true);
  host.SetBounds({100, 100, 300, 40});
  Kelmo::Label file;
  file.SetText("File");
  file.SetBounds({10, 10, 60, 20});
  host.Controls().Add(&file);
  host.Show();

  ASSERT_TRUE(manager.showMenu(&file, "File"));
  auto* window = dynamic_cast<Kelmo::OrvoMenuForm*>(desktop().VisibleWindows().front());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(file.BorderStyle(), BorderStyle::Fixed3D);
  // Under the sunken label: its client corner (112, 112), then its 20 pixels of height.
  EXPECT_EQ(window->Bounds(), (Kelmo::Rectangle{112, 132, 188, 22}));

  // The timer runs from the showing: left alone, the menu closes after 2 seconds.
  desktop().AdvanceTime(1999);
  EXPECT_TRUE(window->Visible());
  desktop().AdvanceTime(1);
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(file.BorderStyle(), BorderStyle::None);

  ASSERT_TRUE(manager.showMenu(&file, "File"));
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(file.BorderStyle(), BorderStyle::Fixed3D);

  // Within the window: the icon cell's middle, and a spot of the name cell right of the text.
  const Point icon{15, 11};
  const Point name_cell{29 + 90, 4};
  const auto before = desktop().Grab(*window);
  EXPECT_EQ(before->GetPixel(icon.X, icon.Y), normal_icon);
  EXPECT_NE(before->GetPixel(name_cell.X, name_cell.Y), Kelmo::SystemColors::ControlLightLight());

  // The pointer enters the row Open: highlighted, selected icon, and the timer stops.
  const Point open = window->PointToScreen({29 + 20, 11});
  desktop().MovePointer(open);
  const auto entered = desktop().Grab(*window);
  EXPECT_EQ(entered->GetPixel(icon.X, icon.Y), selected_icon);
  EXPECT_EQ(entered->GetPixel(name_cell.X, name_cell.Y), Kelmo::SystemColors::ControlLightLight());
  desktop().AdvanceTime(5000);
  EXPECT_TRUE(window->Visible());

  desktop().Click(open);
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(file.BorderStyle(), BorderStyle::None);
  EXPECT_EQ(calls, std::vector<std::string>{"File/Open"});
  EXPECT_EQ(desktop().VisibleWindows(), std::vector<Kelmo::Form*>{&host});
  EXPECT_TRUE(Diagnostics().empty());
}

}  // namespace
}  // namespace KelmoTest
