// Menu entries as built: their cells, texts, sizes and wiring; menu definitions; and rows in
// windows that lack what the pointer handlers need.
#include <memory>
#include <string>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::ContentAlignment;
using Kelmo::CustomMenuItem;
using Kelmo::Label;

// Fixture for single menu rows. It supplies a fresh icon list, a check that a label carries all
// three pointer handlers, and text measurement with the default font. Diagnostics() and
// Diagnosed() come from the KelmoTest base.
class MenuItemTest : public KelmoTest::KelmoTest {
 protected:
  static std::shared_ptr<Kelmo::ImageList> Icons() {
    auto icons = std::make_shared<Kelmo::ImageList>();
    for (int i = 0; i < 4; ++i) icons->Add(Kelmo::Image::Create(16, 16, Color::FromRgb(i, i, i)));
    return icons;
  }
  // True only when enter, leave and move each have at least one handler. Click is checked on its
  // own because submenu rows and separators have none.
  static bool Wired(Label& lbl) {
    return !lbl.MouseEnter.Empty() && !lbl.MouseLeave.Empty() && !lbl.MouseMove.Empty();
  }
  // Compares autosized cells with what the default font reports, so the expectations follow the
  // font rather than fixed numbers.
  static Kelmo::Size Measured(const std::string& text) {
    return Kelmo::Font::Default()->Measure(text);
  }
};

TEST_F(MenuItemTest, ACommandRowHasItsThreeCells) {
  const auto icons = Icons();
  CustomMenuItem item(
      icons, 2, 3, "Open", "Ctrl+O", [](auto&, auto&) {}, "File");
  ASSERT_NE(item.GetImageLabel(), nullptr);
  ASSERT_NE(item.GetNameLabel(), nullptr);
  ASSERT_NE(item.GetShortcutLabel(), nullptr);
  EXPECT_EQ(item.GetLineLabel(), nullptr);
  EXPECT_FALSE(item.IsLine());

  Label& image = *item.GetImageLabel();
  Label& name = *item.GetNameLabel();
  Label& shortcut = *item.GetShortcutLabel();
  // ImageList() is compared as a shared_ptr, so the cell holds the very list passed in.
  EXPECT_EQ(image.ImageList(), icons);
  EXPECT_EQ(image.ImageIndex(), 2);
  EXPECT_EQ(image.Size(), (Kelmo::Size{28, 20}));

  EXPECT_EQ(name.Text(), "  Open");
  // The pointer form of any_cast checks the Tag's type first. The value cast on the next line
  // would otherwise throw bad_any_cast instead of failing the test.
  ASSERT_NE(std::any_cast<std::string>(&name.Tag()), nullptr);
  EXPECT_EQ(std::any_cast<std::string>(name.Tag()), "Open");
  EXPECT_EQ(name.TextAlign(), ContentAlignment::MiddleLeft);
  // Before any layout the name cell is exactly its text, two leading spaces included.
  EXPECT_TRUE(name.AutoSize());
  EXPECT_EQ(name.Size(), Measured("  Open"));
  // Pins the default font's measurement: "  Open" is 30 x 13.
  EXPECT_EQ(name.Size(), (Kelmo::Size{30, 13}));

  EXPECT_EQ(shortcut.Text(), "Ctrl+O");
  EXPECT_EQ(shortcut.TextAlign(), ContentAlignment::MiddleLeft);
  // The shortcut cell has a fixed 60 x 20. With the 28-wide image cell and a 100-wide name, that
  // gives the 188-wide windows used below.
  EXPECT_EQ(shortcut.Size(), (Kelmo::Size{60, 20}));
  EXPECT_EQ(shortcut.ImageList(), nullptr);

  // Until a window adopts them, the cells are unparented and transparent. Every cell of a command
  // row carries Click, so clicking the icon, the name or the shortcut takes the same path.
  for (Label* lbl : {&image, &name, &shortcut}) {
    EXPECT_EQ(lbl->BackColor(), Color::Transparent());
    EXPECT_EQ(lbl->Parent(), nullptr);
    EXPECT_TRUE(Wired(*lbl));
    EXPECT_FALSE(lbl->Click.Empty());
  }
  EXPECT_TRUE(Diagnostics().empty());
}

