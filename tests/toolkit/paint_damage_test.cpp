// Repainting only what changed: damage from property changes, and partial repaints that match a
// full one.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Label;
using Kelmo::Panel;
using Kelmo::Rectangle;

constexpr int ROW_HEIGHT = 22;

std::shared_ptr<Kelmo::Image> Gradient() {
  auto image = Kelmo::Image::Create(3, 3);
  for (int y = 0; y < 3; ++y) {
    image->SetPixel(0, y, Color::FromRgb(0xA6, 0xD2, 0xFF));
    image->SetPixel(1, y, Color::FromRgb(0xC1, 0xE0, 0xFF));
    image->SetPixel(2, y, Color::FromRgb(0xDF, 0xEF, 0xFF));
  }
  return image;
}

// A menu-like window: a framed back panel holding an icon column and a text column, each row an
// icon label in the first and a name and a shortcut label in the second, all transparent over
// stretched gradients.
class MenuLikeWindow {
 public:
  explicit MenuLikeWindow(int rows) {
    m_window.SetSize({190, rows * ROW_HEIGHT + 2});
    m_back.SetDock(Kelmo::DockStyle::Fill);
    m_back.SetPadding({1, 1, 1, 1});
    m_back.SetBackColor(Kelmo::SystemColors::ControlDarkDark());
    m_text.SetDock(Kelmo::DockStyle::Fill);
    m_icons.SetDock(Kelmo::DockStyle::Left);
    m_icons.SetWidth(28);
    for (Panel* column : {&m_text, &m_icons}) {
      column->SetBackColor(Color::Transparent());
      column->SetBackgroundImage(Gradient());
      column->SetBackgroundImageLayout(Kelmo::ImageLayout::Stretch);
      m_back.Controls().Add(column);
    }
    m_window.Controls().Add(&m_back);
    for (int row = 0; row < rows; ++row) {
      Label* icon = m_labels.emplace_back(std::make_unique<Label>()).get();
      Label* name = m_labels.emplace_back(std::make_unique<Label>()).get();
      Label* shortcut = m_labels.emplace_back(std::make_unique<Label>()).get();
      icon->SetBounds({0, row * ROW_HEIGHT, 28, 20});
      name->SetBounds({0, row * ROW_HEIGHT, 100, 20});
      shortcut->SetBounds({100, row * ROW_HEIGHT, 60, 20});
      name->SetText("  Item " + std::to_string(row));
      shortcut->SetText("Ctrl+" + std::to_string(row % 10));
      for (Label* label : {icon, name, shortcut}) {
        label->SetBackColor(Color::Transparent());
        label->SetTextAlign(Kelmo::ContentAlignment::MiddleLeft);
      }
      m_icons.Controls().Add(icon);
      m_text.Controls().Add(name);
      m_text.Controls().Add(shortcut);
    }
  }

  Kelmo::Form& Window() { return m_window; }
  Panel& TextColumn() { return m_text; }
  Label& Name(int row) { return *m_labels[static_cast<std::size_t>(row) * 3 + 1]; }
  Label& Shortcut(int row) { return *m_labels[static_cast<std::size_t>(row) * 3 + 2]; }

 private:
  Kelmo::Form m_window;
  Panel m_back;
  Panel m_icons;
  Panel m_text;
  std::vector<std::unique_ptr<Label>> m_labels;
};

class PaintDamageTest : public KelmoTest::KelmoTest {};

// Highlighting one name label of a 500-row window repaints that label's 100 x 20 pixels and
// nothing else; every pixel outside it is left as it was.
TEST_F(PaintDamageTest, HighlightingOneRowRepaintsOnlyThatLabel) {
  MenuLikeWindow menu(500);
  const Rectangle whole{0, 0, 190, 500 * ROW_HEIGHT + 2};
  EXPECT_EQ(desktop().RenderWindow(menu.Window()).damage, whole) << "the first frame is whole";
  EXPECT_TRUE(desktop().RenderWindow(menu.Window()).damage.IsEmpty()) << "nothing changed";
  const std::vector<Color> before = desktop().RenderWindow(menu.Window()).pixels->Pixels();

  menu.Name(250).SetBackColor(Kelmo::SystemColors::ControlLightLight());
  const Kelmo::WindowFrame frame = desktop().RenderWindow(menu.Window());
  // The text column starts inside the 1-pixel frame, after the 28-pixel icon column.
  const Rectangle label_area{1 + 28, 1 + 250 * ROW_HEIGHT, 100, 20};
  EXPECT_EQ(frame.damage, label_area);
  const auto& after = frame.pixels->Pixels();
  int changed_outside = 0;
  for (int y = 0; y < whole.Height; ++y)
    for (int x = 0; x < whole.Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * whole.Width + x;
      if (!label_area.Contains({x, y})) changed_outside += after[i] != before[i];
    }
  EXPECT_EQ(changed_outside, 0);
  EXPECT_EQ(frame.pixels->GetPixel(label_area.X + 80, label_area.Y + 10),
            Kelmo::SystemColors::ControlLightLight());
  EXPECT_TRUE(desktop().RenderWindow(menu.Window()).damage.IsEmpty());
}

