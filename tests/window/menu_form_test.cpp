// The menu window as built: frame, columns, default shading, and replacing the backgrounds.
#include <cstdint>
#include <memory>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::ImageLayout;
using Kelmo::OrvoMenuForm;
using Kelmo::Rectangle;

// Every test starts from a fresh KelmoTest fixture, which gives access to the recorded diagnostics
// used by the SetSkin tests.
class MenuFormTest : public KelmoTest::KelmoTest {};

Color Rgb(int r, int g, int b) { return Color::FromRgb(r, g, b); }

// Every row of a default background repeats the same three colours.
void ExpectGradient(const Kelmo::Image& image, Color left, Color middle, Color right) {
  // The default backgrounds are 3 x 3, so checking three columns on each of the three rows covers
  // every pixel.
  ASSERT_EQ(image.Width(), 3);
  ASSERT_EQ(image.Height(), 3);
  for (int y = 0; y < 3; ++y) {
    SCOPED_TRACE(y);
    // Both sides go through ToString, so a failing row prints readable colour text instead of raw
    // values.
    EXPECT_EQ(KelmoTest::ToString(image.GetPixel(0, y)), KelmoTest::ToString(left));
    EXPECT_EQ(KelmoTest::ToString(image.GetPixel(1, y)), KelmoTest::ToString(middle));
    EXPECT_EQ(KelmoTest::ToString(image.GetPixel(2, y)), KelmoTest::ToString(right));
  }
}

TEST_F(MenuFormTest, IsBuiltAsAFramedBorderlessWindowWithTwoColumns) {
  OrvoMenuForm form;
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(form.Borderless());
  EXPECT_EQ(form.Name(), "OrvoMenuForm");
  EXPECT_EQ(form.ClientSize(), (Kelmo::Size{196, 168}));
  EXPECT_EQ(form.MinimumSize(), (Kelmo::Size{10, 10}));
  // The form's own back colour never shows: BackPanel fills it, and BackPanel's 1-pixel padding
  // leaves a strip of ControlDarkDark around the columns, which is the visible frame.
  EXPECT_EQ(form.BackColor(), Kelmo::SystemColors::Control());

  ASSERT_EQ(form.Controls().Count(), 1);
  Kelmo::Control* back = form.Controls().At(0);
  EXPECT_EQ(back->Name(), "BackPanel");
  EXPECT_EQ(back->Dock(), Kelmo::DockStyle::Fill);
  EXPECT_EQ(back->BackColor(), Kelmo::SystemColors::ControlDarkDark());
  EXPECT_EQ(back->GetPadding(), (Kelmo::Padding{1, 1, 1, 1}));
  // With padding 1 on a 196 x 168 client area, the columns share an inner area of 194 x 166
  // starting at (1, 1).
  EXPECT_EQ(back->Bounds(), (Rectangle{0, 0, 196, 168}));
  EXPECT_EQ(back->TabIndex(), 1);

  Kelmo::Panel* text = form.GetTextPanel();
  Kelmo::Panel* images = form.GetImagesPanel();
  // The text column is added first so that docking gives the left strip to the icon column.
  ASSERT_EQ(back->Controls().Count(), 2);
  // Child order is checked by pointer identity against the accessors, so the accessors must return
  // the very panels that were docked.
  EXPECT_EQ(back->Controls().At(0), text);
  EXPECT_EQ(back->Controls().At(1), images);

  EXPECT_EQ(text->Name(), "PText");
  EXPECT_EQ(text->Dock(), Kelmo::DockStyle::Fill);
  EXPECT_EQ(text->BackColor(), Color::Transparent());
  EXPECT_EQ(text->BackgroundImageLayout(), ImageLayout::Stretch);
  // The text column takes what the icon column leaves: x = 1 + 28 = 29, width = 194 - 28 = 166,
  // height = 168 - 2 = 166.
  EXPECT_EQ(text->Bounds(), (Rectangle{29, 1, 166, 166}));

  EXPECT_EQ(images->Name(), "PImages");
  EXPECT_EQ(images->Dock(), Kelmo::DockStyle::Left);
  EXPECT_EQ(images->BackColor(), Kelmo::SystemColors::ActiveBorder());
  EXPECT_EQ(images->BackgroundImageLayout(), ImageLayout::Stretch);
  EXPECT_EQ(images->Bounds(), (Rectangle{1, 1, 28, 166}));
}

