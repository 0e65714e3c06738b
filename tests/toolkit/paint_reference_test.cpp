// Painting with every shortcut (opaque spans, scan lines copied down, nothing under opaque
// children, no clearing under an opaque window, partial repaints) gives exactly the pixels of
// the plain reference painter, on scenes that reach each shortcut and each of its limits.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "support/reference_painter.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Image;
using Kelmo::ImageLayout;
using Kelmo::Label;
using Kelmo::Panel;

class PaintReferenceTest : public KelmoTest::KelmoTest {};

// An image whose pixels vary in colour and, where `alpha` is set, in transparency too.
std::shared_ptr<Image> Pattern(int width, int height, bool alpha) {
  auto image = Image::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image->SetPixel(x, y,
                      Color::FromArgb(alpha ? (x * 90 + y * 40) % 256 : 255, (x * 70) % 256,
                                      (y * 50) % 256, (x * y * 30 + 60) % 256));
  return image;
}

// Rows all alike: a horizontal gradient, as the menu columns use.
std::shared_ptr<Image> Gradient(Color left, Color right) {
  auto image = Image::Create(3, 3);
  for (int y = 0; y < 3; ++y) {
    image->SetPixel(0, y, left);
    image->SetPixel(1, y, Color::FromArgb((left.A + right.A) / 2, 120, 130, 140));
    image->SetPixel(2, y, right);
  }
  return image;
}

// Two bands of alike rows, blue above red: stretched, each band repeats one scan line, and
// shrunk, consecutive lines come from different bands.
std::shared_ptr<Image> Bands() {
  auto image = Image::Create(3, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 3; ++x)
      image->SetPixel(x, y, y < 4 ? Color::FromRgb(0, 0, 200 + x) : Color::FromRgb(200 + x, 0, 0));
  return image;
}

// A window of nested panels and labels, built to reach every painting path: opaque and
// translucent colours, backgrounds in every layout with and without alpha, scaled and disabled
// label images, borders, children cut by their parents, and opaque children covering parts of
// their parents.
class Scene {
 public:
  explicit Scene(Color window_colour) {
    m_window.SetBounds({10, 10, 220, 160});
    m_window.SetBackColor(window_colour);
    m_window.SetBackgroundImage(
        Gradient(Color::FromArgb(200, 10, 200, 30), Color::FromRgb(5, 6, 7)));
    m_window.SetBackgroundImageLayout(ImageLayout::Stretch);

    const ImageLayout layouts[] = {ImageLayout::None, ImageLayout::Tile, ImageLayout::Center,
                                   ImageLayout::Stretch, ImageLayout::Zoom};
    for (int i = 0; i < 5; ++i) {
      Panel& panel = Add<Panel>(m_window, {5 + i * 42, 5, 40, 50});
      panel.SetBackColor(i % 2 ? Color::FromArgb(90, 200, 0, 0) : Color::Transparent());
      panel.SetBackgroundImage(Pattern(7 + i, 9 - i, i != 3));
      panel.SetBackgroundImageLayout(layouts[i]);
    }
    for (int height : {30, 2}) {
      Panel& banded = Add<Panel>(m_window, {5 + height * 2, 125, 50, height});
      banded.SetBackgroundImage(Bands());
      banded.SetBackgroundImageLayout(ImageLayout::Stretch);
    }
    // An opaque stretched image over most of a panel with a translucent label on top.
    m_covering = &Add<Panel>(m_window, {20, 60, 120, 60});
    m_covering->SetBackgroundImage(Pattern(5, 4, false));
    m_covering->SetBackgroundImageLayout(ImageLayout::Stretch);
    m_opaque = &Add<Label>(*m_covering, {10, 10, 50, 20});
    m_opaque->SetBackColor(Color::FromRgb(250, 250, 250));
    m_opaque->SetText("Opaque");
    Label& over = Add<Label>(*m_covering, {40, 20, 70, 30});
    over.SetBackColor(Color::FromArgb(128, 0, 0, 255));
    over.SetText("Half");
    over.SetBorderStyle(Kelmo::BorderStyle::Fixed3D);
    // Reaches past its parent's right edge, so the parent cuts it.
    Label& cut = Add<Label>(*m_covering, {100, 35, 60, 20});
    cut.SetBackColor(Color::FromRgb(20, 120, 20));
    cut.SetText("Cut off here");

    auto icons = std::make_shared<Kelmo::ImageList>();
    icons->SetImageSize({12, 10});
    icons->Add(Pattern(16, 16, true));
    for (int i = 0; i < 3; ++i) {
      Label& icon = Add<Label>(m_window, {150, 60 + i * 24, 40, 22});
      icon.SetBackColor(Color::Transparent());
      icon.SetImageList(icons);
      icon.SetImageIndex(0);
      icon.SetText("ab");
      icon.SetBorderStyle(i == 1 ? Kelmo::BorderStyle::FixedSingle : Kelmo::BorderStyle::None);
      icon.SetEnabled(i != 2);
    }
    m_hidden = &Add<Label>(m_window, {0, 125, 220, 35});
    m_hidden->SetBackColor(Color::FromRgb(0, 0, 0));
    m_hidden->SetVisible(false);
  }

  Kelmo::Form& Window() { return m_window; }
  Panel& Covering() { return *m_covering; }
  Label& Opaque() { return *m_opaque; }
  Label& Hidden() { return *m_hidden; }

 private:
  template <class Widget>
  Widget& Add(Kelmo::Control& parent, Kelmo::Rectangle bounds) {
    auto widget = std::make_unique<Widget>();
    Widget& added = *widget;
    added.SetBounds(bounds);
    parent.Controls().Add(&added);
    m_widgets.push_back(std::move(widget));
    return added;
  }

  Kelmo::Form m_window;
  std::vector<std::unique_ptr<Kelmo::Control>> m_widgets;
  Panel* m_covering = nullptr;
  Label* m_opaque = nullptr;
  Label* m_hidden = nullptr;
};

struct Step {
  const char* name;
  std::function<void(Scene&)> change;
};

// Each scene is compared whole, then after each change (painted as a partial repaint).
TEST_F(PaintReferenceTest, EveryShortcutPaintsWhatTheReferencePaints) {
  const std::vector<Step> steps = {
      {"as built", [](Scene&) {}},
      {"hidden opaque child shown", [](Scene& s) { s.Hidden().SetVisible(true); }},
      {"it turns translucent",
       [](Scene& s) { s.Hidden().SetBackColor(Color::FromArgb(100, 0, 0, 0)); }},
      {"covering panel turns translucent",
       [](Scene& s) { s.Covering().SetBackgroundImage(Pattern(5, 4, true)); }},
      {"opaque label moves",
       [](Scene& s) {
         s.Opaque().SetLocation({-20, 30});
       }},
      {"opaque label disabled", [](Scene& s) { s.Opaque().SetEnabled(false); }},
      {"a background pixel changes",
       [](Scene& s) { s.Window().BackgroundImage()->SetPixel(1, 1, Color::FromRgb(255, 0, 0)); }},
  };
  for (Color window_colour : {Kelmo::SystemColors::Control(), Color::FromArgb(60, 0, 0, 90)}) {
    Scene scene(window_colour);
    for (const Step& step : steps) {
      step.change(scene);
      const auto painted = desktop().Grab(scene.Window());
      ASSERT_NE(painted, nullptr);
      EXPECT_TRUE(::KelmoTest::SamePixels(*painted, *::KelmoTest::ReferencePaint(scene.Window())))
          << step.name << ", window colour " << ::KelmoTest::ToString(window_colour);
    }
  }
}

}  // namespace