// After each kind of change, the partly repainted window equals the same window painted whole,
// at scale 1 and at a scale where layout pixels are one or two device pixels.
TEST_F(PaintDamageTest, PartialRepaintsMatchAFullRepaint) {
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    desktop().SetScale(scale);
    MenuLikeWindow menu(6);
    Kelmo::Form& window = menu.Window();
    struct Change {
      const char* name;
      std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"highlight", [&] { menu.Name(1).SetBackColor(Color::FromRgb(255, 255, 255)); }},
        {"unhighlight", [&] { menu.Name(1).SetBackColor(Color::Transparent()); }},
        {"text", [&] { menu.Name(2).SetText("  Renamed"); }},
        {"text colour", [&] { menu.Shortcut(2).SetForeColor(Color::FromRgb(200, 0, 0)); }},
        {"disable", [&] { menu.Name(3).SetEnabled(false); }},
        {"move",
         [&] {
           menu.Shortcut(0).SetLocation({41, 31});
         }},
        {"hide", [&] { menu.Name(4).SetVisible(false); }},
        {"remove", [&] { menu.TextColumn().Controls().Remove(&menu.Shortcut(5)); }},
        {"border", [&] { menu.Name(0).SetBorderStyle(Kelmo::BorderStyle::Fixed3D); }},
        {"background layout",
         [&] { menu.TextColumn().SetBackgroundImageLayout(Kelmo::ImageLayout::Tile); }},
    };
    desktop().RenderWindow(window);
    for (const auto& change : changes) {
      change.apply();
      const Kelmo::WindowFrame partial = desktop().RenderWindow(window);
      EXPECT_FALSE(partial.damage.IsEmpty()) << change.name;
      const std::vector<Color> partial_pixels = partial.pixels->Pixels();
      // A size change repaints a window whole; going back to the same size does so again.
      window.SetWidth(window.Width() + 1);
      desktop().RenderWindow(window);
      window.SetWidth(window.Width() - 1);
      const Kelmo::WindowFrame full = desktop().RenderWindow(window);
      EXPECT_EQ(full.damage, (Rectangle{0, 0, full.pixels->Width(), full.pixels->Height()}))
          << change.name;
      EXPECT_EQ(full.pixels->Width(), std::lround(window.Width() * scale)) << change.name;
      EXPECT_TRUE(full.pixels->Pixels() == partial_pixels) << change.name;
    }
  }
}

// Grabs paint through the window's own surface: a later grab shows a change, and the first frame
// a backend takes is still the whole window.
TEST_F(PaintDamageTest, GrabAndRenderShareTheWindowSurface) {
  MenuLikeWindow menu(3);
  auto first = desktop().Grab(menu.Name(1));
  menu.Name(1).SetBackColor(Color::FromRgb(1, 2, 3));
  auto second = desktop().Grab(menu.Name(1));
  EXPECT_EQ(second->GetPixel(90, 1), Color::FromRgb(1, 2, 3));
  EXPECT_NE(first->GetPixel(90, 1), Color::FromRgb(1, 2, 3));
  // The grab repainted the damage, and the first frame a backend takes is the whole window.
  EXPECT_EQ(desktop().RenderWindow(menu.Window()).damage,
            (Rectangle{0, 0, menu.Window().Width(), menu.Window().Height()}));
}

// Images and image lists are shared, and a window shows what they hold now: an icon added to a
// label's list after the window was painted, and a background whose pixels changed, both appear
// in the next grab although no control property changed.
TEST_F(PaintDamageTest, ChangedImagesAndImageListsShowInTheNextGrab) {
  Kelmo::Form window;
  window.SetBounds({0, 0, 100, 60});
  auto background = Kelmo::Image::Create(2, 2, Color::FromRgb(0, 255, 0));
  window.SetBackgroundImage(background);
  window.SetBackgroundImageLayout(Kelmo::ImageLayout::Stretch);
  auto icons = std::make_shared<Kelmo::ImageList>();
  Label icon;
  icon.SetBounds({0, 0, 28, 20});
  icon.SetBackColor(Color::Transparent());
  icon.SetImageList(icons);
  icon.SetImageIndex(0);
  window.Controls().Add(&icon);
  window.Show();
  EXPECT_EQ(desktop().Grab(icon)->GetPixel(14, 10), Color::FromRgb(0, 255, 0));

  icons->Add(Kelmo::Image::Create(16, 16, Color::FromRgb(255, 0, 0)));
  EXPECT_EQ(::KelmoTest::ToString(desktop().Grab(icon)->GetPixel(14, 10)), "#FFFF0000");

  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) background->SetPixel(x, y, Color::FromRgb(0, 0, 255));
  EXPECT_EQ(::KelmoTest::ToString(desktop().Grab(window)->GetPixel(50, 40)), "#FF0000FF");
  // Grabbing itself changes no image, so a second grab has nothing left to repaint.
  desktop().RenderWindow(window);
  desktop().Grab(window);
  EXPECT_TRUE(desktop().RenderWindow(window).damage.IsEmpty());
}

