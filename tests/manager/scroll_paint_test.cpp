// A menu cut to its screen keeps the pixels it has painted as its rows scroll, and repaints what
// comes into view: every frame shows what the same window painted whole shows.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "manager/manager_fixture.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Color;
using Kelmo::Point;

constexpr int ROWS = 60;
constexpr int SCREEN_HEIGHT = 600;
// Only this row shows the last image, so where that image shows moves as the rows scroll.
constexpr int LONE_ICON_ROW = 20;
constexpr int LONE_ICON = 5;

class ScrollPaintTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    desktop().SetScreens({{0, 0, 800, SCREEN_HEIGHT}});
    m_icons = Images();
    ASSERT_TRUE(mgr().newMenu("Long", m_icons));
    for (int i = 1; i <= ROWS; ++i) {
      if (i % 10 == 0) {
        ASSERT_TRUE(mgr().addMenuItemsSeparator("Long"));
      }
      const int icon = i == LONE_ICON_ROW ? LONE_ICON : i % LONE_ICON;
      ASSERT_TRUE(mgr().addMenuItem("Long", icon, -1, "Row " + std::to_string(i),
                                    "Ctrl+" + std::to_string(i), Recorder()));
    }
    mgr().setFitToScreen(true);
    m_host.Show();
    m_label = HostLabel("Long", {10, 5});
  }

  Kelmo::Form& Show() {
    EXPECT_TRUE(mgr().showMenu(m_label, "Long"));
    return *desktop().VisibleWindows().front();
  }

  // The window's pixels painted whole: a window whose size changed is painted whole.
  std::vector<Color> PaintedWhole(Kelmo::Form& window) {
    window.SetWidth(window.Width() + 1);
    desktop().RenderWindow(window);
    window.SetWidth(window.Width() - 1);
    return desktop().RenderWindow(window).pixels->Pixels();
  }

  // A point over the rows, a little into the text column.
  static Point Over(const Kelmo::Form& window, int y) { return {window.Left() + 60, y}; }

  std::shared_ptr<Kelmo::ImageList> m_icons;
  Kelmo::Label* m_label = nullptr;
};

// The wheel, the keyboard's highlight and a strip scroll by a row to the whole height, in both
// directions; repaints wait while several scrolls happen; an image changes where its row has moved.
// At whole scales the painted pixels move; at 150 % everything shown is repainted.
TEST_F(ScrollPaintTest, EveryScrolledFrameMatchesTheWindowPaintedWhole) {
  for (const double scale : {1.0, 2.0, 1.5}) {
    SCOPED_TRACE(scale);
    desktop().SetScale(scale);
    Kelmo::Form& window = Show();
    // Cut to the screen, the window holds a surface of its visible size only.
    ASSERT_EQ(window.Height(), SCREEN_HEIGHT);
    const Kelmo::Image& surface = *desktop().RenderWindow(window).pixels;
    EXPECT_EQ(surface.Size(), (Kelmo::Size{static_cast<int>(std::lround(window.Width() * scale)),
                                           static_cast<int>(std::lround(SCREEN_HEIGHT * scale))}));
    struct Step {
      const char* what;
      std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"wheel down", [&] { desktop().Wheel(Over(window, 100), -1); }},
        {"wheel down again", [&] { desktop().Wheel(Over(window, 100), -1); }},
        {"wheel up", [&] { desktop().Wheel(Over(window, 100), 1); }},
        {"wheel down, and the lone icon changes where its row moved to",
         [&] {
           desktop().Wheel(Over(window, 100), -1);
           m_icons->At(LONE_ICON)->SetPixel(8, 8, Color::FromRgb(255, 0, 0));
         }},
        {"keys past the bottom, one frame",
         [&] {
           for (int i = 0; i < 30; ++i) desktop().PressKey(Kelmo::Key::Down);
         }},
        {"bottom strip",
         [&] {
           desktop().MovePointer(Over(window, SCREEN_HEIGHT - 6));
           desktop().AdvanceTime(150);
         }},
        {"to the end", [&] { desktop().Wheel(Over(window, 100), -100); }},
        {"a row up", [&] { desktop().PressKey(Kelmo::Key::Up); }},
        {"top strip",
         [&] {
           desktop().MovePointer(Over(window, 6));
           desktop().AdvanceTime(100);
         }},
        {"back to the top", [&] { desktop().PressKey(Kelmo::Key::Home); }},
    };
    for (const Step& step : steps) {
      step.act();
      const std::vector<Color> partial = desktop().RenderWindow(window).pixels->Pixels();
      EXPECT_TRUE(partial == PaintedWhole(window)) << step.what;
    }
    desktop().PressKey(Kelmo::Key::Escape);
  }
}

// A column background whose rows differ does not move with the rows: it is repainted instead.
TEST_F(ScrollPaintTest, ABackgroundThatChangesDownTheColumnStaysInPlace) {
  auto shading = Kelmo::Image::Create(1, 2, Color::FromRgb(250, 250, 200));
  shading->SetPixel(0, 1, Color::FromRgb(120, 160, 250));
  ASSERT_TRUE(mgr().setMenuBackground("Long", shading, Kelmo::ImageLayout::Stretch, shading,
                                      Kelmo::ImageLayout::Stretch));
  Kelmo::Form& window = Show();
  const std::vector<Color> top = desktop().RenderWindow(window).pixels->Pixels();
  for (const int notches : {-1, -2, 1}) {
    desktop().Wheel(Over(window, 100), notches);
    const std::vector<Color> partial = desktop().RenderWindow(window).pixels->Pixels();
    EXPECT_TRUE(partial == PaintedWhole(window)) << notches;
    EXPECT_FALSE(partial == top);
  }
}

}  // namespace
}  // namespace KelmoTest
