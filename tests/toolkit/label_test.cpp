// Labels: defaults, auto-size with borders and padding, screen mapping through borders, image index
// range, ambient colours.
#include <memory>
#include <stdexcept>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::BorderStyle;
using Kelmo::Point;
using Kelmo::Size;

class LabelTest : public KelmoTest::KelmoTest {};

TEST_F(LabelTest, Defaults) {
  Kelmo::Label label;
  // A new label is 100 x 23 with auto-size off.
  EXPECT_EQ(label.Size(), (Size{100, 23}));
  EXPECT_FALSE(label.AutoSize());
  EXPECT_EQ(label.BorderStyle(), BorderStyle::None);
  EXPECT_EQ(label.TextAlign(), Kelmo::ContentAlignment::TopLeft);
  EXPECT_EQ(label.ImageIndex(), -1);
  EXPECT_EQ(label.ImageList(), nullptr);
  EXPECT_EQ(label.Font(), Kelmo::Font::Default());

  // The font is taken at creation: a later default does not change existing labels.
  const auto before = label.Font();
  Kelmo::Font::SetDefault(Kelmo::Font::BuiltIn(7, 14));
  EXPECT_EQ(label.Font(), before);
  EXPECT_EQ(Kelmo::Label().Font(), Kelmo::Font::Default());
}

TEST_F(LabelTest, AutoSizeFollowsTextFontAndBorderOutsideAnyContainer) {
  Kelmo::Label label;
  label.SetText("Open");
  EXPECT_EQ(label.Size(), (Size{100, 23}));  // off: the text does not size it

  label.SetAutoSize(true);
  // The built-in default font gives each character a 5 x 13 cell: "Open" is 4 x 5 = 20 wide, and
  // "Save as" is 7 x 5 = 35 wide.
  EXPECT_EQ(label.Size(), (Size{20, 13}));  // 4 cells of 5 x 13
  label.SetText("Save as");
  EXPECT_EQ(label.Size(), (Size{35, 13}));

  struct BorderCase {
    BorderStyle style;
    Size expected;
  };
  // A single border adds 1 pixel on each side (35 + 2 = 37 wide, 13 + 2 = 15 high). A 3D border
  // adds 2 on each side (39 x 17). No border returns to 35 x 13.
  for (const BorderCase& c :
       {BorderCase{BorderStyle::FixedSingle, {37, 15}}, BorderCase{BorderStyle::Fixed3D, {39, 17}},
        BorderCase{BorderStyle::None, {35, 13}}}) {
    label.SetBorderStyle(c.style);
    EXPECT_EQ(label.Size(), c.expected) << static_cast<int>(c.style);
  }

  label.SetFont(Kelmo::Font::BuiltIn(7, 14));
  // 7 characters of 7 x 14 give 49 x 14.
  EXPECT_EQ(label.Size(), (Size{49, 14}));
  label.SetSize({200, 50});  // explicit sizes give way to the text while auto-size is on
  EXPECT_EQ(label.Size(), (Size{49, 14}));
  label.SetPadding({2, 1, 12, 0});  // the text is drawn inside the padding
  // The width gains the left 2 and right 12 (49 + 14 = 63); the height gains the top 1 and bottom
  // 0 (14 + 1 = 15).
  EXPECT_EQ(label.Size(), (Size{63, 15}));
  label.SetPadding({-5, 0, 0, 0});  // a negative side counts as none
  EXPECT_EQ(label.Size(), (Size{49, 14}));

  // Turning auto-size off keeps the last computed size, and the text no longer changes it.
  label.SetAutoSize(false);
  label.SetText("x");
  EXPECT_EQ(label.Size(), (Size{49, 14}));
  label.SetSize({200, 50});
  EXPECT_EQ(label.Size(), (Size{200, 50}));
}