// A shared image or list that changes repaints only the cells that show it, in the windows that
// show it: a window showing other images has nothing to repaint.
TEST_F(PaintDamageTest, AChangedImageRepaintsOnlyWhereItShows) {
  auto icons = std::make_shared<Kelmo::ImageList>();
  icons->Add(Kelmo::Image::Create(16, 16, Color::FromRgb(255, 0, 0)));
  Kelmo::Form window;
  window.SetBounds({0, 0, 200, 100});
  Label icon;
  Label plain;
  icon.SetBounds({10, 10, 28, 20});
  plain.SetBounds({100, 10, 28, 20});
  for (Label* label : {&icon, &plain}) {
    label->SetImageList(icons);
    window.Controls().Add(label);
  }
  icon.SetImageIndex(0);
  Kelmo::Form other;
  other.SetBounds({300, 0, 50, 50});
  other.SetBackgroundImage(Kelmo::Image::Create(4, 4, Color::FromRgb(0, 0, 255)));
  desktop().RenderWindow(window);
  desktop().RenderWindow(other);

  const Rectangle icon_cell{10, 10, 28, 20};
  icons->At(0)->SetPixel(3, 3, Color::FromRgb(0, 255, 0));
  EXPECT_EQ(desktop().RenderWindow(window).damage, icon_cell) << "a pixel of the icon";
  icons->Add(Kelmo::Image::Create(16, 16));
  EXPECT_EQ(desktop().RenderWindow(window).damage, icon_cell) << "the list grew";
  EXPECT_TRUE(desktop().RenderWindow(other).damage.IsEmpty());
  EXPECT_EQ(desktop().Grab(icon)->GetPixel(6 + 3, 2 + 3), Color::FromRgb(0, 255, 0));

  // A cell that stopped showing the list no longer repaints when the list changes.
  icon.SetImageIndex(-1);
  desktop().RenderWindow(window);
  icons->SetImageSize({8, 8});
  EXPECT_TRUE(desktop().RenderWindow(window).damage.IsEmpty());
}

// Hiding and showing a window keeps its painted surface: showing it again repaints nothing, and a
// change made while it was hidden is repainted alone.
TEST_F(PaintDamageTest, AWindowShownAgainRepaintsOnlyWhatChangedWhileHidden) {
  MenuLikeWindow menu(5);
  Kelmo::Form& window = menu.Window();
  window.Show();
  desktop().RenderWindow(window);
  const std::vector<Color> shown = desktop().RenderWindow(window).pixels->Pixels();
  window.Hide();
  window.Show();
  const Kelmo::WindowFrame again = desktop().RenderWindow(window);
  EXPECT_TRUE(again.damage.IsEmpty());
  EXPECT_TRUE(again.pixels->Pixels() == shown);

  window.Hide();
  menu.Name(2).SetBackColor(Color::FromRgb(255, 255, 255));
  window.Show();
  EXPECT_EQ(desktop().RenderWindow(window).damage,
            (Rectangle{1 + 28, 1 + 2 * ROW_HEIGHT, 100, 20}));
  EXPECT_EQ(desktop().Grab(menu.Name(2))->GetPixel(90, 10), Color::FromRgb(255, 255, 255));
}

// A window larger than any image the toolkit holds is painted as far as it fits, from its
// top-left corner, instead of failing or exhausting memory.
TEST_F(PaintDamageTest, AnOversizedWindowKeepsTheTopLeftPartThatFits) {
  Kelmo::Form window;
  window.SetSize({100000, 100000});
  window.SetBackColor(Color::FromRgb(9, 8, 7));
  Label label;
  label.SetBounds({10, 10, 20, 20});
  label.SetBackColor(Color::FromRgb(1, 2, 3));
  window.Controls().Add(&label);
  const Kelmo::WindowFrame frame = desktop().RenderWindow(window);
  ASSERT_NE(frame.pixels, nullptr);
  EXPECT_EQ(frame.pixels->Size(), (Kelmo::Size{16384, 8192 * 8192 / 16384}));
  EXPECT_EQ(frame.damage, (Rectangle{0, 0, 16384, 4096}));
  EXPECT_EQ(frame.pixels->GetPixel(16383, 4095), Color::FromRgb(9, 8, 7));
  EXPECT_EQ(desktop().Grab(label)->GetPixel(0, 0), Color::FromRgb(1, 2, 3));
}

}  // namespace