// Omitting the callback leaves the defaults; Click handlers are still attached to the cells, only
// the callback itself is absent.
TEST_F(MenuItemTest, ACommandRowWithoutCallbackIsBuiltTheSame) {
  CustomMenuItem item(Icons(), 0, 1, "Save", "Ctrl+S");
  EXPECT_EQ(item.GetNameLabel()->Text(), "  Save");
  EXPECT_EQ(item.GetShortcutLabel()->Text(), "Ctrl+S");
  EXPECT_EQ(item.GetImageLabel()->ImageIndex(), 0);
  EXPECT_FALSE(item.GetNameLabel()->Click.Empty());
}

TEST_F(MenuItemTest, ASubmenuRowShowsItsMarkInTheRightCellAndHasNoClick) {
  const auto icons = Icons();
  // Submenu-row constructor. Its first index becomes the mark in the right-hand cell, while the
  // image cell gets no list and index -1. No cell gets Click, so the row reacts only to the
  // pointer moving.
  CustomMenuItem item(icons, 2, 3, "More");
  Label& image = *item.GetImageLabel();
  Label& shortcut = *item.GetShortcutLabel();
  EXPECT_EQ(image.ImageList(), nullptr);
  EXPECT_EQ(image.ImageIndex(), -1);
  EXPECT_EQ(shortcut.ImageList(), icons);
  EXPECT_EQ(shortcut.ImageIndex(), 2);
  EXPECT_EQ(shortcut.Text(), "");
  // Label() is a default-built label, used only for its default TextAlign.
  EXPECT_EQ(shortcut.TextAlign(), Label().TextAlign()) << "keeps the default alignment";
  EXPECT_EQ(item.GetNameLabel()->TextAlign(), ContentAlignment::MiddleLeft);
  EXPECT_EQ(item.GetNameLabel()->Size(), Measured("  More"));
  for (Label* lbl : {&image, item.GetNameLabel(), &shortcut}) {
    EXPECT_TRUE(Wired(*lbl));
    EXPECT_TRUE(lbl->Click.Empty());
  }
}

TEST_F(MenuItemTest, ASeparatorIsAThinSunkenLineWithoutHandlers) {
  // A default-built item is a separator. Only the line cell exists, it has no handlers at all, and
  // the pointer therefore passes over it without effect.
  CustomMenuItem item;
  EXPECT_TRUE(item.IsLine());
  EXPECT_EQ(item.GetImageLabel(), nullptr);
  EXPECT_EQ(item.GetNameLabel(), nullptr);
  EXPECT_EQ(item.GetShortcutLabel(), nullptr);
  Label& line = *item.GetLineLabel();
  EXPECT_EQ(line.BorderStyle(), Kelmo::BorderStyle::Fixed3D);
  EXPECT_EQ(line.Size(), (Kelmo::Size{100, 2})) << "default width until layout";
  EXPECT_EQ(line.Text(), "");
  EXPECT_TRUE(line.MouseEnter.Empty());
  EXPECT_TRUE(line.MouseLeave.Empty());
  EXPECT_TRUE(line.MouseMove.Empty());
  EXPECT_TRUE(line.Click.Empty());
}

TEST_F(MenuItemTest, ANameIsShownAfterTwoSpacesWithItsOwnSpacesKept) {
  // The display prefix is added to the name untouched: " Open " becomes "   Open " (three spaces
  // before, one after). The Tag keeps the raw name, and the width is measured on the padded text.
  CustomMenuItem item(Icons(), 0, 1, " Open ", "", nullptr, "File");
  EXPECT_EQ(item.GetNameLabel()->Text(), "   Open ");
  EXPECT_EQ(std::any_cast<std::string>(item.GetNameLabel()->Tag()), " Open ");
  EXPECT_EQ(item.GetNameLabel()->Width(), Measured("   Open ").Width);
}