TEST_F(LabelTest, PointToScreenAddsEveryBorderAndLocation) {
  Kelmo::Form form;
  form.SetLocation({100, 50});
  Kelmo::Panel panel;
  panel.SetLocation({10, 5});
  form.Controls().Add(&panel);
  Kelmo::Label outer;
  outer.SetBorderStyle(BorderStyle::FixedSingle);
  outer.SetLocation({3, 4});
  panel.Controls().Add(&outer);
  Kelmo::Label inner;
  inner.SetBorderStyle(BorderStyle::Fixed3D);
  inner.SetLocation({2, 1});
  outer.Controls().Add(&inner);

  EXPECT_EQ(outer.PointToScreen({0, 0}), (Point{114, 60}));  // 100+10+3+1, 50+5+4+1
  EXPECT_EQ(inner.PointToScreen({0, 0}), (Point{118, 63}));  // outer client + 2+2, 1+2
  EXPECT_EQ(inner.PointToScreen({5, 6}), (Point{123, 69}));
  // PointToClient undoes the same chain of locations and borders.
  EXPECT_EQ(inner.PointToClient({123, 69}), (Point{5, 6}));
}

// With no form at the root, the root's location is taken as its screen position: 40 + 5 + 1 = 46
// and 30 + 6 + 1 = 37, the 1 coming from the label's single border.
TEST_F(LabelTest, TreeOutsideAWindowIsPlacedAtItsRootsLocation) {
  Kelmo::Label alone;
  alone.SetLocation({7, 8});
  EXPECT_EQ(alone.PointToScreen({0, 0}), (Point{7, 8}));

  Kelmo::Panel root;
  root.SetLocation({40, 30});
  Kelmo::Label label;
  label.SetLocation({5, 6});
  label.SetBorderStyle(BorderStyle::FixedSingle);
  root.Controls().Add(&label);
  EXPECT_EQ(label.PointToScreen({0, 0}), (Point{46, 37}));
  EXPECT_EQ(label.TopLevelControl(), nullptr);
}

TEST_F(LabelTest, ImageIndexBelowMinusOneThrowsAndKeepsTheIndex) {
  Kelmo::Label label;
  label.SetImageIndex(3);
  // -1 means no image. Anything lower throws std::out_of_range and leaves the previous index of 3
  // in place.
  EXPECT_THROW(label.SetImageIndex(-2), std::out_of_range);
  EXPECT_EQ(label.ImageIndex(), 3);
  label.SetImageIndex(-1);
  EXPECT_EQ(label.ImageIndex(), -1);
}

TEST_F(LabelTest, NullFontIsRefused) {
  Kelmo::Label label;
  const auto font = label.Font();
  // A null font is refused with a diagnostic, and the label keeps the font it had.
  label.SetFont(nullptr);
  EXPECT_EQ(label.Font(), font);
  EXPECT_TRUE(Diagnosed("SetFont"));
}

TEST_F(LabelTest, ColoursAreInheritedUntilSet) {
  Kelmo::Panel panel;
  Kelmo::Label label;
  // An unset colour reads the parent's, or the system colour when there is no parent.
  EXPECT_EQ(label.BackColor(), Kelmo::SystemColors::Control());
  EXPECT_EQ(label.ForeColor(), Kelmo::SystemColors::ControlText());

  panel.Controls().Add(&label);
  const auto red = Kelmo::Color::FromRgb(255, 0, 0), blue = Kelmo::Color::FromRgb(0, 0, 255);
  panel.SetBackColor(red);
  panel.SetForeColor(blue);
  EXPECT_EQ(label.BackColor(), red);
  EXPECT_EQ(label.ForeColor(), blue);

  // Transparent counts as a set colour, so the panel's later change does not reach the label.
  // After removal, the foreground, never set on the label, falls back to the system colour.
  label.SetBackColor(Kelmo::Color::Transparent());
  panel.SetBackColor(blue);
  EXPECT_EQ(label.BackColor(), Kelmo::Color::Transparent());
  panel.Controls().Remove(&label);
  EXPECT_EQ(label.ForeColor(), Kelmo::SystemColors::ControlText());
}

}  // namespace