TEST_F(MenuFormTest, DefaultBackgroundsAreTheTwoThreePixelGradients) {
  OrvoMenuForm form;
  // These are assertions so that the dereferences below never run on a null background.
  ASSERT_NE(form.GetImagesPanel()->BackgroundImage(), nullptr);
  ASSERT_NE(form.GetTextPanel()->BackgroundImage(), nullptr);
  ExpectGradient(*form.GetImagesPanel()->BackgroundImage(), Rgb(0xA6, 0xD2, 0xFF),
                 Rgb(0xC1, 0xE0, 0xFF), Rgb(0xDF, 0xEF, 0xFF));
  ExpectGradient(*form.GetTextPanel()->BackgroundImage(), Rgb(0xDF, 0xEF, 0xFF),
                 Rgb(0xC1, 0xE0, 0xFF), Rgb(0xA6, 0xD2, 0xFF));

  // Painting over one window's shading must not show up in another window.
  form.GetTextPanel()->BackgroundImage()->SetPixel(0, 0, Rgb(1, 2, 3));
  OrvoMenuForm other;
  // The other window still has the default colour, so each window must get its own copy of the
  // shading image rather than a shared one.
  EXPECT_EQ(other.GetTextPanel()->BackgroundImage()->GetPixel(0, 0), Rgb(0xDF, 0xEF, 0xFF));
}

TEST_F(MenuFormTest, ColumnsFollowTheWindowSizeAndTheIconColumnKeepsItsWidth) {
  OrvoMenuForm form;
  form.SetSize({188, 70});
  // At 188 x 70 the inner area is 186 x 68; the icon column stays 28 wide, and the text column
  // gets 186 - 28 = 158.
  EXPECT_EQ(form.GetImagesPanel()->Bounds(), (Rectangle{1, 1, 28, 68}));
  EXPECT_EQ(form.GetTextPanel()->Bounds(), (Rectangle{29, 1, 158, 68}));

  // An empty menu asks for 0 x 0; the window keeps its minimum size.
  form.SetSize({0, 0});
  EXPECT_EQ(form.Size(), (Kelmo::Size{10, 10}));
}

TEST_F(MenuFormTest, ImageListConstructorBuildsTheSameWindow) {
  auto list = std::make_shared<Kelmo::ImageList>();
  OrvoMenuForm form(list);
  EXPECT_EQ(form.Name(), "OrvoMenuForm");
  EXPECT_EQ(form.ClientSize(), (Kelmo::Size{196, 168}));
  EXPECT_EQ(form.GetImagesPanel()->Bounds(), (Rectangle{1, 1, 28, 166}));
  // A use count of 1 after construction means the form stored no copy of the shared pointer.
  EXPECT_EQ(list.use_count(), 1) << "the window does not keep the list";
}