// A label refuses to show an index below -1; the row must not let that escape.
TEST_F(MenuItemTest, AnImageIndexBelowMinusOneShowsNoImageAndIsReported) {
  std::unique_ptr<CustomMenuItem> command;
  // -5 is turned into -1 rather than passed to the label. One diagnostic is recorded, and it
  // contains the offending value.
  ASSERT_NO_THROW(command = std::make_unique<CustomMenuItem>(Icons(), -5, 1, "Open", ""));
  EXPECT_EQ(command->GetImageLabel()->ImageIndex(), -1);
  EXPECT_EQ(Diagnostics().size(), 1u);
  EXPECT_TRUE(Diagnosed("-5"));

  std::unique_ptr<CustomMenuItem> submenu;
  // Both indices are out of range here, yet the count rises only from 1 to 2: this construction
  // adds a single report.
  ASSERT_NO_THROW(submenu = std::make_unique<CustomMenuItem>(Icons(), -2, -3, "More"));
  EXPECT_EQ(submenu->GetShortcutLabel()->ImageIndex(), -1);
  EXPECT_EQ(Diagnostics().size(), 2u);
}

TEST_F(MenuItemTest, EnableCustomMenuItemSwitchesTheRowsThreeCells) {
  CustomMenuItem item(Icons(), 0, 1, "Open", "");
  // Switches Enabled on the image, name and shortcut cells together.
  item.EnableCustomMenuItem(false);
  EXPECT_FALSE(item.GetImageLabel()->Enabled());
  EXPECT_FALSE(item.GetNameLabel()->Enabled());
  EXPECT_FALSE(item.GetShortcutLabel()->Enabled());
  item.EnableCustomMenuItem(true);
  EXPECT_TRUE(item.GetNameLabel()->Enabled());

  CustomMenuItem line;
  // A separator has none of those cells. Its line stays enabled, and one diagnostic naming the
  // method is written.
  line.EnableCustomMenuItem(false);
  EXPECT_TRUE(line.GetLineLabel()->Enabled());
  EXPECT_EQ(Diagnostics().size(), 1u);
  EXPECT_TRUE(Diagnosed("EnableCustomMenuItem"));
}

TEST_F(MenuItemTest, AMenuDefinitionStartsEmptyWithStretchedLayouts) {
  const auto icons = Icons();
  // A new definition holds the name and the icon list, with no items, no side images and Stretch
  // for both layouts. Each setter stores an image and a layout as a pair, and nullptr clears the
  // image.
  Kelmo::OrvoMenu menu("File", icons);
  EXPECT_EQ(menu.getImageList(), icons);
  EXPECT_TRUE(menu.getMenuItemList().empty());
  EXPECT_EQ(menu.getMenuLeftImage(), nullptr);
  EXPECT_EQ(menu.getMenuRightImage(), nullptr);
  EXPECT_EQ(menu.getMenuLeftImageLayout(), Kelmo::ImageLayout::Stretch);
  EXPECT_EQ(menu.getMenuRightImageLayout(), Kelmo::ImageLayout::Stretch);

  const auto left = Kelmo::Image::Create(2, 2);
  const auto right = Kelmo::Image::Create(2, 2);
  menu.setMenuLeftImage(left, Kelmo::ImageLayout::Tile);
  menu.setMenuRightImage(right, Kelmo::ImageLayout::Zoom);
  EXPECT_EQ(menu.getMenuLeftImage(), left);
  EXPECT_EQ(menu.getMenuLeftImageLayout(), Kelmo::ImageLayout::Tile);
  EXPECT_EQ(menu.getMenuRightImage(), right);
  EXPECT_EQ(menu.getMenuRightImageLayout(), Kelmo::ImageLayout::Zoom);
  menu.setMenuLeftImage(nullptr, Kelmo::ImageLayout::Stretch);
  EXPECT_EQ(menu.getMenuLeftImage(), nullptr);
}