TEST_F(MenuFormTest, SetBackgroundNeedsBothImages) {
  OrvoMenuForm form;
  // The default images are kept so that the later checks can compare pointers and prove nothing
  // was replaced.
  const auto default_left = form.GetImagesPanel()->BackgroundImage();
  const auto default_right = form.GetTextPanel()->BackgroundImage();
  const auto left = Kelmo::Image::Create(4, 4, Rgb(255, 0, 0));
  const auto right = Kelmo::Image::Create(4, 4, Rgb(0, 0, 255));

  form.SetBackground(left, ImageLayout::Tile, nullptr, ImageLayout::Center);
  form.SetBackground(nullptr, ImageLayout::Tile, right, ImageLayout::Center);
  EXPECT_EQ(form.GetImagesPanel()->BackgroundImage(), default_left);
  EXPECT_EQ(form.GetTextPanel()->BackgroundImage(), default_right);
  EXPECT_EQ(form.GetImagesPanel()->BackgroundImageLayout(), ImageLayout::Stretch);
  EXPECT_EQ(form.GetTextPanel()->BackgroundImageLayout(), ImageLayout::Stretch);

  form.SetBackground(left, ImageLayout::Tile, right, ImageLayout::Center);
  EXPECT_EQ(form.GetImagesPanel()->BackgroundImage(), left);
  EXPECT_EQ(form.GetImagesPanel()->BackgroundImageLayout(), ImageLayout::Tile);
  EXPECT_EQ(form.GetTextPanel()->BackgroundImage(), right);
  EXPECT_EQ(form.GetTextPanel()->BackgroundImageLayout(), ImageLayout::Center);
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(MenuFormTest, SetSkinTakesImagesByIndexAndKeepsLayouts) {
  OrvoMenuForm form;
  auto skins = std::make_shared<Kelmo::ImageList>();
  const auto first = Kelmo::Image::Create(3, 3, Rgb(10, 10, 10));
  const auto second = Kelmo::Image::Create(3, 3, Rgb(20, 20, 20));
  skins->Add(first);
  skins->Add(second);
  // Tile and Zoom differ from the default Stretch, so the checks after SetSkin can show that the
  // layouts were kept and not reset.
  form.SetBackground(Kelmo::Image::Create(1, 1), ImageLayout::Tile, Kelmo::Image::Create(1, 1),
                     ImageLayout::Zoom);

  // The argument order is text index first, then icon index: text gets the second image and icons
  // get the first.
  form.SetSkin(skins, 1, 0);
  EXPECT_EQ(form.GetTextPanel()->BackgroundImage(), second);
  EXPECT_EQ(form.GetImagesPanel()->BackgroundImage(), first);
  EXPECT_EQ(form.GetTextPanel()->BackgroundImageLayout(), ImageLayout::Zoom);
  EXPECT_EQ(form.GetImagesPanel()->BackgroundImageLayout(), ImageLayout::Tile);

  EXPECT_TRUE(Diagnostics().empty());
}

// A missing list or an index outside it is a caller's mistake: one diagnostic, and both columns
// keep their backgrounds (a skin is never half applied).
TEST_F(MenuFormTest, SetSkinWithoutAListOrWithAnIndexOutsideItChangesNothing) {
  auto skins = std::make_shared<Kelmo::ImageList>();
  skins->Add(Kelmo::Image::Create(3, 3, Rgb(10, 10, 10)));
  struct Case {
    const char* what;
    std::shared_ptr<Kelmo::ImageList> list;
    // The indices are signed 16-bit, so a negative index such as -1 can be passed and must be
    // rejected.
    std::int16_t text_index, images_index;
  };
  // Each case fails for exactly one reason: a null list, an index equal to the count, or an index
  // below zero.
  const Case cases[] = {{"no list", nullptr, 0, 0},
                        {"text index past the end", skins, 1, 0},
                        {"icon index below zero", skins, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh form for each case keeps a partial change from one case from carrying over into the
    // next.
    OrvoMenuForm form;
    const auto text_background = form.GetTextPanel()->BackgroundImage();
    const auto images_background = form.GetImagesPanel()->BackgroundImage();
    // Diagnostics are counted before the call, so only the report from this case is checked,
    // whatever earlier cases added.
    const std::size_t reported = Diagnostics().size();
    form.SetSkin(c.list, c.text_index, c.images_index);
    EXPECT_EQ(form.GetTextPanel()->BackgroundImage(), text_background);
    EXPECT_EQ(form.GetImagesPanel()->BackgroundImage(), images_background);
    EXPECT_EQ(Diagnostics().size(), reported + 1);
  }
  // After the loop, at least one recorded report must be attributed to SetSkin.
  EXPECT_TRUE(Diagnosed("SetSkin"));
}

}  // namespace