TEST_F(MenuItemTest, AMenuDefinitionAppendsItemsAndRefusesNone) {
  Kelmo::OrvoMenu menu("File", Icons());
  menu.addMenuItem(std::make_unique<CustomMenuItem>(Icons(), 0, 1, "Open", ""));
  menu.addMenuItem(std::make_unique<CustomMenuItem>());
  menu.addMenuItem(nullptr);
  ASSERT_EQ(menu.getMenuItemList().size(), 2u);
  EXPECT_EQ(menu.getMenuItemList()[0]->GetNameLabel()->Text(), "  Open");
  EXPECT_TRUE(menu.getMenuItemList()[1]->IsLine());
  EXPECT_EQ(Diagnostics().size(), 1u);
  EXPECT_TRUE(Diagnosed("addMenuItem"));
}

TEST_F(MenuItemTest, ReservedMenuOperationsPointToTheManagerAndChangeNothing) {
  Kelmo::OrvoMenu menu("File", Icons());
  menu.addMenuItem(std::make_unique<CustomMenuItem>(Icons(), 0, 1, "Open", ""));
  // Each of the nine calls writes exactly one diagnostic that names an OrvoMenuManager member;
  // changeBackgroundImage names setMenuBackground. None of them alters the item list or the
  // enabled state.
  menu.showMenu();
  menu.hideMenu();
  menu.deleteMenuItem("Open");
  menu.insertMenuItem(0);
  menu.renameMenuItem();
  menu.changeBackgroundImage();
  menu.menuItemMoveUp();
  menu.menuItemMoveDown();
  menu.enableMenuItem("Open");
  ASSERT_EQ(Diagnostics().size(), 9u);
  for (const std::string& line : Diagnostics())
    EXPECT_NE(line.find("OrvoMenuManager::"), line.npos);
  EXPECT_TRUE(Diagnosed("OrvoMenuManager::setMenuBackground"));
  ASSERT_EQ(menu.getMenuItemList().size(), 1u);
  EXPECT_EQ(menu.getMenuItemList()[0]->GetNameLabel()->Text(), "  Open");
  EXPECT_TRUE(menu.getMenuItemList()[0]->GetNameLabel()->Enabled());
}

// Rows laid out by hand in a window the manager did not build: the pointer over them must not
// crash, whatever is missing.
class LooseRowTest : public MenuItemTest {
 protected:
  // Lays a row out the way a manager would, but by hand. AutoSize is switched off first so the
  // 100-wide bounds hold. The image cell goes to x 0 in the icon panel; the name (x 0) and the
  // shortcut (x 100) go to the text panel at the same y.
  void Place(CustomMenuItem& row, Kelmo::Panel& icons, Kelmo::Panel& texts, int y) {
    row.GetNameLabel()->SetAutoSize(false);
    row.GetImageLabel()->SetBounds({0, y, 28, 20});
    row.GetNameLabel()->SetBounds({0, y, 100, 20});
    row.GetShortcutLabel()->SetBounds({100, y, 60, 20});
    icons.Controls().Add(row.GetImageLabel());
    texts.Controls().Add(row.GetNameLabel());
    texts.Controls().Add(row.GetShortcutLabel());
  }
  static Kelmo::Point Centre(const Kelmo::Control& c) {
    // The middle of a control in screen coordinates: a 28 x 20 image cell gives client point (14,
    // 10).
    return c.PointToScreen({c.Width() / 2, c.Height() / 2});
  }
};

TEST_F(LooseRowTest, RowsInAWindowWithoutRecordIgnoreThePointer) {
  int calls = 0;
  CustomMenuItem open(
      Icons(), 0, 1, "Open", "", [&](auto&, auto&) { ++calls; }, "File");
  // This form never gets a MenuInfo tag. The handlers find no record, so hovering neither
  // highlights the row nor swaps its icon, and clicking neither calls the callback nor hides the
  // form.
  Kelmo::OrvoMenuForm form;
  form.SetLocation({100, 100});
  Place(open, *form.GetImagesPanel(), *form.GetTextPanel(), 0);
  form.SetSize({188, 22});
  form.Show();

  desktop().MovePointer(Centre(*open.GetImageLabel()));
  EXPECT_EQ(open.GetImageLabel()->BackColor(), Color::Transparent());
  EXPECT_EQ(open.GetImageLabel()->ImageIndex(), 0);
  desktop().Click(Centre(*open.GetNameLabel()));
  // Leaving toward a point outside every window exercises the leave handler as well.
  desktop().MovePointer({900, 700});
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(form.Visible());
}

TEST_F(LooseRowTest, RowsInAPlainPanelIgnoreThePointer) {
  int calls = 0;
  CustomMenuItem open(
      Icons(), 0, 1, "Open", "", [&](auto&, auto&) { ++calls; }, "File");
  // Here the cells' window is a plain Form, not an OrvoMenuForm, and the pointer is again ignored.
  Kelmo::Form host;
  Kelmo::Panel icons;
  Kelmo::Panel texts;
  host.SetBounds({100, 100, 200, 40});
  icons.SetBounds({0, 0, 28, 40});
  texts.SetBounds({28, 0, 172, 40});
  host.Controls().Add(&icons);
  host.Controls().Add(&texts);
  Place(open, icons, texts, 0);
  host.Show();

  desktop().MovePointer(Centre(*open.GetNameLabel()));
  EXPECT_EQ(open.GetNameLabel()->BackColor(), Color::Transparent());
  desktop().Click(Centre(*open.GetNameLabel()));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(host.Visible());
}

TEST_F(LooseRowTest, ASelectedIndexBelowMinusOneShowsNoImageUnderThePointer) {
  Kelmo::MenuItemList list;
  list.push_back(std::make_unique<CustomMenuItem>(Icons(), 0, -4, "Open", ""));
  list.push_back(std::make_unique<CustomMenuItem>(Icons(), 2, -4, "More"));
  Kelmo::OrvoMenuForm form;
  // The MenuInfo tag points at the list, so this form has the record the handlers look for. Both
  // rows are given -4 as their pointer index, and they sit at y 0 and 22 in a 44-high form.
  form.SetTag(std::make_shared<Kelmo::MenuInfo>(&list));
  form.SetLocation({100, 100});
  Place(*list[0], *form.GetImagesPanel(), *form.GetTextPanel(), 0);
  Place(*list[1], *form.GetImagesPanel(), *form.GetTextPanel(), 22);
  form.SetSize({188, 44});
  form.Show();

  ASSERT_NO_THROW(desktop().MovePointer(Centre(*list[0]->GetNameLabel())));
  // Entering the command row highlights it, but index -4 leaves its image cell at -1 instead of
  // showing an icon.
  EXPECT_EQ(list[0]->GetImageLabel()->ImageIndex(), -1);
  EXPECT_EQ(list[0]->GetNameLabel()->BackColor(), Kelmo::SystemColors::ControlLightLight());
  // The submenu signal finds no listener here: entering only highlights.
  ASSERT_NO_THROW(desktop().MovePointer(Centre(*list[1]->GetNameLabel())));
  EXPECT_EQ(list[1]->GetShortcutLabel()->ImageIndex(), -1);
  // Entering the next row restores the first row's normal image, index 0.
  EXPECT_EQ(list[0]->GetImageLabel()->ImageIndex(), 0);
  EXPECT_EQ(form.TabIndex(), 2);
}

}  // namespace
